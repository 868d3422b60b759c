"""Routines that only the builds for the older engines have: their slots in
the routine table, their docstrings, the older entries they call, the gates
and the refusals."""
import numpy as np
import pytest

from checks import Unprintable, i32, no_extent, pad, parser_message, refused
from paths import EARLIER_BUILDS
from standin import fresh

B18 = " " * 18
NUL18 = "\0" * 18
DEMAND_GATE = 20140617

# ------------------------------------------------------------------ routine tables

TABLE_2016B = [
    "iniorv", "iniorvfld", "closeorv", "setbatchmode", "addcmd", "gencmd", "keyword", "commit", "cmd", "cmdfile",
    "nbobjects", "geteltindex", "nodeattr", "nnodeattr", "nodexyz", "branchattr", "nlinkattr", "nodemeanattr",
    "rsvattr", "ntankattr", "getid", "strattr", "nstrattr", "getselectlen", "getselect", "branchxylen",
    "branchxyzv", "branchxyzdv", "solveh", "tslen", "tsinterv", "ts", "mslen", "ms", "demand_tslen", "demand_ts",
    "device_tslen", "device_ts", "defcalind", "getcalind", "getvar", "getunit", "getall", "getallminmax",
    "extrnodes", "getdemandnodebycode", "getcodedemandinit", "nextcodedemand", "refdate", "savefile",
    "setdensity", "addshlentry", "addsingleshl", "updatesingleshl", "removeshl", "setbranchattrbyid",
    "getcodescount", "nextcodecsmnodecount", "hstepcount", "tablecount", "nexttableentry", "unstablecount",
    "nextunstableentry", "inv_summary", "symmetric_node", "distlink", "stat_quantiles", "stat_squantiles",
    "stat_duration", "stat_sduration",
]


def without(table, *names):
    return [r for r in table if r not in names]


TABLE_2016A = without(TABLE_2016B, "keyword", "stat_quantiles", "stat_squantiles", "stat_duration", "stat_sduration")
TABLE_2016 = without(TABLE_2016A, "branchxyzdv", "symmetric_node", "distlink")
TABLE_2015 = without(TABLE_2016, "iniorvfld", "geteltindex", "nnodeattr", "nlinkattr", "ntankattr", "inv_summary")
TABLE_2014 = [
    "iniorv", "closeorv", "setbatchmode", "addcmd", "gencmd", "commit", "cmd", "cmdfile", "nbobjects", "nodeattr",
    "branchattr", "rsvattr", "getid", "strattr", "selectlen", "select", "branchxylen", "branchxyzv", "solveh",
    "tslen", "tsinterv", "ts", "mslen", "ms", "defcalind", "getcalind", "getvar", "getunit", "getallminmax",
    "extrnodes", "getdemandnodebycode", "getcodedemandinit", "getcodedemand", "getcodedemandall", "refdate",
    "savefile",
]
TABLES = {"2016b": TABLE_2016B, "2016a": TABLE_2016A, "2016": TABLE_2016, "2015": TABLE_2015, "2014": TABLE_2014}
ONLY_OLDER = ["setbatchmode", "solveh", "selectlen", "select", "getcodedemand", "getcodedemandall"]


def docstring_routines(mod):
    """Routine names of the module docstring's function lines, in order."""
    lines = mod.__doc__.split("\n")
    body = lines[lines.index("Functions:") + 1:lines.index("Fortran 90/95 modules:")]
    return [line.split(" = ")[-1].split("(")[0].strip() for line in body]


@pytest.mark.parametrize("build", sorted(EARLIER_BUILDS))
def test_routines_stand_in_the_slots_of_their_build(build):
    """Every routine the build has is one of its table's, in table order (so
    no current counterpart of an older routine); the older routines are there."""
    mod, _ = fresh(build)
    table = TABLES[EARLIER_BUILDS[build]]
    names = docstring_routines(mod)
    assert names == [r for r in table if r in names]
    kind = type(mod.iniorv)
    assert sorted(names) == sorted(k for k, v in vars(mod).items() if type(v) is kind)
    assert {r for r in ONLY_OLDER if r in table} <= set(names)


# ------------------------------------------------------------------ docstrings

DOCS = {
    "setbatchmode": "istat = setbatchmode(batch)\n\nWrapper for ``setbatchmode``.\n\nParameters\n----------\n"
                    "batch : input int\n\nReturns\n-------\nistat : int",
    "solveh": "istat = solveh()\n\nWrapper for ``solveh``.\n\nReturns\n-------\nistat : int",
    "selectlen": "nbelt,typelt = selectlen(sname)\n\nWrapper for ``selectlen``.\n\nParameters\n----------\n"
                 "sname : input string(len=-1)\n\nReturns\n-------\nnbelt : int\ntypelt : int",
    "select": "selbuf = select(nbelt)\n\nWrapper for ``select``.\n\nParameters\n----------\nnbelt : input int\n\n"
              "Returns\n-------\nselbuf : rank-1 array('i') with bounds (nbelt)",
    "getcodedemand": "scode,csm,length = getcodedemand()\n\nWrapper for ``getcodedemand``.\n\nReturns\n-------\n"
                     "scode : string(len=18)\ncsm : float\nlength : int",
    "getcodedemandall": "scode,csm = getcodedemandall(nbval)\n\nWrapper for ``getcodedemandall``.\n\n"
                        "Parameters\n----------\nnbval : input int\n\nReturns\n-------\n"
                        "scode : rank-1 array('S') with bounds (nbval)\ncsm : rank-1 array('f') with bounds (nbval)",
}
DOC_LINES = {
    "setbatchmode": "  istat = setbatchmode(batch)",
    "solveh": "  istat = solveh()",
    "selectlen": "  nbelt,typelt = selectlen(sname)",
    "select": "  selbuf = select(nbelt)",
    "getcodedemand": "  scode,csm,length = getcodedemand()",
    "getcodedemandall": "  scode,csm = getcodedemandall(nbval)",
}


@pytest.mark.parametrize("routine", ONLY_OLDER)
def test_docstrings(b2014, routine):
    mod, _ = b2014
    # the routine object adds one line end
    assert getattr(mod, routine).__doc__ == DOCS[routine] + "\n"
    assert DOC_LINES[routine] in mod.__doc__.split("\n")


# ------------------------------------------------------------------ batch mode and solver, every build

@pytest.mark.parametrize("build", sorted(EARLIER_BUILDS))
def test_setbatchmode_and_solveh_call_the_older_entries(build):
    mod, engine = fresh(build)
    refused(lambda: mod.setbatchmode(None), engine, TypeError,
            f"{build}.setbatchmode() 1st argument (batch) can't be converted to int")
    assert mod.setbatchmode(True) == 0
    assert mod.solveh() == 0
    # the engine's status as it comes, negative ones included
    engine.set_result("cSetBatchMode", -3)
    engine.set_result("cSolveH", -2)
    assert (mod.setbatchmode(2.9), mod.solveh()) == (-3, -2)
    assert engine.calls() == [{"entry": "cSetBatchMode", "args": [1], "lens": []},
                              {"entry": "cSolveH", "args": [], "lens": []},
                              {"entry": "cSetBatchMode", "args": [2], "lens": []},
                              {"entry": "cSolveH", "args": [], "lens": []}]
    assert mod.setbatchmode.__doc__ == DOCS["setbatchmode"] + "\n" and mod.solveh.__doc__ == DOCS["solveh"] + "\n"


# ------------------------------------------------------------------ selections (2014)

SELECTIONS = [
    # name, what the engine writes (count, type) and returns, what comes back
    pytest.param("MAINS", None, (3, 1), id="found"),
    pytest.param("NOPE", None, (0, 0), id="unknown"),
    # a failing status drops the count the engine wrote, not the type
    pytest.param("MAINS", (12, 2, 1), (0, 2), id="failing-status"),
]


@pytest.mark.parametrize("sname, writes, expected", SELECTIONS)
def test_selectlen(b2014, sname, writes, expected):
    mod, engine = b2014
    if writes:
        engine.set_write("cSelectLen", 1, i32(writes[0]))
        engine.set_write("cSelectLen", 2, i32(writes[1]))
        engine.set_result("cSelectLen", writes[2])
    assert mod.selectlen(sname) == expected
    assert engine.calls() == [{"entry": "cSelectLen", "args": [sname, 0, 0], "lens": [len(sname)]}]


def test_select_fetches_what_selectlen_counted(b2014):
    mod, engine = b2014
    nbelt, _ = mod.selectlen("MAINS")
    assert mod.select(nbelt).tolist() == [1, 2, 3]
    # more room than the selection holds: the rest stays 0
    sel = mod.select(5)
    assert sel.dtype == np.int32 and sel.tolist() == [1, 2, 3, 0, 0]
    assert engine.calls("cSelection") == [{"entry": "cSelection", "args": [n, [0] * n], "lens": []} for n in (3, 5)]


# ------------------------------------------------------------------ demand pairs (2014)

@pytest.fixture
def n1_pairs(b2014):
    """The 2014 build with the cursor open over node N1's three pairs."""
    mod, engine = b2014
    mod.pytlvsim.vers_tlvdll = DEMAND_GATE
    assert mod.getcodedemandinit("N1") == 3
    return mod, engine


def test_getcodedemand_steps_the_cursor(n1_pairs):
    mod, engine = n1_pairs
    got = [mod.getcodedemand() for _ in range(4)]
    # an 18-character code fills the field: no NUL, no blank
    assert got == [(pad("DOM"), 2.5, 3), (pad("IND"), 4.25, 3), ("FIRE_HYDRANTS_RES1", 0.5, 18), (B18, 0.0, 0)]
    assert engine.calls("cGetNextCsmPair") == [
        {"entry": "cGetNextCsmPair", "args": [B18, 0.0, 0], "lens": [18]}] * 4


def test_getcodedemandall_calls_the_engine_exactly_nbval_times(n1_pairs):
    mod, engine = n1_pairs
    scode, csm = mod.getcodedemandall(4)
    # the fourth step is past the cursor's end: the code stays zero bytes
    assert scode.dtype == np.dtype("S18") and scode.shape == (4,)
    assert scode.tolist() == [pad("DOM").encode(), pad("IND").encode(), b"FIRE_HYDRANTS_RES1", b""]
    assert csm.dtype == np.float32 and csm.tolist() == [2.5, 4.25, 0.5, 0.0]
    assert engine.calls("cGetNextCsmPair") == [
        {"entry": "cGetNextCsmPair", "args": [NUL18, 0.0, 0], "lens": [18]}] * 4


def test_getcodedemandall_leaves_the_cursor_where_it_stopped(n1_pairs):
    mod, engine = n1_pairs
    scode, csm = mod.getcodedemandall(2)
    assert scode.tolist() == [pad("DOM").encode(), pad("IND").encode()] and csm.tolist() == [2.5, 4.25]
    assert len(engine.calls("cGetNextCsmPair")) == 2
    assert mod.getcodedemand() == ("FIRE_HYDRANTS_RES1", 0.5, 18)


@pytest.mark.parametrize("date", [DEMAND_GATE - 1, 0, -DEMAND_GATE])
def test_demand_pairs_below_the_gate_call_nothing(b2014, date):
    mod, engine = b2014
    mod.pytlvsim.vers_tlvdll = date
    assert mod.getcodedemand() == (B18, 0.0, 0)
    scode, csm = mod.getcodedemandall(3)
    assert scode.tolist() == [b""] * 3 and csm.tolist() == [0.0] * 3
    assert engine.calls() == []


M = "_pytlvsim2014"
REFUSALS = [
    pytest.param("select", (0,), ValueError, no_extent(0), id="select-0"),
    pytest.param("select", (-3,), ValueError, no_extent(-3), id="select-negative"),
    pytest.param("getcodedemandall", (0,), ValueError, no_extent(0), id="all-0"),
    pytest.param("getcodedemandall", (-1,), ValueError, no_extent(-1), id="all-negative"),
    pytest.param("select", ("x",), ValueError, f"{M}.select() 1st argument (nbelt) can't be converted to int",
                 id="select-nbelt"),
    pytest.param("getcodedemandall", (None,), TypeError,
                 f"{M}.getcodedemandall() 1st argument (nbval) can't be converted to int", id="all-nbval"),
    pytest.param("selectlen", (Unprintable(),), RuntimeError,
                 f"string_from_pyobj failed in converting 1st argument `sname' of {M}.selectlen to C string",
                 id="selectlen-sname"),
    pytest.param("getcodedemand", (1,), TypeError, parser_message(f"{M}.getcodedemand", "", (1,)),
                 id="getcodedemand-argument"),
]


@pytest.mark.parametrize("routine, args, exc, message", REFUSALS)
def test_refusals_before_the_engine(b2014, routine, args, exc, message):
    mod, engine = b2014
    mod.pytlvsim.vers_tlvdll = DEMAND_GATE  # the gate would not hide a call
    refused(lambda: getattr(mod, routine)(*args), engine, exc, message)
