"""Demand series of a code (whole or in one zone) and device series: what
reaches the engine, the scaling of demands and the attribute field."""
import importlib
import math
import struct

import numpy as np
import pytest

from checks import MOD, Unprintable, f32, logged, no_extent, refused


def zeros(n):
    return [0.0] * n


def scaled(*values):
    """Demands as the routines give them: float32 times the float32 0.01."""
    return [float(np.float32(v) * np.float32(0.01)) for v in values]


def as_lists(result):
    return tuple(v.tolist() if isinstance(v, np.ndarray) else v for v in result)


# ------------------------------------------------------------------ the calls

# routine, arguments, entry, args seen, lens, result (from the built-in data)
CALLS = [
    ("demand_tslen", ("DOM",), "NBTSDemand", ["DOM", 0], [3], 24),
    ("demandcz_tslen", ("IND", "Z1"), "NBTSDemandCZ", ["IND", "Z1", 0], [3, 2], 4),
    ("device_tslen", ("V1", "OP"), "NBTSDevice", ["V1", "OP", 0], [2, 2], 6),
    ("demand_ts", ("IND", 5), "TSDemand", ["IND", 5, zeros(5), zeros(5), 0], [3],
     ([0.0, 6.0, 12.0, 18.0, 0.0], scaled(250, 200, 150, 100, 0), 4, 0)),
    # a zone holds a share of the code's demand: a quarter of 100 and of 105
    ("demandcz_ts", ("DOM", "Z2", 2), "TSDemandCZ", ["DOM", "Z2", 2, zeros(2), zeros(2), 0], [3, 2],
     ([0.0, 1.0], scaled(25.0, 26.25), 2, 1)),
    # device values are not scaled; an omitted symbol is four blanks, which
    # names the device's first attribute
    ("device_ts", ("V1", 3), "TSDevice", ["V1", "    ", 3, 0.0, zeros(3), zeros(3), 0], [2, 4],
     ([0.0, 4.0, 8.0], [100.0, 80.0, 60.0], 3, 0)),
    ("device_ts", ("P1", 4, 1.5, "Q"), "TSDevice", ["P1", "Q   ", 4, 1.5, zeros(4), zeros(4), 0], [2, 4],
     ([0.0, 1.5, 3.0, 4.5], [12.5, 12.5, 15.0, 15.0], 4, 1)),
]


@pytest.mark.parametrize("routine, args, entry, seen, lens, expected", CALLS, ids=[c[0] for c in CALLS])
def test_call_reaches_engine_and_result_comes_back(sim, routine, args, entry, seen, lens, expected):
    mod, engine = sim
    got = getattr(mod, routine)(*args)
    assert (as_lists(got) if isinstance(got, tuple) else got) == expected
    assert engine.calls() == [logged(entry, seen, lens)]


# routine, arguments, entry, position of the count
COUNTS = [
    ("demand_tslen", ("DOM",), "NBTSDemand", 1),
    ("demandcz_tslen", ("DOM", "Z1"), "NBTSDemandCZ", 2),
    ("device_tslen", ("P1", "Q"), "NBTSDevice", 2),
]


@pytest.mark.parametrize("routine, args, entry, arg", COUNTS, ids=[c[0] for c in COUNTS])
@pytest.mark.parametrize("written, expected", [(struct.pack("<i", -7), -7), (b"", 0)], ids=["written", "none"])
def test_count_is_what_the_engine_writes(sim, routine, args, entry, arg, written, expected):
    mod, engine = sim
    engine.set_write(entry, arg, written)
    assert getattr(mod, routine)(*args) == expected


@pytest.mark.parametrize("args", [("P1",), ("P1", None)], ids=["omitted", "None"])
def test_device_tslen_without_symbol_hands_empty_text(sim, args):
    mod, engine = sim
    assert mod.device_tslen(*args) == 8
    assert engine.calls() == [{"entry": "NBTSDevice", "args": ["P1", "", 0], "lens": [2, 0]}]


# ------------------------------------------------------------------ demand scaling

# routine, arguments before nbval, entry, position of vec_tim
SERIES = [("demand_ts", ("DOM",), "TSDemand", 2), ("demandcz_ts", ("DOM", "Z1"), "TSDemandCZ", 3)]


@pytest.mark.parametrize("routine, head, entry, tim", SERIES, ids=[s[0] for s in SERIES])
def test_every_place_is_scaled_by_float32_hundredth(sim, routine, head, entry, tim):
    mod, engine = sim
    values = [250.0, 1.0, -40.0, 7.0, 0.5, 3.0, -1.0, 1e6, 12.0, 99.0]
    engine.set_write(entry, tim, f32(*range(10)))
    engine.set_write(entry, tim + 1, f32(*values))
    engine.set_write(entry, tim + 2, struct.pack("<i", 5))
    engine.set_result(entry, 3)
    vec_tim, vec_val, vec_len, mode = getattr(mod, routine)(*head, 10)
    assert (vec_len, mode) == (3, 5)
    assert vec_tim.tolist() == list(range(10))  # times are never scaled
    # all ten places, not only the three the engine counts
    assert vec_val.tolist() == scaled(*values)
    assert vec_val[:3].tolist() == [2.5, 0.009999999776482582, -0.3999999761581421]
    assert vec_val[2] != np.float32(-0.4)  # a multiplication, not a division by 100


@pytest.mark.parametrize("routine, head, entry, tim", SERIES, ids=[s[0] for s in SERIES])
def test_places_the_engine_left_stay_zero(sim, routine, head, entry, tim):
    mod, engine = sim
    engine.set_write(entry, tim + 1, f32(250.0, 1.0, -40.0))
    engine.set_result(entry, 3)
    vec_tim, vec_val, vec_len, _ = getattr(mod, routine)(*head, 10)
    assert vec_val.dtype == np.float32 and vec_val.shape == (10,) and vec_tim.shape == (10,)
    assert vec_val.tolist() == scaled(250.0, 1.0, -40.0) + zeros(7)
    assert vec_len == 3


# ------------------------------------------------------------------ device_ts

@pytest.mark.parametrize(
    "kwargs, field",
    [
        ({"sattr": "PQ"}, "PQ  "),
        ({"sattr": "ABCDEF"}, "ABCD"),
        ({"sattr": "WXYZ"}, "WXYZ"),
        ({"sattr": ""}, "    "),
        ({"sattr": None}, "    "),
        ({}, "    "),
    ],
    ids=["short", "long", "four", "empty", "None", "omitted"],
)
def test_device_ts_attribute_field_is_four_characters_rewritten_each_call(sim, kwargs, field):
    mod, engine = sim
    mod.device_ts("P1", 2, sattr="LONGER")  # leaves "LONG" in the field
    mod.device_ts("P1", 2, **kwargs)
    first, second = engine.calls("TSDevice")
    assert first["args"][1] == "LONG" and first["lens"] == [2, 4]
    assert second["args"][1] == field and second["lens"] == [2, 4]


@pytest.mark.parametrize(
    "kwargs, interval",
    [({}, 0.0), ({"fixed_interval": None}, 0.0), ({"fixed_interval": -1.0}, 0.0),
     ({"fixed_interval": math.nan}, 0.0), ({"fixed_interval": 0.25}, 0.25)],
    ids=["omitted", "None", "negative", "nan", "positive"],
)
def test_device_ts_interval_is_positive_or_zero(sim, kwargs, interval):
    mod, engine = sim
    mod.device_ts("P1", 2, **kwargs)
    assert engine.calls("TSDevice")[0]["args"][3] == interval


# ------------------------------------------------------------------ refusals

@pytest.mark.parametrize("nbval", [0, -1])
@pytest.mark.parametrize("routine, head", [("demand_ts", ("DOM",)), ("demandcz_ts", ("DOM", "Z1")),
                                           ("device_ts", ("P1",))])
def test_no_places_refused_before_the_engine(sim, routine, head, nbval):
    mod, engine = sim
    refused(lambda: getattr(mod, routine)(*head, nbval), engine, ValueError, no_extent(nbval))


# Several bad arguments: the one converted first is named.
@pytest.mark.parametrize(
    "routine, args, exc, message",
    [
        ("demandcz_tslen", (Unprintable(), Unprintable()), RuntimeError,
         f"string_from_pyobj failed in converting 2nd argument `szone' of {MOD}.demandcz_tslen to C string"),
        ("demand_ts", (Unprintable(), "x"), ValueError,
         f"{MOD}.demand_ts() 2nd argument (nbval) can't be converted to int"),
        # characters are converted before the arrays are made
        ("demand_ts", (Unprintable(), 0), RuntimeError,
         f"string_from_pyobj failed in converting 1st argument `scode' of {MOD}.demand_ts to C string"),
        ("demandcz_ts", (Unprintable(), Unprintable(), "x"), ValueError,
         f"{MOD}.demandcz_ts() 3rd argument (nbval) can't be converted to int"),
        ("demandcz_ts", (Unprintable(), Unprintable(), 3), RuntimeError,
         f"string_from_pyobj failed in converting 1st argument `scode' of {MOD}.demandcz_ts to C string"),
        ("device_tslen", ("P1", Unprintable()), RuntimeError,
         f"string_from_pyobj failed in converting 1st keyword `sattr' of {MOD}.device_tslen to C string"),
        ("device_ts", (Unprintable(), "x", "y", Unprintable()), ValueError,
         f"{MOD}.device_ts() 1st keyword (fixed_interval) can't be converted to float"),
        ("device_ts", (Unprintable(), "x", 1.0, Unprintable()), ValueError,
         f"{MOD}.device_ts() 2nd argument (nbval) can't be converted to int"),
        ("device_ts", (Unprintable(), 3, 1.0, Unprintable()), RuntimeError,
         f"string_from_pyobj failed in converting 2nd keyword `sattr' of {MOD}.device_ts to C string"),
        ("device_ts", (Unprintable(), 3), RuntimeError,
         f"string_from_pyobj failed in converting 1st argument `sid' of {MOD}.device_ts to C string"),
    ],
)
def test_conversion_order_names_the_failure(sim, routine, args, exc, message):
    mod, engine = sim
    refused(lambda: getattr(mod, routine)(*args), engine, exc, message)


# ------------------------------------------------------------------ docstrings

def test_device_ts_docstring(sim):
    mod, _ = sim
    assert mod.device_ts.__doc__ == (
        "vec_tim,vec_val,vec_len,mode = device_ts(sid,nbval,[fixed_interval,sattr])\n\n"
        "Wrapper for ``device_ts``.\n\n"
        "Parameters\n----------\nsid : input string(len=-1)\nnbval : input int\n\n"
        "Other Parameters\n----------------\nfixed_interval : input float\nsattr : input string(len=-1)\n\n"
        "Returns\n-------\n"
        "vec_tim : rank-1 array('f') with bounds (nbval)\nvec_val : rank-1 array('f') with bounds (nbval)\n"
        "vec_len : int\nmode : int\n"
    )


def test_module_docstring_lines(sim):
    mod, _ = sim
    lines = mod.__doc__.split("\n")
    start = lines.index("  nbval = demand_tslen(scode)")
    assert lines[start:start + 6] == [
        "  nbval = demand_tslen(scode)",
        "  nbval = demandcz_tslen(scode,szone)",
        "  vec_tim,vec_val,vec_len,mode = demand_ts(scode,nbval)",
        "  vec_tim,vec_val,vec_len,mode = demandcz_ts(scode,szone,nbval)",
        "  nbval = device_tslen(sid,sattr='')",
        "  vec_tim,vec_val,vec_len,mode = device_ts(sid,nbval,fixed_interval=,sattr='')",
    ]


# ------------------------------------------------------------------ builds

@pytest.mark.parametrize("build, has_zone", [("_pytlvsim", True), ("_pytlv_th2021", True),
                                             ("_pytlvsim2020", False), ("_pytlvsim2017", False)])
def test_zone_series_only_from_release_2020_11(build, has_zone):
    mod = importlib.import_module(build)
    for routine in ("demandcz_tslen", "demandcz_ts"):
        assert hasattr(mod, routine) == has_zone
        assert (f" {routine}(" in mod.__doc__) == has_zone
    for routine in ("demand_tslen", "demand_ts", "device_tslen", "device_ts"):
        assert hasattr(mod, routine)
