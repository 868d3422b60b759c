"""Demand codes, tables and simulation facts, water-quality vectors: what
reaches the engine, what comes back, the version gates and the cursor pairs."""
import numpy as np
import pytest

from checks import (ENGINE_DATE, MOD, Undecidable, Unprintable, answers, logged, no_extent, pad, parser_message,
                    refused, signature_line)
from standin import load

OPEN = ENGINE_DATE  # every gate open
DEMAND_GATE = 20140617
DATE_GATE = 20140816
B18 = " " * 18
B26 = " " * 26


# ------------------------------------------------------------------ the calls

# routine, arguments, entry, args seen, lens, result (from the built-in network)
CALLS = [
    ("getdemandnodebycode", ("N1", "IND"), "CSNodebyID", ["N1", "IND", 0.0], [2, 3], (4.25, 0)),
    # a status as it comes, and a demand the engine left unwritten
    ("getdemandnodebycode", ("N4", "DOM"), "CSNodebyID", ["N4", "DOM", 0.0], [2, 3], (0.0, 2)),
    ("getdemandnodebycode", (None, None), "CSNodebyID", ["", "", 0.0], [0, 0], (0.0, 1)),
    # the adapter's -1 is in place before the engine is called
    ("getcodedemandinit", ("N1",), "GetNbCsmPair", ["N1", -1, 0], [2], (3, 18)),
    ("getcodedemandinit", ("N9",), "GetNbCsmPair", ["N9", -1, 0], [2], (-1, 0)),
    ("getcodescount", (True,), "GetUsedCodes", [1, 0], [], 2),
    ("getcodescount", ([],), "GetUsedCodes", [0, 0], [], 3),
    ("getcodescount", ("no",), "GetUsedCodes", [1, 0], [], 2),
    # the width by address ahead of the field, and no hidden length
    ("refdate", (), "cGetDateref", [26, B26], [], (pad("2021-03-15 00:00:00", 26), 19)),
    ("hstepcount", (), "GetNbTimeSteps", [], [], 48),
    ("tablecount", ("PUMPS", 1), "GetNbTableEntry", ["PUMPS", 1, 0], [5], 2),
    ("tablecount", ("PUMPS", 2.9), "GetNbTableEntry", ["PUMPS", 2, 0], [5], 0),
    ("unstablecount", (), "GetNbSimErrDevice", [0], [], 0),
    ("wqcompmaxcount", (), "GetNBMaxWQcomp", [], [], 3),
    ("wqdatainit", ("N1",), "GetWQDataInit", ["N1", 0], [2], 2),
    ("wqdatainit", ("N9",), "GetWQDataInit", ["N9", 0], [2], 0),
]


@pytest.mark.parametrize("routine, args, entry, seen, lens, expected", CALLS,
                         ids=[f"{c[0]}-{c[1][0] if c[1] else ''}" for c in CALLS])
def test_call_reaches_engine_and_result_comes_back(opened, routine, args, entry, seen, lens, expected):
    answers(opened, routine, args, expected, (entry, seen, lens))


# ------------------------------------------------------------------ cursors

# opening routine and arguments, its result, next routine, next entry, the
# places the next entry sees on every call, what each next call returns
# (the last one past the end, where the engine writes nothing)
WALKS = [
    pytest.param(("getcodedemandinit", "N1"), (3, 18), "nextcodedemand", "GetNextCsmPair", [B18, 0.0, 0],
                 [(pad("DOM"), 2.5, 3), (pad("IND"), 4.25, 3), ("FIRE_HYDRANTS_RES1", 0.5, 18), (B18, 0.0, 0)],
                 id="demand-pairs"),
    pytest.param(("getcodescount", False), 3, "nextcodecsmnodecount", "GetNextCodeCSMNodeCount", [B18, 0.0, 0, 0],
                 [(pad("DOM"), 12.5, 3, 3), (pad("IND"), 4.25, 1, 3), ("FIRE_HYDRANTS_RES ", 0.0, 0, 17),
                  (B18, 0.0, 0, 0)], id="codes"),
    pytest.param(("tablecount", "PUMPS", 1), 2, "nexttableentry", "GetNextTableEntry", [B18, 0, 0],
                 [(pad("PU1"), 3, 3), (pad("PU2"), 1, 3), (B18, 0, 0)], id="table"),
    pytest.param(("unstablecount",), 2, "nextunstableentry", "GetNextSimErrDevice", [B18, 0, 0],
                 [(pad("B2"), 1, 2), (pad("N3"), 2, 2), (B18, 0, 0)], id="unstable"),
]


@pytest.mark.parametrize("opening, count, routine, entry, on_entry, expected", WALKS)
def test_cursor_walk(opened, opening, count, routine, entry, on_entry, expected):
    mod, engine = opened
    mod.simulh()  # the stand-in lists unstable elements once a run has happened
    assert getattr(mod, opening[0])(*opening[1:]) == count
    assert [getattr(mod, routine)() for _ in expected] == expected
    assert engine.calls(entry) == [logged(entry, on_entry, [18])] * len(expected)


NEXT_ROUTINES = [
    # routine, entry, position of the length the engine writes
    ("nextcodedemand", "GetNextCsmPair", 2),
    ("nextcodecsmnodecount", "GetNextCodeCSMNodeCount", 3),
    ("nexttableentry", "GetNextTableEntry", 2),
    ("nextunstableentry", "GetNextSimErrDevice", 2),
]


@pytest.mark.parametrize(
    "field, length, text",
    [
        (b"ABCDEFGHIJKLMNOPQR", 5, "ABCDEFGHIJKLMNOPQR"),  # no NUL: all 18, length as written
        (b"AB\0CDEF", 6, "AB"),
        (b"\0", 0, ""),
    ],
    ids=["no-nul", "early-nul", "nul-first"],
)
@pytest.mark.parametrize("routine, entry, len_pos", NEXT_ROUTINES, ids=[n[0] for n in NEXT_ROUTINES])
def test_identifier_field_is_cut_at_first_nul_only(opened, routine, entry, len_pos, field, length, text):
    mod, engine = opened
    engine.set_write(entry, 0, field)
    engine.write_i32(entry, len_pos, length)
    result = getattr(mod, routine)()
    assert result[0] == text and result[-1] == length


NO_ARGUMENTS = ["nextcodedemand", "nextcodecsmnodecount", "refdate", "hstepcount", "nexttableentry",
                "unstablecount", "nextunstableentry", "wqcompmaxcount"]


@pytest.mark.parametrize("routine", NO_ARGUMENTS)
def test_routines_without_arguments_refuse_any(opened, routine):
    mod, engine = opened
    for args, kwargs in [((0,), {}), ((), {"x": 0})]:
        refused(lambda: getattr(mod, routine)(*args, **kwargs), engine, TypeError,
                parser_message(f"{MOD}.{routine}", "", args, kwargs))


# ------------------------------------------------------------------ gates

# routine, arguments, entry, gate date, fallback, result at the gate; the
# next entry is given all its outputs so that no cursor is needed
GATED = [
    ("getdemandnodebycode", ("N1", "DOM"), "CSNodebyID", DEMAND_GATE, (0.0, 3), (2.5, 0)),
    ("getcodedemandinit", ("N1",), "GetNbCsmPair", DEMAND_GATE, (-1, 0), (3, 18)),
    ("nextcodedemand", (), "GetNextCsmPair", DEMAND_GATE, (B18, 0.0, 0), (pad("RES"), 1.5, 3)),
    ("refdate", (), "cGetDateref", DATE_GATE, (B26, 0), (pad("2021-03-15 00:00:00", 26), 19)),
]


def give_next_pair(engine):
    engine.set_write("GetNextCsmPair", 0, b"RES")
    engine.write_f32("GetNextCsmPair", 1, 1.5)
    engine.write_i32("GetNextCsmPair", 2, 3)


@pytest.mark.parametrize("below", ["never-opened", "day-before", "negative"])
@pytest.mark.parametrize("routine, args, entry, date, fallback, _", GATED, ids=[g[0] for g in GATED])
def test_below_gate_gives_fallback_without_engine(sim, routine, args, entry, date, fallback, _, below):
    mod, engine = sim
    give_next_pair(engine)
    mod.pytlvsim.vers_tlvdll = {"never-opened": 0, "day-before": date - 1, "negative": -date}[below]
    assert getattr(mod, routine)(*args) == fallback
    assert engine.calls() == []


@pytest.mark.parametrize("routine, args, entry, date, _, expected", GATED, ids=[g[0] for g in GATED])
def test_at_gate_date_engine_is_called(sim, routine, args, entry, date, _, expected):
    mod, engine = sim
    give_next_pair(engine)
    mod.pytlvsim.vers_tlvdll = date
    assert getattr(mod, routine)(*args) == expected
    assert [c["entry"] for c in engine.calls()] == [entry]


def test_gates_follow_the_raw_date_of_the_last_open(sim):
    mod, engine = sim
    # below the open routine's minimum date: a failed status, but the raw
    # date is what the gates compare
    engine.set_result("VBOpenOrvana", DATE_GATE)
    assert mod.iniorv() == -DATE_GATE
    assert mod.refdate()[1] == 19
    engine.set_result("VBOpenOrvana", DATE_GATE - 1)
    mod.iniorv()
    assert mod.refdate() == (B26, 0) and mod.getdemandnodebycode("N1", "DOM") == (2.5, 0)
    assert [c["entry"] for c in engine.calls()] == ["VBOpenOrvana", "cGetDateref", "VBOpenOrvana", "CSNodebyID"]


# ------------------------------------------------------------------ refdate

@pytest.mark.parametrize(
    "field, length, expected",
    [
        # no date: whatever the engine left in the field is dropped
        (b"2021-03-15", 0, (B26, 0)),
        (b"15/03/2021\0XYZ", 10, ("15/03/2021", 10)),
        (b"ABCDEFGHIJKLMNOPQRSTUVWXYZ", 99, ("ABCDEFGHIJKLMNOPQRSTUVWXYZ", 99)),
        (b"BAD", -1, (pad("BAD", 26), -1)),
    ],
    ids=["zero-length", "nul", "full-width", "negative"],
)
def test_refdate_field_and_length(opened, field, length, expected):
    mod, engine = opened
    engine.set_write("cGetDateref", 1, field)
    engine.set_result("cGetDateref", length)
    assert mod.refdate() == expected


# ------------------------------------------------------------------ water quality

def test_wqdata_walk_arrays_whole_at_asked_size(opened):
    mod, engine = opened
    assert mod.wqdatainit("N1") == 2
    iret, nvec, tvec, cvec, *rest = mod.wqdata(3)
    # the engine's 4 points do not fit: 3 delivered, nvec as the engine said
    assert (iret, nvec, rest) == (0, 4, [pad("N1"), pad("CL2"), "C ", 2, 3])
    assert tvec.dtype == np.float32 and tvec.tolist() == [0.0, 0.5, 1.0]
    assert cvec.tolist() == np.float32([0.5, 0.45, 0.4]).tolist()
    iret, nvec, tvec, cvec, *rest = mod.wqdata(5)
    assert (iret, nvec, rest) == (0, 3, [pad("N1"), pad("AGE"), "A ", 2, 3])
    assert tvec.tolist() == [0.0, 0.5, 1.0, 0.0, 0.0]
    assert cvec.tolist() == np.float32([2.0, 1.8, 1.6, 0.0, 0.0]).tolist()
    past = mod.wqdata(1)
    assert past[:2] == (1, 0) and past[4:] == (B18, B18, "  ", 0, 0)
    assert engine.calls("GetWQData")[0] == {
        "entry": "GetWQData", "args": [3, 0, [0.0] * 3, [0.0] * 3, B18, B18, "  ", 0, 0], "lens": [18, 18, 2]}


@pytest.mark.parametrize(
    "writes, expected",
    [
        ({4: b"NODE_WITH_18_CHARS", 5: b"C\0L2", 6: b"P\0"}, ("NODE_WITH_18_CHARS", "C", "P")),
        ({4: b"", 5: b"\0", 6: b"CLX"}, (B18, "", "CL")),
    ],
    ids=["full-and-nul", "untouched-empty-and-cut-to-width"],
)
def test_wqdata_fields(opened, writes, expected):
    mod, engine = opened
    for pos, data in writes.items():
        engine.set_write("GetWQData", pos, data)
    assert mod.wqdata(2)[4:7] == expected


@pytest.mark.parametrize("nvecx", [0, -1])
def test_wqdata_without_room_is_refused(opened, nvecx):
    mod, engine = opened
    refused(lambda: mod.wqdata(nvecx), engine, ValueError, no_extent(nvecx))


@pytest.mark.parametrize("status, expected", [(-1, 0), (-(2**31), 0), (0, 7), (5, 7)])
def test_wqdatainit_negative_status_gives_no_vectors(opened, status, expected):
    mod, engine = opened
    engine.set_result("GetWQDataInit", status)
    engine.write_i32("GetWQDataInit", 1, 7)
    assert mod.wqdatainit("N1") == expected


# ------------------------------------------------------------------ conversions

# engine date, routine, arguments, exception, message; below a gate the
# conversions still run first
@pytest.mark.parametrize(
    "vers, routine, args, exc, message",
    [
        (0, "getdemandnodebycode", (Unprintable(), Unprintable()), RuntimeError,
         f"string_from_pyobj failed in converting 2nd argument `scode' of {MOD}.getdemandnodebycode to C string"),
        (OPEN, "getdemandnodebycode", (Unprintable(), "DOM"), RuntimeError,
         f"string_from_pyobj failed in converting 1st argument `sid' of {MOD}.getdemandnodebycode to C string"),
        (OPEN, "tablecount", (Unprintable(), "x"), ValueError,
         f"{MOD}.tablecount() 2nd argument (ityp) can't be converted to int"),
        (OPEN, "tablecount", (Unprintable(), 1), RuntimeError,
         f"string_from_pyobj failed in converting 1st argument `table' of {MOD}.tablecount to C string"),
        (OPEN, "wqdatainit", (Unprintable(),), RuntimeError,
         f"string_from_pyobj failed in converting 1st argument `snode' of {MOD}.wqdatainit to C string"),
        (OPEN, "wqdata", (None,), TypeError, f"{MOD}.wqdata() 1st argument (nvecx) can't be converted to int"),
        (OPEN, "wqdata", (2**31,), OverflowError, f"{MOD}.wqdata() 1st argument (nvecx) can't be converted to int"),
        (OPEN, "getcodescount", (Undecidable(),), ZeroDivisionError, "no truth"),
        (0, "getcodedemandinit", (Unprintable(),), RuntimeError,
         f"string_from_pyobj failed in converting 1st argument `sid' of {MOD}.getcodedemandinit to C string"),
        (DEMAND_GATE - 1, "getcodedemandinit", (Unprintable(),), RuntimeError,
         f"string_from_pyobj failed in converting 1st argument `sid' of {MOD}.getcodedemandinit to C string"),
    ],
    ids=["scode-first-below-gate", "sid", "ityp-first", "table", "snode", "nvecx", "nvecx-range", "used_only",
         "sid-never-opened", "sid-day-before"],
)
def test_bad_argument_stops_before_engine(sim, vers, routine, args, exc, message):
    mod, engine = sim
    mod.pytlvsim.vers_tlvdll = vers
    refused(lambda: getattr(mod, routine)(*args), engine, exc, message)


# ------------------------------------------------------------------ docstrings and builds

SIGNATURES = [
    "csm,istat = getdemandnodebycode(sid,scode)",
    "nb,szcod = getcodedemandinit(sid)",
    "scode,csm,length = nextcodedemand()",
    "sdate,s_len = refdate()",
    "nbc = getcodescount(used_only)",
    "code,demand,nodecount,lncode = nextcodecsmnodecount()",
    "nbhs = hstepcount()",
    "nbc = tablecount(table,ityp)",
    "item,ncount,lnitem = nexttableentry()",
    "nbelt = unstablecount()",
    "item,typelt,lnitem = nextunstableentry()",
    "nval = wqcompmaxcount()",
    "nvec = wqdatainit(snode)",
    "iret,nvec,tvec,cvec,snode,scode,attr,lnod,lcod = wqdata(nvecx)",
]
NAMES = [s.split(" = ")[-1].split("(")[0] for s in SIGNATURES]


def test_signatures_in_table_order(sim):
    mod, _ = sim
    lines = [line[2:] for line in mod.__doc__.split("\n") if line[2:].split(" = ")[-1].split("(")[0] in NAMES]
    assert lines == SIGNATURES
    assert [signature_line(mod, n) for n in NAMES] == SIGNATURES


def test_docstrings(sim):
    mod, _ = sim
    assert mod.getdemandnodebycode.__doc__ == (
        "csm,istat = getdemandnodebycode(sid,scode)\n\nWrapper for ``getdemandnodebycode``.\n\n"
        "Parameters\n----------\nsid : input string(len=-1)\nscode : input string(len=-1)\n\n"
        "Returns\n-------\ncsm : float\nistat : int\n")
    assert mod.wqdata.__doc__ == (
        "iret,nvec,tvec,cvec,snode,scode,attr,lnod,lcod = wqdata(nvecx)\n\nWrapper for ``wqdata``.\n\n"
        "Parameters\n----------\nnvecx : input int\n\n"
        "Returns\n-------\niret : int\nnvec : int\n"
        "tvec : rank-1 array('f') with bounds (nvecx)\ncvec : rank-1 array('f') with bounds (nvecx)\n"
        "snode : string(len=18)\nscode : string(len=18)\nattr : string(len=2)\nlnod : int\nlcod : int\n")
    assert mod.refdate.__doc__.endswith("Returns\n-------\nsdate : string(len=26)\ns_len : int\n")


WATER_QUALITY = {"wqcompmaxcount", "wqdatainit", "wqdata"}


@pytest.mark.parametrize(
    "module, has",
    [
        ("_pytlvsim2017", set()),
        ("_pytlv_th2018", set()),
        ("_pytlvsim2018b", {"wqcompmaxcount"}),
        ("_pytlvsim2020", WATER_QUALITY),
        ("_pytlv_th", WATER_QUALITY),
    ],
)
def test_builds_have_their_routines(module, has):
    mod, _ = load(module)
    present = {n for n in NAMES if hasattr(mod, n)}
    assert present == set(NAMES) - (WATER_QUALITY - has)
    listed = {line[2:].split(" = ")[-1].split("(")[0] for line in mod.__doc__.split("\n")}
    assert listed & set(NAMES) == present
