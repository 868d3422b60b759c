"""Calibration thresholds, indicators and summary; system variables and units."""
import importlib

import numpy as np
import pytest

from checks import MOD, Unprintable, answers, has_routine, refused

B48 = " " * 48

# ------------------------------------------------------------------ the calls

# routine, arguments, entry, args seen, lens, result (from the built-in data)
CALLS = [
    ("defcalind", (1, 2, 3), "cSetIndCal", [1.0, 2.0, 3.0], [], None),
    ("getcalind", (2, "N2"), "GetIndCal", [2, "N2", 0.0, 0], [2], (0.75, 1)),
    ("inv_summary", (), "Umbrix_Summary", [0, 0, 0.0, 0.0, 0.0, 0.0], [], (14, 9, 0.125, 0.25, 3.5, 0.0625)),
    ("getvar", ("TITLE",), "sGetSysVar", ["TITLE", B48, 0], [5, 48], ("Demo network" + " " * 36, 12)),
    ("getunit", ("Q",), "GetUnitName", ["Q", B48, 0], [1, 48], ("l/s" + " " * 45, 3)),
    ("getunitval", ("Q",), "GetUnitCoef", ["Q"], [1], float(np.float32(3.6))),
]


@pytest.mark.parametrize("routine, args, entry, seen, lens, expected", CALLS, ids=[c[0] for c in CALLS])
def test_call_reaches_engine_and_result_comes_back(sim, routine, args, entry, seen, lens, expected):
    answers(sim, routine, args, expected, (entry, seen, lens))


def test_unwritten_outputs_keep_their_starting_values(sim):
    mod, engine = sim
    assert mod.getcalind(1, "N1") == (0.0, 0)  # no indicator for that element
    assert mod.getvar("NOSUCH") == (B48, 0)
    assert mod.getunit("XX") == (B48, 0)


def test_unit_coefficient_is_narrowed_to_float32(sim):
    mod, engine = sim
    engine.set_result("GetUnitCoef", 0.1)
    assert mod.getunitval("P") == 0.10000000149011612


@pytest.mark.parametrize("routine, entry", [("getvar", "sGetSysVar"), ("getunit", "GetUnitName")])
@pytest.mark.parametrize(
    "written, length, expected",
    [(b"abc", 3, "abc" + " " * 45), (b"ab\0cd", 5, "ab"), (b"x" * 60, 99, "x" * 48),
     (b"\xe9t\xe9", 3, "\xe9t\xe9" + " " * 45)],
    ids=["no-nul", "nul", "full", "latin1"],
)
def test_text_up_to_nul_within_48_and_length_as_written(sim, routine, entry, written, length, expected):
    mod, engine = sim
    engine.set_write(entry, 1, written)
    engine.write_i32(entry, 2, length)
    assert getattr(mod, routine)("P") == (expected, length)


# ------------------------------------------------------------------ refusals

@pytest.mark.parametrize(
    "routine, args, exc, message",
    [
        # thresholds are converted first, last, then the middle one
        ("defcalind", ("a", "b", "c"), ValueError,
         f"{MOD}.defcalind() 1st argument (seuilb) can't be converted to float"),
        ("defcalind", (1, "b", "c"), ValueError,
         f"{MOD}.defcalind() 3rd argument (seuilr) can't be converted to float"),
        ("defcalind", (1, "b", 3), ValueError,
         f"{MOD}.defcalind() 2nd argument (seuiln) can't be converted to float"),
        ("getcalind", (None, Unprintable()), TypeError,
         f"{MOD}.getcalind() 1st argument (typelt) can't be converted to int"),
        ("getcalind", (1, Unprintable()), RuntimeError,
         f"string_from_pyobj failed in converting 2nd argument `sid' of {MOD}.getcalind to C string"),
        ("getvar", (Unprintable(),), RuntimeError,
         f"string_from_pyobj failed in converting 1st argument `varname' of {MOD}.getvar to C string"),
        ("getunit", (Unprintable(),), RuntimeError,
         f"string_from_pyobj failed in converting 1st argument `attr' of {MOD}.getunit to C string"),
        ("getunitval", (Unprintable(),), RuntimeError,
         f"string_from_pyobj failed in converting 1st argument `attr' of {MOD}.getunitval to C string"),
    ],
)
def test_conversion_failure_names_argument(sim, routine, args, exc, message):
    mod, engine = sim
    refused(lambda: getattr(mod, routine)(*args), engine, exc, message)


@pytest.mark.parametrize("args, kwargs", [((1,), {}), ((), {"iter": 1})])
def test_inv_summary_takes_no_argument(sim, args, kwargs):
    mod, engine = sim
    with pytest.raises(TypeError):
        mod.inv_summary(*args, **kwargs)
    assert engine.calls() == []


# ------------------------------------------------------------------ docstrings and builds

def test_docstrings(sim):
    mod, _ = sim
    assert mod.getvar.__doc__ == (
        "sval,len_val = getvar(varname)\n\nWrapper for ``getvar``.\n\n"
        "Parameters\n----------\nvarname : input string(len=-1)\n\n"
        "Returns\n-------\nsval : string(len=48)\nlen_val : int\n"
    )
    assert mod.defcalind.__doc__ == (
        "defcalind(seuilb,seuiln,seuilr)\n\nWrapper for ``defcalind``.\n\n"
        "Parameters\n----------\nseuilb : input float\nseuiln : input float\nseuilr : input float\n"
    )


@pytest.mark.parametrize("build, has_coef", [("_pytlvsim2017", False), ("_pytlvsim2017b", True),
                                             ("_pytlvsim2021", True)])
def test_unit_coefficient_from_release_2017b_summary_everywhere(build, has_coef):
    mod = importlib.import_module(build)
    assert has_routine(mod, "getunitval", "  coef = getunitval(attr)") == has_coef
    assert hasattr(mod, "inv_summary")
