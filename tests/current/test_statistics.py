"""Bulk results and statistics: the counts and arrays that reach the engine,
the arrays that come back, and the calls refused before the engine."""
import numpy as np
import pytest

from checks import MOD, NO_EXTENT, Unprintable, f32, is_module_error, refused, signature_line


# ------------------------------------------------------------------ bulk results

def test_getall_one_value_per_element(sim):
    mod, engine = sim
    vect = mod.getall(2, "Q", 6)
    # four nodes, attribute index 2; nothing written past them
    assert vect.dtype == np.float32 and vect.tolist() == [9.0, 7.5, 6.5, 5.0, 0.0, 0.0]
    assert engine.calls() == [{"entry": "cGetAll", "args": [2, "Q", 6], "lens": [1]}]


def test_getallminmax_maps_engine_arrays_to_results(sim):
    """The engine's order is tmin, vmin, tmax, vmax, vmoy; callers get
    vmin, vmax, vmoy, tmin, tmax."""
    mod, engine = sim
    for pos in range(3, 8):
        engine.set_write("cGetAllMinMax", pos, f32(pos, pos + 0.5))
    got = mod.getallminmax(1, "P", 2)
    assert engine.calls() == [{"entry": "cGetAllMinMax", "args": [1, "P", 2], "lens": [1]}]
    assert [a.tolist() for a in got] == [[4.0, 4.5], [6.0, 6.5], [7.0, 7.5], [3.0, 3.5], [5.0, 5.5]]
    assert all(a.dtype == np.float32 and a.shape == (2,) for a in got)


# ------------------------------------------------------------------ quantiles

def test_stat_quantiles_rows_are_elements_and_columns_levels(sim):
    mod, engine = sim
    engine.set_write("cQuantiles", 6, f32(*range(12)))
    tab = mod.stat_quantiles(2, "P", [0.25, 0.5, 0.75], [1, 3, 2, 4])
    assert engine.calls() == [{"entry": "cQuantiles", "args": [2, "P", 3, [0.25, 0.5, 0.75], 4, [1, 3, 2, 4]],
                               "lens": [1]}]
    # column-major: the element varies fastest in the engine's view
    assert tab.shape == (4, 3) and tab.dtype == np.float32 and tab.flags.f_contiguous
    assert all(tab[i, j] == i + 4 * j for i in range(4) for j in range(3))


def test_stat_quantiles_counts_below_the_lengths_cut_rows_and_columns(sim):
    mod, engine = sim
    tab = mod.stat_quantiles(2, "P", np.array([0.5, 0.75, 1.0], np.float32), np.array([4, 1, 2], np.int32),
                             lres=2, nqtl=1)
    assert engine.calls()[0]["args"] == [2, "P", 1, [0.5], 2, [4, 1]]
    assert tab.tolist() == [[2.5], [4.5]]  # the built-in medians of N4 and N1


def test_stat_squantiles_returns_exactly_lres_rows(sim):
    mod, engine = sim
    tab = mod.stat_squantiles("UPSTREAM", "P", 3, [0.0, 1.0])
    assert engine.calls() == [{"entry": "cSQuantiles", "args": ["UPSTREAM", "P", 2, [0.0, 1.0], 3], "lens": [8, 1]}]
    # the selection holds two nodes: the third row stays as it was made
    assert tab.shape == (3, 2) and tab.flags.f_contiguous
    assert tab.tolist() == [[4.25, 4.75], [3.5, 4.0], [0.0, 0.0]]


# ------------------------------------------------------------------ durations

def test_stat_duration_passes_count_before_indices(sim):
    mod, engine = sim
    engine.set_write("cDuree_Cumulee", 6, f32(1.5, 2.0))
    tab = mod.stat_duration(2, "P", ">=", 4.5, [1, 3])
    assert engine.calls() == [{"entry": "cDuree_Cumulee", "args": [2, "P", ">=", 4.5, 2, [1, 3]], "lens": [1, 2]}]
    assert tab.dtype == np.float32 and tab.tolist() == [1.5, 2.0]


def test_stat_sduration_returns_exactly_lres_values(sim):
    mod, engine = sim
    engine.set_write("cSDuree_Cumulee", 5, f32(1.0, 2.0, 3.0, 4.0, 5.0))  # one more than it may write
    tab = mod.stat_sduration("MAINS", "Q", "<", 0.5, 4)
    assert engine.calls() == [{"entry": "cSDuree_Cumulee", "args": ["MAINS", "Q", "<", 0.5, 4], "lens": [5, 1, 1]}]
    assert tab.tolist() == [1.0, 2.0, 3.0, 4.0]


# ------------------------------------------------------------------ counts against the arrays

# routine, arguments, keywords, text of the failed check
CHECKS = [
    ("stat_quantiles", (2, "P", [0.5], [1, 2, 3]), {"lres": 5, "nqtl": "not a number"},
     "(len(bufres)>=lres) failed for 1st keyword lres: stat_quantiles:lres=5"),
    ("stat_quantiles", (2, "P", [0.5, 0.75], [1, 2, 3]), {"lres": 3, "nqtl": 3},
     "(len(qtl)>=nqtl) failed for 2nd keyword nqtl: stat_quantiles:nqtl=3"),
    ("stat_squantiles", ("UPSTREAM", "P", 2, [0.5, 0.75]), {"nqtl": 3},
     "(len(qtl)>=nqtl) failed for 1st keyword nqtl: stat_squantiles:nqtl=3"),
    ("stat_duration", (2, "P", ">", 1.0, [1, 2]), {"lres": 3},
     "(len(bufres)>=lres) failed for 1st keyword lres: stat_duration:lres=3"),
]


@pytest.mark.parametrize("routine, args, kwargs, message", CHECKS, ids=[c[3].split(": ")[1] for c in CHECKS])
def test_counts_beyond_the_arrays_are_refused(sim, routine, args, kwargs, message):
    """The engine would read that many indices or levels past the array."""
    mod, engine = sim
    assert is_module_error(mod, refused(lambda: getattr(mod, routine)(*args, **kwargs), engine, Exception, message))


@pytest.mark.parametrize(
    "routine, args, kwargs, seen",
    [
        ("stat_quantiles", (2, "P", [0.5, 0.75], [1, 2, 3]), {"lres": 3, "nqtl": 2},
         [2, "P", 2, [0.5, 0.75], 3, [1, 2, 3]]),
        ("stat_quantiles", (2, "P", [0.5], [1]), {"lres": None, "nqtl": None}, [2, "P", 1, [0.5], 1, [1]]),
        ("stat_squantiles", ("S", "P", 1, [0.5, 0.75]), {"nqtl": 2}, ["S", "P", 2, [0.5, 0.75], 1]),
        ("stat_duration", (2, "P", ">", 1.0, [1, 2]), {"lres": 2}, [2, "P", ">", 1.0, 2, [1, 2]]),
        ("stat_duration", (2, "P", ">", 1.0, [7]), {"lres": None}, [2, "P", ">", 1.0, 1, [7]]),
    ],
)
def test_counts_equal_to_the_lengths_or_defaulted_pass(sim, routine, args, kwargs, seen):
    mod, engine = sim
    getattr(mod, routine)(*args, **kwargs)
    assert engine.calls()[0]["args"] == seen


@pytest.mark.parametrize(
    "routine, args, kwargs, extents",
    [
        ("stat_quantiles", (2, "P", [0.1, 0.5, 0.9], []), {}, "(0,3,)"),
        ("stat_quantiles", (2, "P", [], [1, 2]), {}, "(2,0,)"),
        # negative counts pass the checks and are refused with the array
        ("stat_quantiles", (2, "P", [0.5], [1]), {"nqtl": -1}, "(1,-1,)"),
        ("stat_squantiles", ("S", "P", 0, [0.5]), {}, "(0,1,)"),
        ("stat_duration", (2, "P", ">", 1.0, [1, 2]), {"lres": -1}, "(-1,)"),
        ("stat_sduration", ("S", "P", ">", 1.0, 0), {}, "(0,)"),
    ],
)
def test_empty_results_are_refused(sim, routine, args, kwargs, extents):
    mod, engine = sim
    refused(lambda: getattr(mod, routine)(*args, **kwargs), engine, ValueError, NO_EXTENT + extents)


# ------------------------------------------------------------------ conversion order and sizes

@pytest.mark.parametrize(
    "routine, args, exc, message",
    [
        ("getall", ("x", Unprintable(), "y"), ValueError,
         f"{MOD}.getall() 3rd argument (nbval) can't be converted to int"),
        ("getall", ("x", Unprintable(), 3), ValueError,
         f"{MOD}.getall() 1st argument (typelt) can't be converted to int"),
        ("getallminmax", ("x", Unprintable(), "y"), RuntimeError,
         f"string_from_pyobj failed in converting 2nd argument `attr' of {MOD}.getallminmax to C string"),
        ("getallminmax", ("x", "P", "y"), ValueError,
         f"{MOD}.getallminmax() 3rd argument (nbval) can't be converted to int"),
        ("getall", (2, "P", 0), ValueError, NO_EXTENT + "(0,)"),
        ("getallminmax", (2, "P", -3), ValueError, NO_EXTENT + "(-3,)"),
        ("stat_quantiles", ("x", Unprintable(), [0.5], [1]), RuntimeError,
         f"string_from_pyobj failed in converting 2nd argument `sattr' of {MOD}.stat_quantiles to C string"),
        ("stat_quantiles", ("x", "P", [0.5], [1], "y"), ValueError,
         f"{MOD}.stat_quantiles() 1st argument (typres) can't be converted to int"),
        ("stat_quantiles", (2, "P", [0.5], [1], None, "y"), ValueError,
         f"{MOD}.stat_quantiles() 2nd keyword (nqtl) can't be converted to int"),
        ("stat_squantiles", (Unprintable(), "P", "y", [0.5]), ValueError,
         f"{MOD}.stat_squantiles() 3rd argument (lres) can't be converted to int"),
        ("stat_squantiles", (Unprintable(), Unprintable(), 1, [0.5]), RuntimeError,
         f"string_from_pyobj failed in converting 1st argument `sel' of {MOD}.stat_squantiles to C string"),
        ("stat_duration", ("x", "P", ">", "y", [1]), ValueError,
         f"{MOD}.stat_duration() 4th argument (seuil) can't be converted to float"),
        ("stat_duration", ("x", Unprintable(), Unprintable(), "y", [1]), RuntimeError,
         f"string_from_pyobj failed in converting 3rd argument `sop' of {MOD}.stat_duration to C string"),
        ("stat_sduration", (Unprintable(), "P", ">", "y", "z"), ValueError,
         f"{MOD}.stat_sduration() 5th argument (lres) can't be converted to int"),
        ("stat_sduration", ("S", "P", ">", "y", 1), ValueError,
         f"{MOD}.stat_sduration() 4th argument (seuil) can't be converted to float"),
    ],
)
def test_first_bad_argument_in_conversion_order_names_failure(sim, routine, args, exc, message):
    mod, engine = sim
    refused(lambda: getattr(mod, routine)(*args), engine, exc, message)


# ------------------------------------------------------------------ docstrings

def test_docstrings(sim):
    mod, _ = sim
    assert mod.stat_quantiles.__doc__ == (
        "tabres = stat_quantiles(typres,sattr,qtl,bufres,[lres,nqtl])\n\nWrapper for ``stat_quantiles``.\n\n"
        "Parameters\n----------\ntypres : input int\nsattr : input string(len=-1)\n"
        "qtl : input rank-1 array('f') with bounds (nqtl)\nbufres : input rank-1 array('i') with bounds (lres)\n\n"
        "Other Parameters\n----------------\nlres : input int, optional\n    Default: len(bufres)\n"
        "nqtl : input int, optional\n    Default: len(qtl)\n\nReturns\n-------\n"
        "tabres : rank-2 array('f') with bounds (lres,nqtl)\n")
    assert signature_line(mod, "getallminmax") == "vmin,vmax,vmoy,tmin,tmax = getallminmax(typelt,attr,nbval)"
    lines = mod.__doc__.split("\n")
    for line in ["  tabres = stat_quantiles(typres,sattr,qtl,bufres,lres=len(bufres),nqtl=len(qtl))",
                 "  tabres = stat_squantiles(sel,sattr,lres,qtl,nqtl=len(qtl))",
                 "  tabres = stat_duration(typres,sattr,sop,seuil,bufres,lres=len(bufres))",
                 "  tabres = stat_sduration(sel,sattr,sop,seuil,lres)"]:
        assert line in lines
