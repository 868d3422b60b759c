"""Element counts, indices, attribute values and node positions."""
import numpy as np
import pytest

from checks import F32_TENTH, MOD, Unprintable, answers, f32, refused, signature_line


# ------------------------------------------------------------------ the calls

# routine, arguments, entry, args seen, lens, result (from the built-in network)
CALLS = [
    ("nbobjects", (2,), "GetNbObjects", [2], [], 4),
    ("nbobjects", (3,), "GetNbObjects", [3], [], 1),
    ("geteltindex", (1, "B2"), "GetElementIndex", [1, "B2", 0], [2], 2),
    ("nodeattr", ("N2", "Q"), "NodeValbyID", ["N2", "Q"], [2, 1], 7.5),
    ("branchattr", ("B1", "V"), "LinkValbyID", ["B1", "V"], [2, 1], 3.0),
    ("nodemeanattr", ("N3", "Z"), "MeanValbyID", ["N3", "Z"], [2, 1], 4.875),
    ("rsvattr", ("T1", "H"), "TankValbyID", ["T1", "H"], [2, 1], 62.5),
    ("nodexyz", ("N1",), "NodePosbyID", ["N1", 0.0, 0.0, 0.0, 0.0], [2],
     (2500000.123456789, 1100000.987654321, 101.5, F32_TENTH)),
]


@pytest.mark.parametrize("routine, args, entry, seen, lens, expected", CALLS,
                         ids=[f"{c[0]}-{c[1][0]}" for c in CALLS])
def test_call_reaches_engine_and_result_comes_back(sim, routine, args, entry, seen, lens, expected):
    answers(sim, routine, args, expected, (entry, seen, lens))


# routine, entry, num, symbol, attribute index, built-in value
BY_INDEX = [
    ("nnodeattr", "GetNodeAttr", 2, "Q", 2, 7.5),
    ("nlinkattr", "GetLinkAttr", 3, "Z", 3, 0.75),
    ("ntankattr", "GetTankAttr", 1, "V", 4, 50.0),
]


@pytest.mark.parametrize("routine, entry, num, symbol, k, value", BY_INDEX, ids=[b[0] for b in BY_INDEX])
def test_by_index_asks_index_then_value(sim, routine, entry, num, symbol, k, value):
    mod, engine = sim
    assert getattr(mod, routine)(num, symbol) == value
    assert engine.calls() == [
        {"entry": "GetIndexAttr", "args": [symbol], "lens": [1]},
        {"entry": entry, "args": [num, k, 0.0], "lens": []},
    ]


@pytest.mark.parametrize("routine, entry", [("nodeattr", "NodeValbyID"), ("branchattr", "LinkValbyID"),
                                            ("nodemeanattr", "MeanValbyID"), ("rsvattr", "TankValbyID")])
def test_by_id_value_is_the_entry_result_widened(sim, routine, entry):
    mod, engine = sim
    engine.set_result(entry, 0.1)
    assert getattr(mod, routine)("X", "P") == F32_TENTH


@pytest.mark.parametrize("routine, entry", [(b[0], b[1]) for b in BY_INDEX])
def test_by_index_value_is_what_the_entry_wrote(sim, routine, entry):
    mod, engine = sim
    engine.set_write(entry, 2, f32(0.1))
    engine.set_result("GetTankAttr", 99.0)  # ntankattr must not take this
    assert getattr(mod, routine)(1, "P") == F32_TENTH


@pytest.mark.parametrize("routine, entry", [(b[0], b[1]) for b in BY_INDEX])
@pytest.mark.parametrize("k", [-32768, -1, 0, 1, 32767])
def test_attribute_index_sign_decides_value_call(sim, routine, entry, k):
    mod, engine = sim
    engine.set_result("GetIndexAttr", k)
    engine.set_write(entry, 2, f32(2.5))
    engine.set_result("GetTankAttr", 99.0)
    result = getattr(mod, routine)(3, "P")
    calls = engine.calls()
    assert calls[0] == {"entry": "GetIndexAttr", "args": ["P"], "lens": [1]}
    if k <= 0:
        assert result == 0.0 and len(calls) == 1
    else:
        assert result == 2.5
        assert calls[1:] == [{"entry": entry, "args": [3, k, 0.0], "lens": []}]


@pytest.mark.parametrize("routine", [b[0] for b in BY_INDEX])
def test_by_index_unknown_symbol_gives_0(sim, routine):
    mod, engine = sim
    assert getattr(mod, routine)(1, "XX") == 0.0
    assert [c["entry"] for c in engine.calls()] == ["GetIndexAttr"]


# ------------------------------------------------------------------ nodexyz

def test_nodexyz_keeps_double_xy_and_widens_float32_zdz(sim):
    mod, engine = sim
    x, y = 2500000.123456789, -1.0000000000000002
    engine.write_f64("NodePosbyID", 1, x)
    engine.write_f64("NodePosbyID", 2, y)
    engine.write_f32("NodePosbyID", 3, 0.1)
    engine.write_f32("NodePosbyID", 4, -1e-3)
    got = mod.nodexyz("N9")
    assert got == (x, y, F32_TENTH, float(np.float32(-1e-3)))
    assert float(np.float32(x)) != x and float(np.float32(y)) != y  # need more than 24 bits
    assert all(type(v) is float for v in got)


def test_nodexyz_unknown_node_gives_zeros(sim):
    mod, engine = sim
    assert mod.nodexyz("N9") == (0.0, 0.0, 0.0, 0.0)
    assert engine.calls() == [{"entry": "NodePosbyID", "args": ["N9", 0.0, 0.0, 0.0, 0.0], "lens": [2]}]


@pytest.mark.parametrize("typelt, sid", [(2, "B1"), (1, "NX"), (7, "N1"), (2, "")])
def test_geteltindex_unknown_gives_0(sim, typelt, sid):
    mod, engine = sim
    assert mod.geteltindex(typelt, sid) == 0
    assert engine.calls() == [{"entry": "GetElementIndex", "args": [typelt, sid, 0], "lens": [len(sid)]}]


@pytest.mark.parametrize("routine, entry", [("nodeattr", "NodeValbyID"), ("rsvattr", "TankValbyID")])
def test_empty_texts_reach_engine_with_length_0(sim, routine, entry):
    mod, engine = sim
    assert getattr(mod, routine)(None, "") == 0.0
    assert engine.calls() == [{"entry": entry, "args": ["", ""], "lens": [0, 0]}]


# ------------------------------------------------------------------ conversions

@pytest.mark.parametrize(
    "routine, args, exc, message",
    [
        ("nbobjects", (None,), TypeError, f"{MOD}.nbobjects() 1st argument (typelt) can't be converted to int"),
        ("geteltindex", ("a", Unprintable()), ValueError,
         f"{MOD}.geteltindex() 1st argument (typelt) can't be converted to int"),
        ("nnodeattr", ("a", Unprintable()), ValueError,
         f"{MOD}.nnodeattr() 1st argument (num) can't be converted to int"),
        ("ntankattr", (2**31, "P"), OverflowError, f"{MOD}.ntankattr() 1st argument (num) can't be converted to int"),
        ("nodeattr", (Unprintable(), Unprintable()), RuntimeError,
         f"string_from_pyobj failed in converting 1st argument `sid' of {MOD}.nodeattr to C string"),
        ("branchattr", ("B1", Unprintable()), RuntimeError,
         f"string_from_pyobj failed in converting 2nd argument `sattr' of {MOD}.branchattr to C string"),
    ],
)
def test_first_bad_argument_in_signature_order_names_failure(sim, routine, args, exc, message):
    mod, engine = sim
    refused(lambda: getattr(mod, routine)(*args), engine, exc, message)


@pytest.mark.parametrize(
    "routine, first_line",
    [
        ("nbobjects", "nbelt = nbobjects(typelt)"),
        ("geteltindex", "num = geteltindex(typelt,sid)"),
        ("nodeattr", "val = nodeattr(sid,sattr)"),
        ("nnodeattr", "rval = nnodeattr(num,sattr)"),
        ("nodexyz", "x,y,z,dz = nodexyz(sid)"),
        ("branchattr", "val = branchattr(sid,sattr)"),
        ("nlinkattr", "val = nlinkattr(num,sattr)"),
        ("nodemeanattr", "val = nodemeanattr(sid,sattr)"),
        ("rsvattr", "val = rsvattr(sid,sattr)"),
        ("ntankattr", "val = ntankattr(num,sattr)"),
    ],
)
def test_signature_line(sim, routine, first_line):
    mod, _ = sim
    assert signature_line(mod, routine) == first_line


def test_nodexyz_docstring_reads_float_for_both_precisions(sim):
    mod, _ = sim
    assert mod.nodexyz.__doc__.endswith("Returns\n-------\nx : float\ny : float\nz : float\ndz : float\n")
