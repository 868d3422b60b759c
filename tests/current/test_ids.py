"""Identifiers, string attributes and named selections; end nodes, symmetric
nodes, distances to a branch and shear stress."""
import math

import numpy as np
import pytest

from checks import F32_TENTH, MOD, Unprintable, answers, i32, no_extent, pad, refused, signature_line

B48 = " " * 48
B18 = " " * 18


# ------------------------------------------------------------------ the calls

# routine, arguments, entry, args seen, lens, result (from the built-in network)
CALLS = [
    ("getid", (2, 3), "GetIdElem", [2, 3, B48], [48], (pad("N3", 48), 2)),
    ("strattr", (1, "B1", "MAT"), "StrAttrbyID", [1, "B1", "MAT", B48], [2, 3, 48], (pad("CAST IRON", 48), 9)),
    ("nstrattr", (3, 1, "NAME"), "StrAttrbyNum", [3, 1, "NAME", B48], [4, 48],
     (pad("HILLTOP RESERVOIR NORTH", 48), 23)),
    ("getselectlen", ("VALVES",), "SelectLen", ["VALVES", 0, 0], [6], (2, 1)),
    ("extrnodes", (3,), "cGetLinkNodes", [3, 0, 0], [], (3, 4)),
    ("symmetric_node", ("N2",), "GetSymmetricNodeID", ["N2", B18], [2, 18], (pad("N3", 18), 2)),
    # the speed reaches the engine without its sign, and no length follows sid
    ("shearstr", ("B1", -2.5), "cShearStr", ["B1", 2.5, 0.0, 0.0], [], (12.5, 10.0)),
]


@pytest.mark.parametrize("routine, args, entry, seen, lens, expected", CALLS, ids=[c[0] for c in CALLS])
def test_call_reaches_engine_and_result_comes_back(sim, routine, args, entry, seen, lens, expected):
    answers(sim, routine, args, expected, (entry, seen, lens))


@pytest.mark.parametrize("routine, args, width", [
    ("getid", (2, 9), 48),
    ("strattr", (1, "B9", "MAT"), 48),
    ("nstrattr", (1, 2, "ZONE"), 48),
    ("symmetric_node", ("B1",), 18),
])
def test_nothing_known_gives_blank_field_and_0(sim, routine, args, width):
    mod, _ = sim
    assert getattr(mod, routine)(*args) == (" " * width, 0)


# ------------------------------------------------------------------ getid, strattr, nstrattr

@pytest.mark.parametrize("result, written, expected", [
    (0, b"GHOST", (B48, 0)),                    # a 0 result erases what the entry wrote
    (7, b"PUMP_01", (pad("PUMP_01", 48), 7)),
    (12, b"PUMP_01", (pad("PUMP_01", 48), 12)),  # the length is the entry's, not counted
    (-2, b"XY", (pad("XY", 48), -2)),
    (5, b"", (B48, 5)),
])
def test_getid_result_and_field(sim, result, written, expected):
    mod, engine = sim
    engine.set_result("GetIdElem", result)
    engine.set_write("GetIdElem", 2, written)
    assert mod.getid(1, 1) == expected


@pytest.mark.parametrize("routine, args, entry", [
    ("strattr", (1, "B1", "MAT"), "StrAttrbyID"),
    ("nstrattr", (1, 1, "MAT"), "StrAttrbyNum"),
])
def test_string_attribute_field_kept_as_written_even_with_result_0(sim, routine, args, entry):
    mod, engine = sim
    engine.set_result(entry, 0)
    engine.set_write(entry, 3, b"LEFT")
    assert getattr(mod, routine)(*args) == (pad("LEFT", 48), 0)


def test_strattr_none_texts_reach_engine_empty(sim):
    mod, engine = sim
    assert mod.strattr(1, None, None) == (B48, 0)
    assert engine.calls() == [{"entry": "StrAttrbyID", "args": [1, "", "", B48], "lens": [0, 0, 48]}]


# ------------------------------------------------------------------ selections

@pytest.mark.parametrize("status, nbelt, typelt, expected", [
    (0, i32(12), i32(2), (12, 2)),
    (5, i32(12), i32(2), (0, 2)),   # a failed look-up keeps only the type code
    (-1, i32(12), b"", (0, 0)),
    (5, b"", b"", (0, 0)),
])
def test_getselectlen_status_decides_count(sim, status, nbelt, typelt, expected):
    mod, engine = sim
    engine.set_result("SelectLen", status)
    engine.set_write("SelectLen", 1, nbelt)
    engine.set_write("SelectLen", 2, typelt)
    assert mod.getselectlen("HIGH") == expected


def test_getselect_returns_whole_array_unwritten_entries_0(sim):
    mod, engine = sim
    assert mod.getselectlen("HIGH") == (3, 2)
    sel = mod.getselect(5)
    assert sel.dtype == np.int32 and sel.tolist() == [1, 3, 4, 0, 0]
    assert engine.calls("Selection") == [{"entry": "Selection", "args": [5, [0, 0, 0, 0, 0]], "lens": []}]


@pytest.mark.parametrize("nbelt", [0, -3])
def test_getselect_refuses_empty_size_without_calling_engine(sim, nbelt):
    mod, engine = sim
    refused(lambda: mod.getselect(nbelt), engine, ValueError, no_extent(nbelt))


# ------------------------------------------------------------------ symmetric_node

@pytest.mark.parametrize("written, expected", [
    (b"ABC" + b" " * 15, (pad("ABC", 18), 3)),
    (b"", (B18, 0)),
    (b"ABC\0" + b" " * 14, ("ABC", 4)),  # the NUL ends the text but counts in the length
    (b"\0", ("", 1)),
    (b"A B", (pad("A B", 18), 3)),
    (b"X" * 18, ("X" * 18, 18)),
])
def test_symmetric_node_length_measured_over_whole_field(sim, written, expected):
    mod, engine = sim
    engine.set_write("GetSymmetricNodeID", 1, written)
    assert mod.symmetric_node("N1") == expected


# ------------------------------------------------------------------ distlink

def test_distlink_call_and_builtin_distances(sim):
    mod, engine = sim
    x, y = 2500000.123456789, 1100000.987654321  # node N1, the start of B1
    d, s1, s2 = mod.distlink("B1", x, y)
    assert (d, s1) == (0.0, 0.0) and s2 == pytest.approx(111.6995838)
    assert engine.calls() == [{"entry": "GetDistLink", "args": ["B1", x, y, 0.0, 0.0, 0.0, 0], "lens": [2]}]


@pytest.mark.parametrize("ierr, expected", [
    (i32(0), (0.1, 2.5, 1e300)),
    (b"", (0.1, 2.5, 1e300)),       # a flag left unwritten is no error
    (i32(1), (-1.0, -1.0, -1.0)),
    (i32(-7), (-1.0, -1.0, -1.0)),
])
def test_distlink_error_flag_replaces_written_values(sim, ierr, expected):
    mod, engine = sim
    engine.write_f64("GetDistLink", 3, 0.1)
    engine.write_f64("GetDistLink", 4, 2.5)
    engine.write_f64("GetDistLink", 5, 1e300)
    engine.set_write("GetDistLink", 6, ierr)
    assert mod.distlink("B9", 1.0, 2.0) == expected


def test_distlink_unknown_branch_gives_sentinels(sim):
    mod, _ = sim
    assert mod.distlink("B9", 1.0, 2.0) == (-1.0, -1.0, -1.0)


# ------------------------------------------------------------------ shearstr

@pytest.mark.parametrize("v, seen", [(-2.5, 2.5), (2.5, 2.5), (-0.1, 0.1), (-0.0, 0.0), (0.0, 0.0)])
def test_shearstr_hands_engine_the_speed_without_sign(sim, v, seen):
    mod, engine = sim
    mod.shearstr("B2", v)
    got = engine.calls("cShearStr")[0]["args"][1]  # logged to float32 precision
    assert np.float32(got) == np.float32(seen) and math.copysign(1.0, got) == 1.0


def test_shearstr_negative_speed_answers_as_positive(sim):
    mod, _ = sim
    assert mod.shearstr("B3", -1.5) == mod.shearstr("B3", 1.5) == (2.25, 3.0)


@pytest.mark.parametrize("sid, seen", [("A B", "A B"), ("A\0B", "A  "), ("", "")])
def test_shearstr_identifier_read_up_to_its_nul(sim, sid, seen):
    mod, engine = sim
    assert mod.shearstr(sid, 1.0) == (0.0, 0.0)
    assert engine.calls() == [{"entry": "cShearStr", "args": [seen, 1.0, 0.0, 0.0], "lens": []}]


def test_shearstr_results_are_float32_widened(sim):
    mod, engine = sim
    engine.write_f32("cShearStr", 2, 0.1)
    engine.write_f32("cShearStr", 3, -1e-3)
    assert mod.shearstr("B9", 1.0) == (F32_TENTH, float(np.float32(-1e-3)))


# ------------------------------------------------------------------ extrnodes

def test_extrnodes_unwritten_nodes_are_0(sim):
    mod, engine = sim
    assert mod.extrnodes(9) == (0, 0)
    engine.write_i32("cGetLinkNodes", 1, -5)
    engine.write_i32("cGetLinkNodes", 2, 2**31 - 1)
    assert mod.extrnodes(1) == (-5, 2**31 - 1)


# ------------------------------------------------------------------ conversions

@pytest.mark.parametrize("routine, args, exc, message", [
    # getid: num, then typelt
    ("getid", ("a", "b"), ValueError, f"{MOD}.getid() 2nd argument (num) can't be converted to int"),
    ("getid", ("a", 1), ValueError, f"{MOD}.getid() 1st argument (typelt) can't be converted to int"),
    # strattr: sid, sattr, then typelt
    ("strattr", ("a", Unprintable(), Unprintable()), RuntimeError,
     f"string_from_pyobj failed in converting 2nd argument `sid' of {MOD}.strattr to C string"),
    ("strattr", ("a", "B1", Unprintable()), RuntimeError,
     f"string_from_pyobj failed in converting 3rd argument `sattr' of {MOD}.strattr to C string"),
    ("strattr", ("a", "B1", "MAT"), ValueError, f"{MOD}.strattr() 1st argument (typelt) can't be converted to int"),
    # nstrattr: num, sattr, then typelt
    ("nstrattr", ("a", "b", Unprintable()), ValueError,
     f"{MOD}.nstrattr() 2nd argument (num) can't be converted to int"),
    ("nstrattr", ("a", 1, Unprintable()), RuntimeError,
     f"string_from_pyobj failed in converting 3rd argument `sattr' of {MOD}.nstrattr to C string"),
    ("getselectlen", (Unprintable(),), RuntimeError,
     f"string_from_pyobj failed in converting 1st argument `sname' of {MOD}.getselectlen to C string"),
    ("getselect", (None,), TypeError, f"{MOD}.getselect() 1st argument (nbelt) can't be converted to int"),
    ("extrnodes", ("x",), ValueError, f"{MOD}.extrnodes() 1st argument (iarc) can't be converted to int"),
    ("symmetric_node", (Unprintable(),), RuntimeError,
     f"string_from_pyobj failed in converting 1st argument `sid' of {MOD}.symmetric_node to C string"),
    # distlink: yp, sid, then xp
    ("distlink", (Unprintable(), "x", "y"), ValueError,
     f"{MOD}.distlink() 3rd argument (yp) can't be converted to double"),
    ("distlink", (Unprintable(), "x", 1.0), RuntimeError,
     f"string_from_pyobj failed in converting 1st argument `sid' of {MOD}.distlink to C string"),
    ("distlink", ("B1", None, 1.0), TypeError, f"{MOD}.distlink() 2nd argument (xp) can't be converted to double"),
    # shearstr: sid, then v
    ("shearstr", (Unprintable(), "v"), RuntimeError,
     f"string_from_pyobj failed in converting 1st argument `sid' of {MOD}.shearstr to C string"),
    ("shearstr", ("B1", "v"), ValueError, f"{MOD}.shearstr() 2nd argument (v) can't be converted to float"),
])
def test_first_bad_argument_in_conversion_order_names_failure(sim, routine, args, exc, message):
    mod, engine = sim
    refused(lambda: getattr(mod, routine)(*args), engine, exc, message)


# ------------------------------------------------------------------ docstrings

@pytest.mark.parametrize("routine, first_line", [
    ("getid", "sid,id_len = getid(typelt,num)"),
    ("strattr", "str,length = strattr(typelt,sid,sattr)"),
    ("nstrattr", "str,length = nstrattr(typelt,num,sattr)"),
    ("getselectlen", "nbelt,typelt = getselectlen(sname)"),
    ("getselect", "selbuf = getselect(nbelt)"),
    ("extrnodes", "ni,nf = extrnodes(iarc)"),
    ("symmetric_node", "sids,lnid = symmetric_node(sid)"),
    ("distlink", "d,s1,s2 = distlink(sid,xp,yp)"),
    ("shearstr", "s,ds = shearstr(sid,v)"),
])
def test_signature_line(sim, routine, first_line):
    mod, _ = sim
    assert signature_line(mod, routine) == first_line


def test_getid_docstring(sim):
    mod, _ = sim
    assert mod.getid.__doc__ == (
        "sid,id_len = getid(typelt,num)\n\nWrapper for ``getid``.\n\n"
        "Parameters\n----------\ntypelt : input int\nnum : input int\n\n"
        "Returns\n-------\nsid : string(len=48)\nid_len : int\n")


def test_getselect_docstring_names_its_bound(sim):
    mod, _ = sim
    assert mod.getselect.__doc__.endswith(
        "nbelt : input int\n\nReturns\n-------\nselbuf : rank-1 array('i') with bounds (nbelt)\n")


# The family's lines in table order: identifiers and branch geometry between
# ntankattr and simulh, the queries later on their own.
FAMILY_LINES = [
    "  sid,id_len = getid(typelt,num)",
    "  str,length = strattr(typelt,sid,sattr)",
    "  str,length = nstrattr(typelt,num,sattr)",
    "  nbelt,typelt = getselectlen(sname)",
    "  selbuf = getselect(nbelt)",
    "  nbval = branchxylen(sid)",
    "  xb,yb,zb,vb,nbpts = branchxyzv(sid,attr,nbval)",
    "  xmin,xmax,ymin,ymax,iret = bbox(sid)",
    "  xb,yb,zb,vb,nbpts = branchxyzdv(sid,attr,nbval)",
    "  ni,nf = extrnodes(iarc)",
    "  sids,lnid = symmetric_node(sid)",
    "  d,s1,s2 = distlink(sid,xp,yp)",
    "  s,ds = shearstr(sid,v)",
]


def test_module_docstring_lines_in_table_order(sim):
    mod, _ = sim
    lines = mod.__doc__.split("\n")
    assert [line for line in lines if line in FAMILY_LINES] == FAMILY_LINES
    assert lines[lines.index("  val = ntankattr(num,sattr)") + 1] == FAMILY_LINES[0]
    assert lines[lines.index(FAMILY_LINES[8]) + 1] == "  istat = simulh()"
