"""Routines of the older builds that call the older engine's own entries:
the current wrappers, other entries, and four calls of another shape."""
import math

import numpy as np
import pytest

from checks import ENGINE_DATE, F32_TENTH, Unprintable, f32, i32, no_extent, pad, refused
from paths import EARLIER_BUILDS
from standin import fresh
from tables import TABLE_2014, TABLE_2016B

B18 = " " * 18
B48 = " " * 48
N1 = (2500000.123456789, 1100000.987654321, 101.5)  # the built-in nodes: x, y, z
N2 = (2500100.25, 1100050.5, 99.25)


def call(entry, args, lens=()):
    return {"entry": entry, "args": args, "lens": list(lens)}


def plain(value):
    """A result with its arrays as (type letter, values), for comparing."""
    if isinstance(value, tuple):
        return tuple(plain(v) for v in value)
    if isinstance(value, np.ndarray):
        return value.dtype.char, value.tolist()
    return value


# ------------------------------------------------------------------ the calls

# build, routine, arguments, calls the engine saw, result (from the older
# stand-in's built-in answers; every gate open)
CALLS = [
    ("_pytlvsim2014", "closeorv", (), [call("cCloseOrvana", [])], None),
    ("_pytlvsim2014", "addcmd", ("RUN 1",), [call("cCmdAddForExec", ["RUN 1"], [5])], None),
    ("_pytlvsim2015", "gencmd", (2, 3), [call("cCmdGen", [2, 3, 0, "", 0], [0])], None),
    ("_pytlvsim2016b", "commit", (True,), [call("cCmdCommit", [1])], 0),
    ("_pytlv_th2016", "cmd", ("SIMUL",), [call("cCmdExec", ["SIMUL"], [5])], 0),
    ("_pytlvsim2014", "cmdfile", ("run.cmd", "a=1"), [call("cExecCmdFileArgs", ["run.cmd", "a=1"], [7, 3])], 0),
    ("_pytlvsim2014", "nbobjects", (2,), [call("cGetNbObjects", [2])], 4),
    ("_pytlvsim2014", "nodeattr", ("N2", "Q"), [call("cNodeValbyID", ["N2", "Q"], [2, 1])], 7.5),
    ("_pytlv_th2016", "nnodeattr", (2, "Q"),
     [call("cGetIndexAttr", ["Q"], [1]), call("GetNodeAttr", [2, 2, 0.0])], 7.5),
    ("_pytlvsim2015", "nodexyz", ("N1",), [call("cNodePosbyID", ["N1", 0.0, 0.0, 0.0, 0.0], [2])],
     (N1[0], N1[1], N1[2], F32_TENTH)),
    ("_pytlvsim2014", "branchattr", ("B1", "V"), [call("cBranchValbyID", ["B1", "V"], [2, 1])], 3.0),
    ("_pytlvsim2016a", "nlinkattr", (3, "Z"),
     [call("cGetIndexAttr", ["Z"], [1]), call("GetLinkAttr", [3, 3, 0.0])], 0.75),
    ("_pytlvsim2015", "nodemeanattr", ("N3", "Z"), [call("cMeanValbyID", ["N3", "Z"], [2, 1])], 4.875),
    ("_pytlvsim2014", "rsvattr", ("T1", "H"), [call("cRsvValbyID", ["T1", "H"], [2, 1])], 62.5),
    ("_pytlvsim2016b", "ntankattr", (1, "V"),
     [call("cGetIndexAttr", ["V"], [1]), call("GetTankAttr", [1, 4, 0.0])], 50.0),
    ("_pytlvsim2014", "getid", (2, 3), [call("cGetIdElem", [2, 3, B48], [48])], (pad("N3", 48), 2)),
    ("_pytlvsim2015", "strattr", (1, "B1", "MAT"), [call("cStrAttrbyID", [1, "B1", "MAT", B48], [2, 3, 48])],
     (pad("CAST IRON", 48), 9)),
    ("_pytlv_th2015", "nstrattr", (3, 1, "NAME"), [call("cStrAttrbyNum", [3, 1, "NAME", B48], [4, 48])],
     (pad("HILLTOP RESERVOIR NORTH", 48), 23)),
    ("_pytlvsim2016b", "getselectlen", ("LOW",), [call("cSelectLen", ["LOW", 0, 0], [3])], (2, 2)),
    # nothing selected before: the engine writes nothing
    ("_pytlvsim2015", "getselect", (2,), [call("cSelection", [2, [0, 0]])], ("i", [0, 0])),
    ("_pytlvsim2014", "branchxylen", ("B2",),
     [call("cGetIndexElemByID", [1, "B2"], [2]), call("GetNbCoudes", [2])], 4),
    ("_pytlvsim2014", "branchxyzv", ("B1", "Q", 2),
     [call("cBranchXYZV", ["B1", "Q", 2, [0.0, 0.0], [0.0, 0.0], [0.0, 0.0], [0.0, 0.0]], [2, 1])],
     (("d", [N1[0], N2[0]]), ("d", [N1[1], N2[1]]), ("f", [N1[2], N2[2]]), ("f", [1.5, 1.5]), 2)),
    ("_pytlvsim2016a", "branchxyzdv", ("B1", "Q", 2),
     [call("cBranchXYZDV", ["B1", "Q", 2, [0.0, 0.0], [0.0, 0.0], [0.0, 0.0], [0.0, 0.0]], [2, 1])],
     (("d", [N1[0], N2[0]]), ("d", [N1[1], N2[1]]), ("f", [N1[2], N2[2]]), ("f", [0.0, 1.5]), 2)),
    ("_pytlvsim2014", "extrnodes", (3,), [call("cGetBranchNodes", [3, 0, 0])], (3, 4)),
    # an unknown element: the series entries deliver nothing
    ("_pytlvsim2014", "ts", (2, "N9", "P", 2),
     [call("cTSValbyId", [2, "N9", "P", 2, [0.0, 0.0], [0.0, 0.0], 0.0], [2, 1])], (("f", [0.0, 0.0]),) * 2 + (0,)),
    ("_pytlvsim2014", "mslen", (2, "N1", "P"), [call("cNbMesbyId", [2, "N1", "P"], [2, 1])], 12),
    ("_pytlvsim2016b", "ms", (1, "B1", "Q", 1, 4.0),
     [call("cTSMesbyId", [1, "B1", "Q", 1, [0.0], [0.0], 4.0], [2, 1])], (("f", [0.0]), ("f", [1.5]), 1)),
    ("_pytlvsim2015", "demand_tslen", ("DOM",), [call("NBTSDemand", ["DOM"], [3])], 24),
    ("_pytlv_th2016b", "device_tslen", ("P1", "ON"), [call("NBTSDevice", ["P1", "ON"], [2, 2])], 8),
    ("_pytlvsim2014", "getcalind", (2, "N1"), [call("cGetIndCal", [2, "N1", 0.0, 0], [2])], (0.125, 0)),
    ("_pytlvsim2014", "getvar", ("TITLE",), [call("cGetSysVar", ["TITLE", B48, 0], [5, 48])],
     (pad("Demo network", 48), 12)),
    ("_pytlvsim2014", "getunit", ("Q",), [call("cGetUnitName", ["Q", B48, 0], [1, 48])], (pad("l/s", 48), 3)),
    ("_pytlvsim2014", "getdemandnodebycode", ("N2", "COMMERCE"),
     [call("cCSNodebyID", ["N2", "COMMERCE", 0.0], [2, 8])], (0.75, 0)),
    # no cursor opened: the engine writes nothing
    ("_pytlvsim2015", "nextcodedemand", (), [call("cGetNextCsmPair", [B18, 0.0, 0], [18])], (B18, 0.0, 0)),
    ("_pytlvsim2014", "savefile", ("net.dat", "5.1"), [call("cSaveFile", ["net.dat", "5.1"], [7, 3])], 0),
    ("_pytlv_th2016", "setbranchattrbyid", ("B2", "Q", 0.5),
     [call("cGetIndexElemByID", [1, "B2"], [2]), call("cGetIndexAttr", ["Q"], [1]),
      call("SetBranchAttr", [2, 2, 0.5])], 0),
]


@pytest.mark.parametrize("name, routine, args, calls, expected", CALLS, ids=[c[1] for c in CALLS])
def test_call_reaches_older_entry_and_result_comes_back(name, routine, args, calls, expected):
    mod, engine = fresh(name)
    mod.pytlvsim.vers_tlvdll = ENGINE_DATE
    assert plain(getattr(mod, routine)(*args)) == expected
    assert engine.calls() == calls


def test_series_come_back_as_the_entry_wrote_them(b2016b):
    mod, engine = b2016b
    engine.set_write("cTSValbyId", 4, f32(0.0, 0.5, 1.0))
    engine.set_write("cTSValbyId", 5, f32(0.1, -2.0, 3.5))
    engine.set_result("cTSValbyId", 2)
    tim, val, n = mod.ts(2, "N1", "P", 3)
    assert (tim.tolist(), val.tolist(), n) == ([0.0, 0.5, 1.0], [F32_TENTH, -2.0, 3.5], 2)


def test_selection_is_fetched_with_the_count(b2016b):
    mod, engine = b2016b
    nbelt, typelt = mod.getselectlen("PUMPS")
    assert (nbelt, typelt) == (2, 1)
    assert mod.getselect(nbelt).tolist() == [1, 3]
    assert engine.calls()[1] == call("cSelection", [2, [0, 0]])


# ------------------------------------------------------------------ the four shape changes

@pytest.mark.parametrize("index, bends, expected", [
    (0, 3, 0),
    (-3, 3, 0),
    (7, 3, 5),
    (7, 65535, 1),  # the bend count is a signed 16-bit number: -1
])
def test_branchxylen_asks_bends_only_for_a_positive_index(b2014, index, bends, expected):
    mod, engine = b2014
    engine.set_result("cGetIndexElemByID", index)
    engine.set_result("GetNbCoudes", bends)
    assert mod.branchxylen("B9") == expected
    calls = [call("cGetIndexElemByID", [1, "B9"], [2])]
    assert engine.calls() == calls + ([call("GetNbCoudes", [index])] if index > 0 else [])


def test_setbranchattrbyid_hands_on_whatever_the_lookups_return(b2016b):
    mod, engine = b2016b
    engine.set_result("SetBranchAttr", 7)
    assert mod.setbranchattrbyid("B9", "XX", 2.5) == 7
    assert engine.calls() == [
        call("cGetIndexElemByID", [1, "B9"], [2]),
        call("cGetIndexAttr", ["XX"], [2]),
        call("SetBranchAttr", [0, 0, 2.5]),
    ]


@pytest.mark.parametrize("routine, entry, result", [
    ("demand_tslen", "NBTSDemand", -1),
    ("demand_tslen", "NBTSDemand", 2147483647),
    ("device_tslen", "NBTSDevice", -1),
])
def test_counts_are_the_entry_result_as_it_comes(b2016b, routine, entry, result):
    mod, engine = b2016b
    engine.set_result(entry, result)
    assert getattr(mod, routine)("X") == result


@pytest.mark.parametrize("args, kwargs", [((), {}), ((None,), {}), ((), {"sattr": ""})])
def test_device_tslen_without_symbol_passes_an_empty_text(b2016b, args, kwargs):
    mod, engine = b2016b
    assert mod.device_tslen("V1", *args, **kwargs) == 6  # the device's first attribute
    assert engine.calls() == [call("NBTSDevice", ["V1", ""], [2, 0])]


@pytest.mark.parametrize("args, kwargs", [((), {}), ((None,), {}), ((), {"args": ""})])
def test_cmdfile_always_passes_an_argument_text(b2014, args, kwargs):
    mod, engine = b2014
    engine.set_result("cExecCmdFileArgs", -4)
    assert mod.cmdfile("run.cmd", *args, **kwargs) == -4
    assert engine.calls() == [call("cExecCmdFileArgs", ["run.cmd", ""], [7, 0])]


# ------------------------------------------------------------------ look-ups by attribute index

BY_INDEX = [("nnodeattr", "GetNodeAttr"), ("nlinkattr", "GetLinkAttr"), ("ntankattr", "GetTankAttr")]


@pytest.mark.parametrize("routine, entry", BY_INDEX, ids=[b[0] for b in BY_INDEX])
@pytest.mark.parametrize("k", [-1, 0, 1])
def test_attribute_index_decides_the_value_call(b2016b, routine, entry, k):
    mod, engine = b2016b
    engine.set_result("cGetIndexAttr", k)
    engine.set_write(entry, 2, f32(2.5))
    engine.set_result("GetTankAttr", 99.0)  # ntankattr must not take this
    value = getattr(mod, routine)(3, "P")
    first = call("cGetIndexAttr", ["P"], [1])
    if k <= 0:
        assert value == 0.0 and engine.calls() == [first]
    else:
        assert value == 2.5 and engine.calls() == [first, call(entry, [3, 1, 0.0])]


# ------------------------------------------------------------------ answers the adapters adjust

def test_getid_result_0_gives_blanks_whatever_was_written(b2014):
    mod, engine = b2014
    engine.set_result("cGetIdElem", 0)
    engine.set_write("cGetIdElem", 2, b"GHOST")
    assert mod.getid(1, 1) == (B48, 0)


def test_getselectlen_failing_status_keeps_only_the_type(b2016b):
    mod, engine = b2016b
    engine.set_result("cSelectLen", 1)
    engine.write_i32("cSelectLen", 1, 12)
    engine.write_i32("cSelectLen", 2, 2)
    assert mod.getselectlen("PUMPS") == (0, 2)


def test_nextcodedemand_returns_what_the_entry_wrote(b2016b):
    mod, engine = b2016b
    mod.pytlvsim.vers_tlvdll = ENGINE_DATE
    engine.set_write("cGetNextCsmPair", 0, b"DOM")
    engine.write_f32("cGetNextCsmPair", 1, 0.1)
    engine.write_i32("cGetNextCsmPair", 2, 3)
    assert mod.nextcodedemand() == (pad("DOM"), F32_TENTH, 3)


@pytest.mark.parametrize("routine, entry", [("ts", "cTSValbyId"), ("ms", "cTSMesbyId")])
@pytest.mark.parametrize("given, passed", [(None, 0.0), (-1.0, 0.0), (math.nan, 0.0), (2.5, 2.5)])
def test_only_a_positive_interval_reaches_the_engine(b2014, routine, entry, given, passed):
    mod, engine = b2014
    getattr(mod, routine)(2, "N1", "P", 2, given)
    assert engine.calls()[0]["args"][6] == passed


# ------------------------------------------------------------------ engine version gates

# routine, arguments, gate date, fallback, entry
GATES = [
    ("getdemandnodebycode", ("N2", "DOM"), 20140617, (0.0, 3), "cCSNodebyID"),
    ("nextcodedemand", (), 20140617, (B18, 0.0, 0), "cGetNextCsmPair"),
    ("savefile", ("net.dat", "5"), 20141001, 1, "cSaveFile"),
]


@pytest.mark.parametrize("routine, args, date, fallback, entry", GATES, ids=[g[0] for g in GATES])
def test_gate_falls_back_below_its_date_and_calls_at_it(b2016b, routine, args, date, fallback, entry):
    mod, engine = b2016b
    mod.pytlvsim.vers_tlvdll = date - 1
    assert getattr(mod, routine)(*args) == fallback
    assert engine.calls() == []
    mod.pytlvsim.vers_tlvdll = date
    getattr(mod, routine)(*args)
    assert [c["entry"] for c in engine.calls()] == [entry]


def test_2014_opened_at_its_minimum_date_passes_the_savefile_gate(b2014):
    mod, engine = b2014
    engine.set_result("cOpenOrvana", 20141001)
    assert mod.iniorv() == 20141001
    assert mod.savefile("net.dat", "5") == 0
    assert engine.entries() == ["cOpenOrvana", "cSaveFile"]


# ------------------------------------------------------------------ refusals before the engine

@pytest.mark.parametrize("routine, args, sizes", [
    ("getselect", (0,), (0,)),
    ("getselect", (-1,), (-1,)),
    ("branchxyzv", ("B1", "Q", 0), (0,)),
    ("branchxyzdv", ("B1", "Q", 0), (0,)),
    ("ts", (2, "N1", "P", 0), (0,)),
    ("ms", (2, "N1", "P", -2), (-2,)),
])
def test_hidden_array_of_no_extent_is_refused(b2016b, routine, args, sizes):
    mod, engine = b2016b
    refused(lambda: getattr(mod, routine)(*args), engine, ValueError, no_extent(*sizes))


def test_messages_name_the_build_and_follow_the_current_order(build):
    mod, engine = build
    name = mod.__name__
    # mmodul is converted before mprinc, args before filename
    refused(lambda: mod.gencmd("a", "b"), engine, ValueError,
            f"{name}.gencmd() 2nd argument (mmodul) can't be converted to int")
    refused(lambda: mod.cmdfile(Unprintable(), Unprintable()), engine, RuntimeError,
            f"string_from_pyobj failed in converting 1st keyword `args' of {name}.cmdfile to C string")


# ------------------------------------------------------------------ routine sets and docstrings

# The routines of this family and the releases whose builds have them.
E, F15, F16 = set(EARLIER_BUILDS.values()), {"2015", "2016", "2016a", "2016b"}, {"2016", "2016a", "2016b"}
RELEASES = {
    "closeorv": E, "addcmd": E, "gencmd": E, "commit": E, "cmd": E, "cmdfile": E, "nbobjects": E, "nodeattr": E,
    "nnodeattr": F16, "nodexyz": F15, "branchattr": E, "nlinkattr": F16, "nodemeanattr": F15, "rsvattr": E,
    "ntankattr": F16, "getid": E, "nstrattr": F15, "getselectlen": F15, "getselect": F15, "branchxylen": E,
    "branchxyzv": E, "branchxyzdv": {"2016a", "2016b"}, "extrnodes": E, "ts": E, "mslen": E, "ms": E,
    "demand_tslen": F15, "device_tslen": F15, "getcalind": E, "getvar": E, "getunit": E,
    "getdemandnodebycode": E, "nextcodedemand": F15, "savefile": E, "setbranchattrbyid": F15,
}


def listed(mod):
    """The routine names of the module docstring, in order."""
    return [line[2:].split(" = ")[-1].split("(")[0] for line in mod.__doc__.split("\n")[2:-2]]


def test_each_build_has_the_routines_of_its_release(build):
    mod, _ = build
    release = EARLIER_BUILDS[mod.__name__]
    names = listed(mod)
    for routine, releases in RELEASES.items():
        assert hasattr(mod, routine) == (release in releases) == (routine in names), routine


@pytest.mark.parametrize("name, table", [("_pytlvsim2016b", TABLE_2016B), ("_pytlvsim2014", TABLE_2014)])
def test_routines_stand_in_table_order(name, table):
    mod, _ = fresh(name)
    assert listed(mod) == [r for r in table if hasattr(mod, r)]


@pytest.mark.parametrize("line", [
    "  gencmd(mprinc,mmodul,word=,scmd='',extmode=)",
    "  istat = commit(flg=)",
    "  istat = cmdfile(filename,args='')",
    "  vec_tim,vec_val,vec_len = ts(typelt,sid,sattr,nbval,fixed_interval=)",
    "  vec_tim,vec_val,vec_len = ms(typelt,sid,sattr,nbval,fixed_interval=)",
    "  nbval = device_tslen(sid,sattr='')",
    "  val = nnodeattr(num,sattr)",
])
def test_module_docstring_lines(build, line):
    mod, _ = build
    routine = line.split(" = ")[-1].split("(")[0].strip()
    assert (line in mod.__doc__.split("\n")) == hasattr(mod, routine)


@pytest.mark.parametrize("name", ["_pytlvsim2016b", "_pytlvsim2016a", "_pytlv_th2016"])
def test_nnodeattr_names_its_result_val(name):
    mod, _ = fresh(name)
    assert mod.nnodeattr.__doc__ == (
        "val = nnodeattr(num,sattr)\n\nWrapper for ``nnodeattr``.\n\n"
        "Parameters\n----------\nnum : input int\nsattr : input string(len=-1)\n\n"
        "Returns\n-------\nval : float\n")
