"""Solver run, time axis and result / measured series."""
import math
import weakref

import numpy as np
import pytest

from checks import MOD, Unprintable, no_extent, parser_message, refused, same_f32, signature_line
from checks import f32 as f32_bytes
from paths import CURRENT_BUILDS
from standin import load


def hundredth(t):
    """The hundredth rounding, step by step in float32/double as callers get it."""
    t = np.float32(t)
    if math.isnan(t):
        return float("nan")
    p = float(t) * float(np.float32(100.0))
    q = p + 0.5 if p >= 0.0 else p + -0.5
    if not -2147483649.0 < q < 2147483648.0:
        return float(t)  # already a whole number of hundredths at float32 precision
    n = math.trunc(q)
    return float(np.float32(float(n) * float(np.float32(0.01))))


def f32(x):
    return float(np.float32(x))


# engine time, expected (where the value is known independently of the rule)
ROUNDING = [
    pytest.param(0.125, f32(0.13), id="0.125"),
    pytest.param(-0.125, f32(-0.13), id="-0.125"),
    pytest.param(f32(0.005), 0.0, id="0.005"),
    pytest.param(f32(-0.005), 0.0, id="-0.005"),
    pytest.param(f32(1.005), 1.0, id="1.005"),
    pytest.param(f32(2.67), f32(267 * f32(0.01)), id="2.67"),
    pytest.param(f32(2.665), None, id="2.665"),
    pytest.param(f32(-2.665), None, id="-2.665"),
    pytest.param(0.375, f32(0.38), id="0.375"),
    pytest.param(-0.0, 0.0, id="-0.0"),
    pytest.param(24.0, 24.0, id="24.0"),
    pytest.param(23.5, 23.5, id="23.5"),
    pytest.param(float("nan"), float("nan"), id="nan"),
    pytest.param(3e9, f32(3e9), id="3e9"),
    pytest.param(-3e9, f32(-3e9), id="-3e9"),
    pytest.param(float("inf"), float("inf"), id="inf"),
    pytest.param(21474836.0, 21474836.0, id="largest-in-range"),
    pytest.param(21474838.0, 21474838.0, id="smallest-above-range"),
    pytest.param(-21474836.0, -21474836.0, id="most-negative-in-range"),
    pytest.param(-21474838.0, -21474838.0, id="largest-below-range"),
]


def test_rounding_transcription_matches_known_values():
    # 267 hundredths is the product with float32 0.01, one ulp under 2.67
    assert hundredth(2.67) == 2.6699998378753662 != f32(2.67)


@pytest.mark.parametrize("t, known", ROUNDING)
def test_tsinterv_rounds_both_times_to_hundredths(sim, t, known):
    mod, engine = sim
    engine.set_write("GetDateMinMax", 0, f32_bytes(t))
    engine.set_write("GetDateMinMax", 1, f32_bytes(-t))
    tmin, tmax, nbval = mod.tsinterv()
    assert same_f32(tmin, hundredth(t)) and same_f32(tmax, hundredth(-t))
    if known is not None:
        assert same_f32(tmin, known)
    assert nbval == 48


@pytest.mark.parametrize("t, known", ROUNDING)
def test_wqtsinfo_rounds_its_time_to_hundredths(sim, t, known):
    mod, engine = sim
    engine.set_write("GetWQTSInfo", 1, f32_bytes(t))
    nbval, tmax = mod.wqtsinfo(2)
    assert same_f32(tmax, hundredth(t))
    if known is not None:
        assert same_f32(tmax, known)
    assert nbval == 24


def test_tsinterv_times_not_written_stay_0(sim):
    mod, engine = sim
    engine.set_write("GetDateMinMax", 0, b"")
    engine.set_write("GetDateMinMax", 1, b"")
    engine.set_result("GetDateMinMax", 5)
    assert mod.tsinterv() == (0.0, 0.0, 5)
    assert engine.calls() == [{"entry": "GetDateMinMax", "args": [0.0, 0.0], "lens": []}]


# ------------------------------------------------------------------ the calls

def test_simulh_returns_solver_status(sim):
    mod, engine = sim
    engine.set_result("SolveH", -4)
    assert mod.simulh() == -4
    assert engine.calls() == [{"entry": "SolveH", "args": [], "lens": []}]


def test_tslen_returns_count(sim):
    mod, engine = sim
    assert mod.tslen() == 48
    engine.set_result("GetNbValProfilResultat", -2)
    assert mod.tslen() == -2
    assert engine.entries() == ["GetNbValProfilResultat"] * 2


def test_tsinterv_from_engine(sim):
    mod, engine = sim
    assert mod.tsinterv() == (0.0, 23.5, 48)
    assert engine.calls() == [{"entry": "GetDateMinMax", "args": [0.0, 0.0], "lens": []}]


def test_wqtsinfo_passes_typelt_and_returns_count(sim):
    mod, engine = sim
    engine.set_result("GetWQTSInfo", 17)
    assert mod.wqtsinfo(3) == (17, 0.0)
    (call,) = engine.calls()
    assert call["entry"] == "GetWQTSInfo" and call["args"][0] == 3 and len(call["args"]) == 2


@pytest.mark.parametrize("routine, entry, count", [("mslen", "NbMesbyId", 20)])
def test_mslen_returns_count(sim, routine, entry, count):
    mod, engine = sim
    assert mod.mslen(3, "T1", "H") == count
    assert mod.mslen(3, "T1", "Q") == 0
    assert engine.calls() == [
        {"entry": entry, "args": [3, "T1", "H"], "lens": [2, 1]},
        {"entry": entry, "args": [3, "T1", "Q"], "lens": [2, 1]},
    ]


SERIES = [("ts", "TSValbyId"), ("ms", "TSMesbyId")]


@pytest.mark.parametrize("routine, entry", SERIES)
def test_series_call_and_arrays_from_what_engine_wrote(sim, routine, entry):
    mod, engine = sim
    tim = np.array([0.1, 0.2, 0.3], dtype=np.float32)
    val = np.array([1e-3, -7.25, 3.3], dtype=np.float32)
    engine.set_write(entry, 4, tim.tobytes())
    engine.set_write(entry, 5, val.tobytes())
    engine.set_result(entry, 3)
    # an element the built-in network lacks, so only the bytes set here are written
    vec_tim, vec_val, vec_len = getattr(mod, routine)(1, "B99", "Q", 5, 0.25)
    assert engine.calls() == [{"entry": entry, "args": [1, "B99", "Q", 5, [0.0] * 5, [0.0] * 5, 0.25],
                               "lens": [3, 1]}]
    assert vec_len == 3
    for got, want in ((vec_tim, tim), (vec_val, val)):
        assert got.dtype == np.float32 and got.shape == (5,)
        assert got.tobytes() == want.tobytes() + bytes(8)


@pytest.mark.parametrize(
    "routine, sid, sattr, delivered",
    [("ts", "N1", "P", 48), ("ms", "N1", "P", 12), ("ms", "T1", "H", 20)],
)
def test_arrays_have_requested_size_with_zeros_past_delivered(sim, routine, sid, sattr, delivered):
    mod, engine = sim
    typelt = 3 if sid == "T1" else 2
    vec_tim, vec_val, vec_len = getattr(mod, routine)(typelt, sid, sattr, 100)
    assert vec_len == delivered
    step = 1.0 if routine == "ms" else 0.5
    for a in (vec_tim, vec_val):
        assert a.dtype == np.float32 and a.shape == (100,) and a.flags.c_contiguous and a.flags.writeable
        assert not a[delivered:].any()
    assert vec_tim[:delivered].tolist() == [step * i for i in range(delivered)]
    assert vec_val[:delivered].all()
    assert vec_tim is not vec_val
    # the caller holds the only references: nothing of the call keeps them alive
    gone = [weakref.ref(vec_tim), weakref.ref(vec_val)]
    del a, vec_tim, vec_val
    assert [r() for r in gone] == [None, None]


@pytest.mark.parametrize("routine, entry", SERIES)
def test_vec_len_is_what_engine_returned(sim, routine, entry):
    mod, engine = sim
    engine.set_result(entry, 40)
    vec_tim, vec_val, vec_len = getattr(mod, routine)(2, "N1", "P", 100)
    assert vec_len == 40
    assert vec_tim.shape == vec_val.shape == (100,)
    assert vec_tim[1] == (0.5 if routine == "ts" else 1.0)  # the engine's own writes are kept


@pytest.mark.parametrize("routine", ["ts", "ms"])
@pytest.mark.parametrize("nbval", [0, -1, -(2**31)])
def test_size_0_or_less_refused_before_engine(sim, routine, nbval):
    mod, engine = sim
    refused(lambda: getattr(mod, routine)(2, "N1", "P", nbval), engine, ValueError, no_extent(nbval))


# argument spelling, interval that reaches the engine
INTERVALS = [
    pytest.param((), {}, 0.0, id="omitted"),
    pytest.param((None,), {}, 0.0, id="None"),
    pytest.param((), {"fixed_interval": None}, 0.0, id="kw-None"),
    pytest.param((0,), {}, 0.0, id="0"),
    pytest.param((-5.0,), {}, 0.0, id="-5.0"),
    pytest.param((float("nan"),), {}, 0.0, id="nan"),
    pytest.param((-0.0,), {}, 0.0, id="-0.0"),
    pytest.param((1e-50,), {}, 0.0, id="below-float32"),
    pytest.param((0.5,), {}, 0.5, id="0.5"),
    pytest.param((), {"fixed_interval": "0.5"}, 0.5, id="kw-text"),
    pytest.param((0.1,), {}, f32(0.1), id="0.1-as-float32"),
]


@pytest.mark.parametrize("routine, entry", SERIES)
@pytest.mark.parametrize("args, kwargs, interval", INTERVALS)
def test_fixed_interval_rule(sim, routine, entry, args, kwargs, interval):
    mod, engine = sim
    getattr(mod, routine)(2, "N1", "P", 10, *args, **kwargs)
    (call,) = engine.calls()
    assert call["entry"] == entry and call["args"][:4] == [2, "N1", "P", 10]
    assert same_f32(call["args"][6], interval)


# Conversion order of ts and ms: fixed_interval, nbval, sattr, sid, typelt.
SERIES_ORDER = [
    (("t", Unprintable(), Unprintable(), "n", "f"), ValueError,
     "{m}.{r}() 1st keyword (fixed_interval) can't be converted to float"),
    (("t", Unprintable(), Unprintable(), "n"), ValueError,
     "{m}.{r}() 4th argument (nbval) can't be converted to int"),
    (("t", Unprintable(), Unprintable(), 2**31), OverflowError,
     "{m}.{r}() 4th argument (nbval) can't be converted to int"),
    (("t", Unprintable(), Unprintable(), 0), RuntimeError,
     "string_from_pyobj failed in converting 3rd argument `sattr' of {m}.{r} to C string"),
    (("t", Unprintable(), "P", 0), RuntimeError,
     "string_from_pyobj failed in converting 2nd argument `sid' of {m}.{r} to C string"),
    (("t", "N1", "P", 0), ValueError, "{m}.{r}() 1st argument (typelt) can't be converted to int"),
    ((2, "N1", "P", None), TypeError, "{m}.{r}() 4th argument (nbval) can't be converted to int"),
]


@pytest.mark.parametrize("routine", ["ts", "ms"])
@pytest.mark.parametrize("args, exc, message", SERIES_ORDER)
def test_series_conversion_order(sim, routine, args, exc, message):
    mod, engine = sim
    refused(lambda: getattr(mod, routine)(*args), engine, exc, message.format(m=MOD, r=routine))


@pytest.mark.parametrize(
    "args, exc, message",
    [
        (("t", Unprintable(), Unprintable()), RuntimeError,
         f"string_from_pyobj failed in converting 2nd argument `sid' of {MOD}.mslen to C string"),
        (("t", "N1", Unprintable()), ValueError, f"{MOD}.mslen() 1st argument (typelt) can't be converted to int"),
        ((2, "N1", Unprintable()), RuntimeError,
         f"string_from_pyobj failed in converting 3rd argument `sattr' of {MOD}.mslen to C string"),
    ],
)
def test_mslen_conversion_order(sim, args, exc, message):
    mod, engine = sim
    refused(lambda: mod.mslen(*args), engine, exc, message)


def test_wqtsinfo_bad_typelt(sim):
    mod, engine = sim
    refused(lambda: mod.wqtsinfo(None), engine, TypeError,
            f"{MOD}.wqtsinfo() 1st argument (typelt) can't be converted to int")


@pytest.mark.parametrize("routine", ["simulh", "tslen", "tsinterv"])
@pytest.mark.parametrize("args, kwargs", [((1,), {}), ((None,), {}), ((), {"x": 1})], ids=["int", "None", "keyword"])
def test_no_argument_routines_refuse_any_argument(sim, routine, args, kwargs):
    mod, engine = sim
    refused(lambda: getattr(mod, routine)(*args, **kwargs), engine, TypeError,
            parser_message(f"{MOD}.{routine}", "", args, kwargs))


# ------------------------------------------------------------------ docs, builds

@pytest.mark.parametrize(
    "routine, first_line",
    [
        ("simulh", "istat = simulh()"),
        ("tslen", "nbval = tslen()"),
        ("tsinterv", "tmin,tmax,nbval = tsinterv()"),
        ("wqtsinfo", "nbval,tmax = wqtsinfo(typelt)"),
        ("ts", "vec_tim,vec_val,vec_len = ts(typelt,sid,sattr,nbval,[fixed_interval])"),
        ("mslen", "nbval = mslen(typelt,sid,sattr)"),
        ("ms", "vec_tim,vec_val,vec_len = ms(typelt,sid,sattr,nbval,[fixed_interval])"),
    ],
)
def test_signature_line(sim, routine, first_line):
    mod, _ = sim
    assert signature_line(mod, routine) == first_line


def test_series_docstring(sim):
    mod, _ = sim
    assert mod.ms.__doc__ == (
        "vec_tim,vec_val,vec_len = ms(typelt,sid,sattr,nbval,[fixed_interval])\n\nWrapper for ``ms``.\n\n"
        "Parameters\n----------\ntypelt : input int\nsid : input string(len=-1)\nsattr : input string(len=-1)\n"
        "nbval : input int\n\nOther Parameters\n----------------\nfixed_interval : input float\n\n"
        "Returns\n-------\nvec_tim : rank-1 array('f') with bounds (nbval)\n"
        "vec_val : rank-1 array('f') with bounds (nbval)\nvec_len : int\n"
    )


@pytest.mark.parametrize("build", sorted(CURRENT_BUILDS))
def test_main_road_reaches_each_builds_engine(build):
    mod, engine = load(build)
    try:
        assert mod.cmd("RUN") == 0
        assert mod.nnodeattr(2, "Q") == 7.5
        vec_tim, _, vec_len = mod.ts(2, "N1", "P", 2, 0.5)
        assert vec_len == 2 and vec_tim.tolist() == [0.0, 0.5]
        expected = ["CmdExec", "GetIndexAttr", "GetNodeAttr", "TSValbyId"]
        if hasattr(mod, "wqtsinfo"):
            engine.set_write("GetWQTSInfo", 1, f32_bytes(0.125))
            assert mod.wqtsinfo(2) == (24, f32(0.13))
            expected.append("GetWQTSInfo")
        assert engine.entries() == expected
    finally:
        engine.reset()
