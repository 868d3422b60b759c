"""Routines whose signature, widths, conversion order or checks differ in the
builds for the older engines: what reaches the engine, what comes back, the
gates and the refusals."""
import struct

import numpy as np
import pytest

from checks import Unprintable, is_module_error, no_extent, pad, parser_message, refused, signature_line
from paths import EARLIER_BUILDS
from standin import fresh

FROM_2015 = sorted(b for b, release in EARLIER_BUILDS.items() if release != "2014")
ALL = sorted(EARLIER_BUILDS)
B20 = " " * 20


def doc_lines(mod, routine):
    """The routine docstring's lines, without the line end the routine object adds."""
    doc = getattr(mod, routine).__doc__
    assert doc.endswith("\n")
    return doc[:-1].split("\n")


# ------------------------------------------------------------------ device_ts

# arguments, keywords, attribute field the engine sees, then vec_tim, vec_val,
# vec_len and mode as the built-in devices give them (V1 "OP": 6 points, 4 h
# apart, 100 falling by 20; P1 "ON": 8 points, 3 h apart, all 1, mode 2)
DEVICE_CALLS = [
    pytest.param(("V1", 8), {}, "    ", [0, 4, 8, 12, 16, 20, 0, 0], [100, 80, 60, 40, 20, 0, 0, 0], 6, 0,
                 id="no-symbol"),
    pytest.param(("V1", 3, None), {}, "    ", [0, 4, 8], [100, 80, 60], 3, 0, id="none-symbol"),
    # the third positional argument is the symbol, not an interval
    pytest.param(("P1", 3, "ON"), {}, "ON  ", [0, 3, 6], [1, 1, 1], 3, 2, id="positional-symbol"),
    pytest.param(("P1", 2), {"sattr": "ON"}, "ON  ", [0, 3], [1, 1], 2, 2, id="keyword-symbol"),
    pytest.param(("P1", 2, "ONSET"), {}, "ONSE", [0, 0], [0, 0], 0, 0, id="symbol-cut-to-4"),
]


@pytest.mark.parametrize("build", FROM_2015)
@pytest.mark.parametrize("args, kwargs, acode, tim, val, vec_len, mode", DEVICE_CALLS)
def test_device_ts_call_and_int32_values(build, args, kwargs, acode, tim, val, vec_len, mode):
    mod, engine = fresh(build)
    got_tim, got_val, got_len, got_mode = mod.device_ts(*args, **kwargs)
    nbval = args[1]
    # the older entry: no interval between the count and the arrays
    assert engine.calls() == [{"entry": "TSDevice", "args": [args[0], acode, nbval, [0.0] * nbval, [0] * nbval, 0],
                               "lens": [2, 4]}]
    assert got_tim.dtype == np.float32 and got_tim.tolist() == tim
    assert got_val.dtype == np.int32 and got_val.shape == (nbval,) and got_val.tolist() == val
    assert (got_len, got_mode) == (vec_len, mode)


def test_device_ts_values_are_passed_through_unscaled(b2016b):
    mod, engine = b2016b
    engine.set_write("TSDevice", 4, struct.pack("<3i", -7, 2**31 - 1, 250))
    engine.set_write("TSDevice", 5, struct.pack("<i", -4))
    engine.set_result("TSDevice", -1)
    _, val, vec_len, mode = mod.device_ts("P1", 4)
    assert val.tolist() == [-7, 2**31 - 1, 250, 0]
    assert (vec_len, mode) == (-1, -4)


def test_device_ts_attribute_field_is_rewritten_whole(b2016b):
    mod, engine = b2016b
    mod.device_ts("P1", 1, "ONSET")
    mod.device_ts("P1", 1, "Q")
    assert [c["args"][1] for c in engine.calls("TSDevice")] == ["ONSE", "Q   "]


M = "_pytlvsim2016b.device_ts"
DEVICE_REFUSALS = [
    # nbval, then sattr, then sid: with several bad arguments that order decides the message
    pytest.param((Unprintable(), "x", Unprintable()), {}, ValueError,
                 f"{M}() 2nd argument (nbval) can't be converted to int", id="nbval-first"),
    pytest.param((Unprintable(), 2, Unprintable()), {}, RuntimeError,
                 f"string_from_pyobj failed in converting 1st keyword `sattr' of {M} to C string", id="sattr-second"),
    pytest.param((Unprintable(), 2), {}, RuntimeError,
                 f"string_from_pyobj failed in converting 1st argument `sid' of {M} to C string", id="sid-last"),
    pytest.param(("V1", 0), {}, ValueError, no_extent(0), id="no-points"),
    pytest.param(("V1", -2, "OP"), {}, ValueError, no_extent(-2), id="negative-points"),
    pytest.param(("V1", 2), {"fixed_interval": 0.5}, TypeError,
                 parser_message(M, "sid nbval | sattr", ("V1", 2), {"fixed_interval": 0.5}), id="no-interval"),
    pytest.param(("V1", 2, "OP", 0.5), {}, TypeError,
                 parser_message(M, "sid nbval | sattr", ("V1", 2, "OP", 0.5)), id="four-arguments"),
]


@pytest.mark.parametrize("args, kwargs, exc, message", DEVICE_REFUSALS)
def test_device_ts_refusals(b2016b, args, kwargs, exc, message):
    mod, engine = b2016b
    refused(lambda: mod.device_ts(*args, **kwargs), engine, exc, message)


@pytest.mark.parametrize("build", FROM_2015)
def test_device_ts_docstrings(build):
    mod, _ = fresh(build)
    assert mod.device_ts.__doc__ == (
        "vec_tim,vec_val,vec_len,mode = device_ts(sid,nbval,[sattr])\n\nWrapper for ``device_ts``.\n\n"
        "Parameters\n----------\nsid : input string(len=-1)\nnbval : input int\n\n"
        "Other Parameters\n----------------\nsattr : input string(len=-1)\n\n"
        "Returns\n-------\nvec_tim : rank-1 array('f') with bounds (nbval)\n"
        "vec_val : rank-1 array('i') with bounds (nbval)\nvec_len : int\nmode : int\n")
    assert "  vec_tim,vec_val,vec_len,mode = device_ts(sid,nbval,sattr='')" in mod.__doc__.split("\n")


# ------------------------------------------------------------------ refdate

@pytest.mark.parametrize("build", ALL)
def test_refdate_gate_and_20_character_field(build):
    mod, engine = fresh(build)
    mod.pytlvsim.vers_tlvdll = 20140815
    assert mod.refdate() == (B20, 0)
    assert engine.calls() == []
    mod.pytlvsim.vers_tlvdll = 20140816
    # 19 characters written without a NUL: those and one blank
    assert mod.refdate() == ("2021-03-15 00:00:00 ", 19)
    # the field first, then its width by value
    assert engine.calls() == [{"entry": "cGetDateref", "args": [B20], "lens": [20]}]
    assert doc_lines(mod, "refdate")[-2:] == ["sdate : string(len=20)", "s_len : int"]


def test_refdate_length_0_blanks_what_the_engine_wrote(b2014):
    mod, engine = b2014
    mod.pytlvsim.vers_tlvdll = 20140816
    engine.set_result("cGetDateref", 0)
    assert mod.refdate() == (B20, 0)
    assert len(engine.calls("cGetDateref")) == 1


# ------------------------------------------------------------------ getcodedemandinit

@pytest.mark.parametrize("build", ALL)
def test_getcodedemandinit_returns_the_count_alone(build):
    mod, engine = fresh(build)
    mod.pytlvsim.vers_tlvdll = 20140616
    assert mod.getcodedemandinit("N1") == -1
    assert engine.calls() == []
    mod.pytlvsim.vers_tlvdll = 20140617
    assert mod.getcodedemandinit("N1") == 3
    # an unknown node: the engine writes nothing, the adapter's -1 stays
    assert mod.getcodedemandinit("N9") == -1
    assert engine.calls() == [{"entry": "cGetNbCsmPair", "args": [sid, -1], "lens": [2]} for sid in ("N1", "N9")]
    assert signature_line(mod, "getcodedemandinit") == "nb = getcodedemandinit(sid)"
    assert doc_lines(mod, "getcodedemandinit")[-3:] == ["Returns", "-------", "nb : int"]
    assert "  nb = getcodedemandinit(sid)" in mod.__doc__.split("\n")


# ------------------------------------------------------------------ strattr of the 2014 engine

def test_2014_strattr_is_identifier_wide(b2014):
    mod, engine = b2014
    # the engine is told 18, so a longer name is cut to the field
    assert mod.strattr(3, "T1", "NAME") == ("HILLTOP RESERVOIR ", 18)
    assert mod.strattr(1, "B1", "MAT") == (pad("CAST IRON"), 9)
    assert mod.strattr(1, "B9", "MAT") == (" " * 18, 0)
    assert engine.calls() == [
        {"entry": "cStrAttrbyID", "args": [t, sid, attr, " " * 18], "lens": [2, len(attr), 18]}
        for t, sid, attr in [(3, "T1", "NAME"), (1, "B1", "MAT"), (1, "B9", "MAT")]]
    assert doc_lines(mod, "strattr")[-2:] == ["str : string(len=18)", "length : int"]


# ------------------------------------------------------------------ getall

@pytest.mark.parametrize("build", FROM_2015)
def test_getall_call(build):
    mod, engine = fresh(build)
    vect = mod.getall(2, "Q", 6)
    assert vect.dtype == np.float32 and vect.tolist() == [9.0, 7.5, 6.5, 5.0, 0.0, 0.0]
    assert engine.calls() == [{"entry": "cGetAll", "args": [2, "Q", 6], "lens": [1]}]


G = "_pytlvsim2016b.getall"
GETALL_ORDER = [
    # attr is converted first: its own error wins over a bad nbval
    pytest.param(1, np.arange(8, dtype=np.uint8)[::2], "x", ValueError,
                 f"string_from_pyobj failed in converting 2nd argument `attr' of {G} to C string", id="attr-first"),
    pytest.param("y", "P", "x", ValueError, f"{G}() 3rd argument (nbval) can't be converted to int",
                 id="nbval-second"),
    pytest.param("y", "P", 4, ValueError, f"{G}() 1st argument (typelt) can't be converted to int", id="typelt-last"),
    pytest.param(1, "P", 0, ValueError, no_extent(0), id="no-elements"),
]


@pytest.mark.parametrize("typelt, attr, nbval, exc, message", GETALL_ORDER)
def test_getall_conversion_order(b2016b, typelt, attr, nbval, exc, message):
    mod, engine = b2016b
    refused(lambda: mod.getall(typelt, attr, nbval), engine, exc, message)


# ------------------------------------------------------------------ checks of the 2016b statistics

STAT_CHECKS = [
    # the lres check runs before nqtl is converted: a bad nqtl is not reported
    pytest.param("stat_quantiles", (1, "P", [0.5, 0.9], [1, 2, 3], 5, "x"),
                 "(len(bufres)>=lres) failed for 1st keyword lres: stat_quantiles:lres=5", id="quantiles-lres"),
    pytest.param("stat_quantiles", (1, "P", [0.5], [1, 2, 3], 3, 2),
                 "(len(qtl)>=nqtl) failed for 2nd keyword nqtl: stat_quantiles:nqtl=2", id="quantiles-nqtl"),
    pytest.param("stat_squantiles", ("HIGH", "P", 2, [0.5, 0.9], 3),
                 "(len(qtl)>=nqtl) failed for 1st keyword nqtl: stat_squantiles:nqtl=3", id="squantiles-nqtl"),
    pytest.param("stat_duration", (1, "P", ">", 1.0, [1, 2], 3),
                 "(len(bufres)>=lres) failed for 1st keyword lres: stat_duration:lres=3", id="duration-lres"),
]


@pytest.mark.parametrize("build", ["_pytlvsim2016b", "_pytlv_th2016b"])
@pytest.mark.parametrize("routine, args, message", STAT_CHECKS)
def test_2016b_statistics_refuse_counts_beyond_their_arrays(build, routine, args, message):
    mod, engine = fresh(build)
    error = refused(lambda: getattr(mod, routine)(*args), engine, Exception, message)
    assert is_module_error(mod, error)


STAT_PASSES = [
    # defaults, and counts equal to the lengths, reach the engine
    ("stat_quantiles", (1, "P", [0.5, 0.9], [1, 2, 3]), "cQuantiles", (3, 2)),
    ("stat_quantiles", (1, "P", [0.5, 0.9], [1, 2, 3], 3, 2), "cQuantiles", (3, 2)),
    ("stat_squantiles", ("HIGH", "P", 2, [0.5, 0.9], 2), "cSQuantiles", (2, 2)),
    ("stat_duration", (1, "P", ">", 1.0, [1, 2]), "cDuree_Cumulee", (2,)),
    # no array to bound this one: any count goes through
    ("stat_sduration", ("HIGH", "P", ">", 1.0, 7), "cSDuree_Cumulee", (7,)),
]


@pytest.mark.parametrize("routine, args, entry, shape", STAT_PASSES)
def test_2016b_statistics_within_their_arrays_call_the_engine(b2016b, routine, args, entry, shape):
    mod, engine = b2016b
    assert getattr(mod, routine)(*args).shape == shape
    assert [c["entry"] for c in engine.calls()] == [entry]


def test_2016b_stat_duration_negative_count_passes_the_check_and_is_refused_as_an_extent(b2016b):
    mod, engine = b2016b
    refused(lambda: mod.stat_duration(1, "P", ">", 1.0, [1, 2], -1), engine, ValueError, no_extent(-1))
