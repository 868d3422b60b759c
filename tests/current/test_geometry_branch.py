"""Branch polylines: point counts, points with attribute values, bounding
boxes."""
import importlib
import struct

import numpy as np
import pytest

from checks import MOD, Unprintable, has_routine, i32, no_extent, refused

N1 = (2500000.123456789, 1100000.987654321, 101.5)
N2 = (2500100.25, 1100050.5, 99.25)
FETCH = [("branchxyzv", "LinkXYZV"), ("branchxyzdv", "LinkXYZDV")]


# ------------------------------------------------------------------ branchxylen

@pytest.mark.parametrize("sid, index, nbval", [("B1", 1, 2), ("B3", 3, 7)])
def test_branchxylen_counts_end_points_and_bends(sim, sid, index, nbval):
    mod, engine = sim
    assert mod.branchxylen(sid) == nbval
    assert engine.calls() == [
        {"entry": "GetElementIndex", "args": [1, sid, 0], "lens": [2]},
        {"entry": "GetNbCoudes", "args": [index], "lens": []},
    ]


# Only the 16-bit bend count counts, read with its sign.
@pytest.mark.parametrize("bends, nbval", [(0, 2), (5, 7), (65535, 1), (65537, 3), (-3, -1), (32767, 32769)])
def test_branchxylen_bend_count_is_signed_16_bit(sim, bends, nbval):
    mod, engine = sim
    engine.set_result("GetNbCoudes", bends)
    assert mod.branchxylen("B2") == nbval


@pytest.mark.parametrize("sid, index", [("B9", None), ("B1", i32(0)), ("B1", i32(-4)), ("B1", b"")],
                         ids=["unknown", "zero", "negative", "unwritten"])
def test_branchxylen_without_index_gives_0_and_asks_no_bends(sim, sid, index):
    mod, engine = sim
    if index is not None:
        engine.set_write("GetElementIndex", 2, index)
    assert mod.branchxylen(sid) == 0
    assert [c["entry"] for c in engine.calls()] == ["GetElementIndex"]


# ------------------------------------------------------------------ branchxyzv, branchxyzdv

@pytest.mark.parametrize("routine, entry, values", [("branchxyzv", "LinkXYZV", [3.0, 3.0]),
                                                    ("branchxyzdv", "LinkXYZDV", [0.0, 3.0])])
def test_fetch_call_and_points(sim, routine, entry, values):
    mod, engine = sim
    xb, yb, zb, vb, nbpts = getattr(mod, routine)("B1", "V", 2)
    assert [a.dtype for a in (xb, yb, zb, vb)] == [np.float64, np.float64, np.float32, np.float32]
    assert xb.tolist() == [N1[0], N2[0]] and yb.tolist() == [N1[1], N2[1]]
    assert zb.tolist() == [N1[2], N2[2]] and vb.tolist() == values and nbpts == 2
    zeros = [0.0, 0.0]
    assert engine.calls() == [{"entry": entry, "args": ["B1", "V", 2, zeros, zeros, zeros, zeros], "lens": [2, 1]}]


@pytest.mark.parametrize("routine", [f[0] for f in FETCH])
def test_fetch_returns_all_nbval_entries_whatever_nbpts(sim, routine):
    mod, _ = sim
    xb, yb, zb, vb, nbpts = getattr(mod, routine)("B2", "V", 10)  # a branch of 4 points
    assert nbpts == 4
    for a in (xb, yb, zb, vb):
        assert a.shape == (10,) and a[4:].tolist() == [0.0] * 6
    assert np.all(xb[:4] > 0) and np.all(zb[:4] > 0)


@pytest.mark.parametrize("routine, entry", FETCH)
def test_fetch_hands_and_returns_arrays_x_y_z_v(sim, routine, entry):
    mod, engine = sim
    engine.set_write(entry, 3, struct.pack("<2d", 1.5, 0.1))
    engine.set_write(entry, 4, struct.pack("<d", 2.5))
    engine.set_write(entry, 5, struct.pack("<2f", 3.5, 0.1))
    engine.set_write(entry, 6, struct.pack("<3f", 4.5, 5.5, 6.5))
    engine.set_result(entry, 99)
    xb, yb, zb, vb, nbpts = getattr(mod, routine)("B9", "Q", 3)
    assert xb.tolist() == [1.5, 0.1, 0.0]
    assert yb.tolist() == [2.5, 0.0, 0.0]
    assert zb.tolist() == [3.5, float(np.float32(0.1)), 0.0]
    assert vb.tolist() == [4.5, 5.5, 6.5]
    assert nbpts == 99


@pytest.mark.parametrize("routine", [f[0] for f in FETCH])
@pytest.mark.parametrize("nbval", [0, -1])
def test_fetch_refuses_empty_size_without_calling_engine(sim, routine, nbval):
    mod, engine = sim
    refused(lambda: getattr(mod, routine)("B1", "V", nbval), engine, ValueError, no_extent(nbval))


# attr, then nbval, then sid, and only then the arrays
@pytest.mark.parametrize("routine", [f[0] for f in FETCH])
@pytest.mark.parametrize("args, exc, message", [
    ((Unprintable(), Unprintable(), "x"), RuntimeError,
     "string_from_pyobj failed in converting 2nd argument `attr' of {mod}.{routine} to C string"),
    ((Unprintable(), "V", "x"), ValueError, "{mod}.{routine}() 3rd argument (nbval) can't be converted to int"),
    ((Unprintable(), "V", 0), RuntimeError,
     "string_from_pyobj failed in converting 1st argument `sid' of {mod}.{routine} to C string"),
])
def test_fetch_conversion_order(sim, routine, args, exc, message):
    mod, engine = sim
    refused(lambda: getattr(mod, routine)(*args), engine, exc, message.format(mod=MOD, routine=routine))


def test_branchxyzv_docstring(sim):
    mod, _ = sim
    assert mod.branchxyzv.__doc__ == (
        "xb,yb,zb,vb,nbpts = branchxyzv(sid,attr,nbval)\n\nWrapper for ``branchxyzv``.\n\n"
        "Parameters\n----------\nsid : input string(len=-1)\nattr : input string(len=-1)\nnbval : input int\n\n"
        "Returns\n-------\nxb : rank-1 array('d') with bounds (nbval)\nyb : rank-1 array('d') with bounds (nbval)\n"
        "zb : rank-1 array('f') with bounds (nbval)\nvb : rank-1 array('f') with bounds (nbval)\nnbpts : int\n")


# ------------------------------------------------------------------ bbox

def test_bbox_call_and_box(sim):
    mod, engine = sim
    assert mod.bbox("B1") == (N1[0], N2[0], N1[1], N2[1], 0)
    assert engine.calls() == [{"entry": "LinkBBox", "args": ["B1", 0.0, 0.0, 0.0, 0.0], "lens": [2]}]


def test_bbox_unwritten_values_stay_0_and_status_passes(sim):
    mod, engine = sim
    assert mod.bbox("B9") == (0.0, 0.0, 0.0, 0.0, 1)
    engine.set_result("LinkBBox", -5)
    engine.write_f64("LinkBBox", 3, 0.1)
    assert mod.bbox("B9") == (0.0, 0.0, 0.1, 0.0, -5)


def test_bbox_conversion_message(sim):
    mod, engine = sim
    refused(lambda: mod.bbox(Unprintable()), engine, RuntimeError,
            f"string_from_pyobj failed in converting 1st argument `sid' of {MOD}.bbox to C string")


# ------------------------------------------------------------------ builds

FAMILY = ["getid", "strattr", "nstrattr", "getselectlen", "getselect", "branchxylen", "branchxyzv",
          "branchxyzdv", "extrnodes", "symmetric_node", "distlink", "shearstr"]


@pytest.mark.parametrize("build, has_bbox", [("_pytlvsim2017", False), ("_pytlvsim2017b", False),
                                             ("_pytlvsim2018", True), ("_pytlv_th", True)])
def test_bbox_only_from_release_2018(build, has_bbox):
    mod = importlib.import_module(build)
    assert all(hasattr(mod, name) for name in FAMILY)
    assert has_routine(mod, "bbox", "  xmin,xmax,ymin,ymax,iret = bbox(sid)") == has_bbox
