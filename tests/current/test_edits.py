"""Model edits and the SHL table: what reaches the engine, the version gates
in front of it, and the argument checks that keep bad calls from it."""
import importlib

import numpy as np
import pytest

from checks import ENGINE_DATE, MOD, Unprintable, answers, is_module_error, refused
from paths import CURRENT_BUILDS

# 0.1 as the engine sees it once narrowed to float32 (the log keeps 9 digits)
F32_LOGGED = 0.100000001


# ------------------------------------------------------------------ the calls

# routine, arguments, overrides, calls seen by the engine, result
CALLS = [
    ("savefile", ("net.xml", "V5"), {}, [("fSaveFile", ["net.xml", "V5"], [7, 2])], 0),
    ("savefile", ("", "V5"), {}, [("fSaveFile", ["", "V5"], [0, 2])], 2),
    ("setdensity", ([0.0, 10.0, 20.0, 30.0], [1000.0, 999.5, 998.25, 995.75]), {},
     [("cSetDensity", [4, [0.0, 10.0, 20.0, 30.0], [1000.0, 999.5, 998.25, 995.75]], [])], 0),
    ("setdensity", ([1.0], [2.0]), {"cSetDensity": -9}, [("cSetDensity", [1, [1.0], [2.0]], [])], -9),
    ("addshlentry", ("KV3", [0.5, 1.25], "gate valve"), {},
     [("cSHLTableEntry", ["KV3", [0.5, 1.25], "gate valve", 0], [3, 10])], 0),
    # the status is what the engine writes, here for an identifier it holds
    ("addshlentry", ("KV1", np.array([2.0, 0.1]), ""), {},
     [("cSHLTableEntry", ["KV1", [2.0, F32_LOGGED], "", 0], [3, 0])], 1),
    ("addsingleshl", ("B1", "KV1", 3), {}, [("cAddSHL", ["B1", "KV1", 3], [2, 3])], None),
    ("updatesingleshl", ("B2", "KV2", -1), {}, [("cModSHL", ["B2", "KV2", -1], [2, 3])], None),
    ("removeshl", ("B1", "KV1"), {}, [("cClearSHL", ["B1", "KV1"], [2, 3])], None),
    ("setbranchattrbyid", ("B2", "Q", 0.1), {},
     [("GetElementIndex", [1, "B2", 0], [2]), ("GetIndexAttr", ["Q"], [1]), ("SetBranchAttr", [2, 2, F32_LOGGED], [])],
     0),
    ("setnodeattrbyid", ("N3", "Z", 97.5), {"SetNodeAttr": 4},
     [("GetElementIndex", [2, "N3", 0], [2]), ("GetIndexAttr", ["Z"], [1]), ("SetNodeAttr", [3, 3, 97.5], [])], 4),
]


@pytest.mark.parametrize("routine, args, results, seen, expected", CALLS, ids=[c[0] for c in CALLS])
def test_call_reaches_engine_and_result_comes_back(opened, routine, args, results, seen, expected):
    _, engine = opened
    for entry, value in results.items():
        engine.set_result(entry, value)
    answers(opened, routine, args, expected, *seen)


def test_addshlentry_returns_the_written_status(opened):
    mod, engine = opened
    engine.write_i32("cSHLTableEntry", 3, -7)
    assert mod.addshlentry("KV3", [1, 2], "x") == -7


def test_keywords_name_the_arguments(opened):
    mod, engine = opened
    assert mod.setdensity(dval=[5.0, 6.0], tval=[1.0, 2.0], nbval=None) == 0
    assert mod.setnodeattrbyid(val=1, sattr="P", sid="N1") == 0
    mod.removeshl(shlid="K", sid="N1")
    assert [c["entry"] for c in engine.calls()][-1] == "cClearSHL"


# ------------------------------------------------------------------ node and branch setters

# routine, identifier, symbol, look-up code, element index and attribute index seen by the setter
LOOKUPS = [
    ("setbranchattrbyid", "X9", "P", 1, 0, 1),
    ("setbranchattrbyid", "B3", "XX", 1, 3, 0),
    # a branch's identifier names no node: the node look-up must not find B2
    ("setnodeattrbyid", "B2", "H", 2, 0, 5),
    ("setnodeattrbyid", "N4", "XX", 2, 4, 0),
]


@pytest.mark.parametrize("routine, sid, sattr, code, index, attr", LOOKUPS)
def test_setters_pass_whatever_the_lookups_give(opened, routine, sid, sattr, code, index, attr):
    """Neither index is tested: an unknown identifier or symbol still reaches
    the setter, and the engine's status comes back."""
    mod, engine = opened
    setter = "SetBranchAttr" if code == 1 else "SetNodeAttr"
    engine.set_result(setter, 6)
    assert getattr(mod, routine)(sid, sattr, 1.5) == 6
    assert engine.calls() == [
        {"entry": "GetElementIndex", "args": [code, sid, 0], "lens": [len(sid)]},
        {"entry": "GetIndexAttr", "args": [sattr], "lens": [len(sattr)]},
        {"entry": setter, "args": [index, attr, 1.5], "lens": []},
    ]


def test_setter_hands_on_the_index_the_engine_wrote(opened):
    mod, engine = opened
    engine.write_i32("GetElementIndex", 2, 1234)
    engine.set_result("GetIndexAttr", -2)
    mod.setnodeattrbyid("N1", "P", 0.0)
    assert engine.calls("SetNodeAttr")[0]["args"] == [1234, -2, 0.0]


# ------------------------------------------------------------------ gates

# routine, arguments, gate date, fallback, entry, (override, value seen at the gate)
GATES = [
    ("savefile", ("f", "v"), 20141001, 1, "fSaveFile"),
    ("setdensity", ([1.0], [2.0]), 20150527, 1, "cSetDensity"),
    ("addshlentry", ("K", [1.0, 2.0], "c"), 20150610, 0, "cSHLTableEntry"),
    ("addsingleshl", ("N1", "K", 1), 20150527, None, "cAddSHL"),
    ("updatesingleshl", ("N1", "K", 1), 20150527, None, "cModSHL"),
    ("removeshl", ("N1", "K"), 20150527, None, "cClearSHL"),
]


@pytest.mark.parametrize("routine, args, date, fallback, entry", GATES, ids=[g[0] for g in GATES])
def test_gate_falls_back_below_its_date_and_calls_at_it(sim, routine, args, date, fallback, entry):
    mod, engine = sim
    engine.set_result(entry, 7)
    engine.write_i32("cSHLTableEntry", 3, 7)
    for below in (0, date - 1):
        mod.pytlvsim.vers_tlvdll = below
        assert getattr(mod, routine)(*args) == fallback
    assert engine.calls() == []
    mod.pytlvsim.vers_tlvdll = date
    assert getattr(mod, routine)(*args) == (None if fallback is None else 7)
    assert [c["entry"] for c in engine.calls()] == [entry]


@pytest.mark.parametrize("routine, sid, setter", [("setbranchattrbyid", "B1", "SetBranchAttr"),
                                                  ("setnodeattrbyid", "N1", "SetNodeAttr")])
def test_setters_have_no_gate(sim, routine, sid, setter):
    mod, engine = sim
    assert mod.pytlvsim.vers_tlvdll == 0
    assert getattr(mod, routine)(sid, "P", 1.0) == 0
    assert engine.calls(setter)[0]["args"] == [1, 1, 1.0]


# ------------------------------------------------------------------ setdensity

# tval, dval, nbval, count and values the engine sees
DENSITY = [
    ([1.0, 2.0, 3.0, 4.0, 5.0], [9.0, 8.0, 7.0, 6.0], 4, 4, [1.0, 2.0, 3.0, 4.0], [9.0, 8.0, 7.0, 6.0]),
    ([1.0, 2.0, 3.0], [9.0, 8.0, 7.0], 3, 3, [1.0, 2.0, 3.0], [9.0, 8.0, 7.0]),
    # a declared 0 still takes one dval element; the engine is told 0
    ([1.0, 2.0], [9.0], 0, 0, [], []),
    # a negative count leaves dval's extent free and reaches the engine as it is
    ([1.0], [9.0, 8.0, 7.0], -1, -1, [], []),
]


@pytest.mark.parametrize("tval, dval, nbval, count, tseen, dseen", DENSITY)
def test_setdensity_count(opened, tval, dval, nbval, count, tseen, dseen):
    mod, engine = opened
    mod.setdensity(tval, dval, nbval)
    assert engine.calls() == [{"entry": "cSetDensity", "args": [count, tseen, dseen], "lens": []}]


def test_setdensity_count_beyond_tval_is_refused_even_below_the_gate(sim):
    mod, engine = sim
    for date in (0, ENGINE_DATE):
        mod.pytlvsim.vers_tlvdll = date
        error = refused(lambda: mod.setdensity([1.0, 2.0, 3.0], Unprintable(), 5), engine, Exception,
                        "(len(tval)>=nbval) failed for 1st keyword nbval: setdensity:nbval=5")
        assert is_module_error(mod, error)


# ------------------------------------------------------------------ conversion order

@pytest.mark.parametrize(
    "routine, args, exc, message",
    [
        ("setdensity", ([1.0, 2.0], [1.0, 2.0, 3.0]), None,
         f"failed in converting 2nd argument `dval' of {MOD}.setdensity to C/Fortran array"),
        ("setdensity", ([1.0, 2.0], [], 0), None,
         f"failed in converting 2nd argument `dval' of {MOD}.setdensity to C/Fortran array"),
        ("setdensity", ([1.0, 2.0], [1.0], "x"), ValueError,
         f"{MOD}.setdensity() 1st keyword (nbval) can't be converted to int"),
        # tval is converted first
        ("setdensity", ([[1.0, 2.0], [3.0, 4.0]], [1.0], "x"), None,
         f"failed in converting 1st argument `tval' of {MOD}.setdensity to C/Fortran array"),
        ("addshlentry", (Unprintable(), [1.0], Unprintable()), RuntimeError,
         f"string_from_pyobj failed in converting 3rd argument `comment' of {MOD}.addshlentry to C string"),
        ("addshlentry", (Unprintable(), [1.0, 2.0, 3.0], "c"), None,
         f"failed in converting 2nd argument `shl' of {MOD}.addshlentry to C/Fortran array"),
        ("addshlentry", ("K", [1.0], "c"), None,
         f"failed in converting 2nd argument `shl' of {MOD}.addshlentry to C/Fortran array"),
        ("addshlentry", ("K", 1.0, "c"), None,
         f"failed in converting 2nd argument `shl' of {MOD}.addshlentry to C/Fortran array"),
        ("addshlentry", (Unprintable(), [1.0, 2.0], "c"), RuntimeError,
         f"string_from_pyobj failed in converting 1st argument `shlid' of {MOD}.addshlentry to C string"),
        ("addsingleshl", (Unprintable(), Unprintable(), "x"), ValueError,
         f"{MOD}.addsingleshl() 3rd argument (shl) can't be converted to int"),
        ("updatesingleshl", (Unprintable(), Unprintable(), None), TypeError,
         f"{MOD}.updatesingleshl() 3rd argument (shl) can't be converted to int"),
        ("updatesingleshl", (Unprintable(), Unprintable(), 1), RuntimeError,
         f"string_from_pyobj failed in converting 2nd argument `shlid' of {MOD}.updatesingleshl to C string"),
        ("removeshl", (Unprintable(), Unprintable()), RuntimeError,
         f"string_from_pyobj failed in converting 2nd argument `shlid' of {MOD}.removeshl to C string"),
        ("savefile", (Unprintable(), Unprintable()), RuntimeError,
         f"string_from_pyobj failed in converting 1st argument `sfile' of {MOD}.savefile to C string"),
        ("setbranchattrbyid", (Unprintable(), Unprintable(), "x"), ValueError,
         f"{MOD}.setbranchattrbyid() 3rd argument (val) can't be converted to float"),
        ("setnodeattrbyid", (Unprintable(), Unprintable(), 1.0), RuntimeError,
         f"string_from_pyobj failed in converting 2nd argument `sattr' of {MOD}.setnodeattrbyid to C string"),
    ],
)
def test_first_bad_argument_in_conversion_order_names_failure(opened, routine, args, exc, message):
    mod, engine = opened
    error = refused(lambda: getattr(mod, routine)(*args), engine, Exception, message)
    assert is_module_error(mod, error) if exc is None else type(error) is exc


# ------------------------------------------------------------------ docstrings and builds

def test_docstrings(sim):
    mod, _ = sim
    assert mod.setdensity.__doc__ == (
        "istat = setdensity(tval,dval,[nbval])\n\nWrapper for ``setdensity``.\n\nParameters\n----------\n"
        "tval : input rank-1 array('f') with bounds (nbval)\ndval : input rank-1 array('f') with bounds (nbval)\n\n"
        "Other Parameters\n----------------\nnbval : input int, optional\n    Default: len(tval)\n\n"
        "Returns\n-------\nistat : int\n")
    assert mod.addshlentry.__doc__ == (
        "istat = addshlentry(shlid,shl,comment)\n\nWrapper for ``addshlentry``.\n\nParameters\n----------\n"
        "shlid : input string(len=-1)\nshl : input rank-1 array('f') with bounds (2)\n"
        "comment : input string(len=-1)\n\n"
        "Returns\n-------\nistat : int\n")
    assert mod.removeshl.__doc__ == (
        "removeshl(sid,shlid)\n\nWrapper for ``removeshl``.\n\nParameters\n----------\n"
        "sid : input string(len=-1)\nshlid : input string(len=-1)\n")
    lines = mod.__doc__.split("\n")
    assert "  istat = setdensity(tval,dval,nbval=len(tval))" in lines
    assert "  addsingleshl(sid,shlid,shl)" in lines


EDITS = ["savefile", "setdensity", "addshlentry", "addsingleshl", "updatesingleshl", "removeshl",
         "setbranchattrbyid"]
NODE_SETTER_BUILDS = {"_pytlvsim2021", "_pytlv_th2021", "_pytlvsim", "_pytlv_th", "_pytlvsim2020"}


@pytest.mark.parametrize("build", sorted(CURRENT_BUILDS))
def test_builds_have_the_edits_and_the_node_setter_from_2020(build):
    mod = importlib.import_module(build)
    assert all(hasattr(mod, r) for r in EDITS)
    assert hasattr(mod, "setnodeattrbyid") == (build in NODE_SETTER_BUILDS)
    assert ("setnodeattrbyid(" in mod.__doc__) == (build in NODE_SETTER_BUILDS)
