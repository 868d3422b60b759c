"""Tests of the _pytlvutl geometry module: results, wrappers and module frame."""

import importlib.util
import math
import os
import pathlib
import random
import sys

import numpy as np
import pytest

import _pytlvutl as m

_spec = importlib.util.spec_from_file_location(
    "geometry_reference", pathlib.Path(__file__).with_name("reference.py"))
ref = importlib.util.module_from_spec(_spec)
_spec.loader.exec_module(ref)

NAN = float("nan")
INF = float("inf")
R2 = 1.4142135623730951  # the root of 2 rounded once (an x87 interpreter's may be 1 ulp off)


def key(v):
    """Exact identity of a result item: its type and, for floats, every bit
    that a script could observe (sign of zero included; all NaNs alike)."""
    if type(v) is float:
        return "float", v.hex()
    return type(v).__name__, v


def keys(result):
    return [key(v) for v in (result if isinstance(result, tuple) else (result,))]


# ---------------------------------------------------------------------------
# Results on hand-picked cases


@pytest.mark.parametrize("args, expected", [
    ((0, 0, 3, 4), 5.0),
    ((1.5, -2.0, 1.5, -2.0), 0.0),
    ((-1.0, 2.0, 2.0, -2.0), 5.0),
])
def test_dist(args, expected):
    assert keys(m.dist(*args)) == keys(expected)


# Segment from (0, 0) to (2, 0) unless stated otherwise; results (d, s, l).
@pytest.mark.parametrize("args, expected", [
    pytest.param((1, 1, 0, 0, 2, 0), (1.0, 1.0, 2.0), id="foot-inside"),
    pytest.param((0.5, 0, 0, 0, 2, 0), (0.0, 0.5, 2.0), id="on-segment"),
    pytest.param((0, 1, 0, 0, 2, 0), (1.0, 0.0, 2.0), id="t0-end-case"),
    pytest.param((-1, 0, 0, 0, 2, 0), (1.0, 0.0, 2.0), id="before-start"),
    pytest.param((2, 1, 0, 0, 2, 0), (1.0, 2.0, 2.0), id="t1-interpolated"),
    # t is exactly 1.0 but x1 + t*dx rounds past x2: the foot, not P2.
    pytest.param((0.03, 0, 0.9, 0, 0.03, 0), (2.7755575615628914e-17, 0.87, 0.87),
                 id="t1-rounded-foot"),
    pytest.param((3, 1, 0, 0, 2, 0), (R2, 2.0, 2.0), id="past-end"),
    # Both squared end distances overflow to inf: the tie keeps P1.
    pytest.param((1e300, 0, 0, 0, 2, 0), (INF, 0.0, 2.0), id="end-tie"),
    pytest.param((3, 4, 0, 0, 0, 0), (5.0, 0.0, 0.0), id="zero-length"),
    pytest.param((3, 4, 0, 0, 5e-9, 0), (5.0, 0.0, 5e-9), id="shorter-than-1e-8"),
    pytest.param((3, 4, 0, 0, 1e-8, 0), (4.999999994, 1e-8, 1e-8), id="exactly-1e-8"),
    # A foot in the first 1e-5 of the parameter range is not interpolated:
    # P1 is taken, so s is 0 and d is the distance to P1, not 1: the rounded
    # root of 5e-6 * 5e-6 + 1.
    pytest.param((5e-6, 1, 0, 0, 1, 0), (1.0000000000125, 0.0, 1.0),
                 id="dead-zone"),
    pytest.param((1e-5, 1, 0, 0, 1, 0), (1.0, 1e-5, 1.0), id="t-exactly-1e-5"),
    # A NaN parameter fails both bound tests and is interpolated.
    pytest.param((NAN, 0, 0, 0, 2, 0), (NAN, NAN, 2.0), id="nan-point"),
])
def test_dist_p_seg(args, expected):
    assert keys(m.dist_p_seg(*args)) == keys(expected)


L_SHAPE = ([0, 2, 2], [0, 0, 2])


@pytest.mark.parametrize("point, poly, expected", [
    # The first segment is as far as vertex 1 and does not replace it.
    ((0, 1), L_SHAPE, (1.0, 0.0, 4.0)),
    # Both segments are at distance 1: the first one stays.
    ((1, 1), L_SHAPE, (1.0, 1.0, 3.0)),
    ((3, 4), ([0], [0]), (5.0, 0.0, 0.0)),
    ((3, -1), L_SHAPE, (R2, 2.0, 2.0)),
    ((2, 3), L_SHAPE, (1.0, 4.0, 0.0)),
    # A repeated vertex makes a zero-length segment, which adds no length.
    ((1, 1), ([0, 0, 2], [0, 0, 0]), (1.0, 1.0, 1.0)),
    ((1, -1), ([0, 1, 1, 2], [0, 0, 0, 0]), (1.0, 1.0, 1.0)),
])
def test_dist_to_poly(point, poly, expected):
    assert keys(m.dist_to_poly(*point, *poly)) == keys(expected)


@pytest.mark.parametrize("poly, split, expected", [
    (L_SHAPE, 3, (2, 2.0, 1.0, 4.0)),
    (L_SHAPE, 1, (1, 1.0, 0.0, 4.0)),
    # At a vertex: the segment that ends there.
    (L_SHAPE, 2, (1, 2.0, 0.0, 4.0)),
    (L_SHAPE, 4, (2, 2.0, 2.0, 4.0)),
    (L_SHAPE, 5, (3, 2.0, 2.0, 4.0)),
    (L_SHAPE, INF, (3, 2.0, 2.0, 4.0)),
    (L_SHAPE, NAN, (3, 2.0, 2.0, 4.0)),
    (L_SHAPE, 0, (0, 0.0, 0.0, 4.0)),
    (L_SHAPE, -0.0, (0, 0.0, 0.0, 4.0)),
    (L_SHAPE, -1, (0, 0.0, 0.0, 4.0)),
    # The zero-length segment between the repeated vertices never holds it.
    (([0, 1, 1, 2], [0, 0, 0, 0]), 1, (1, 1.0, 0.0, 2.0)),
    (([0, 1, 1, 2], [0, 0, 0, 0]), 1.5, (3, 1.5, 0.0, 2.0)),
    (([3], [4]), 2.0, (1, 3.0, 4.0, 0.0)),
    (([3], [4]), 0.0, (0, 3.0, 4.0, 0.0)),
    (([3], [4]), NAN, (1, 3.0, 4.0, 0.0)),
])
def test_split_poly_at(poly, split, expected):
    assert keys(m.split_poly_at(*poly, split)) == keys(expected)


# ---------------------------------------------------------------------------
# Differential test against the plain transcription


def _coord(rng):
    r = rng.random()
    if r < 0.45:
        return rng.uniform(-10.0, 10.0)
    if r < 0.8:
        return float(rng.randint(-3, 3))
    if r < 0.97:
        return rng.uniform(-1e6, 1e6)
    return rng.choice([NAN, INF, -INF, -0.0, 1e-300, 1e300, -1e300])


def _near_threshold_length(rng):
    return 1e-8 * 2.0 ** rng.uniform(-1.5, 1.5)


def _next_vertex(rng, x, y, prev):
    """A vertex after (x, y): mostly ordinary, often degenerate."""
    r = rng.random()
    if r < 0.35:
        return _coord(rng), _coord(rng)
    if r < 0.5:
        return x, y  # repeated vertex
    if r < 0.55:
        a = rng.uniform(0.0, 2.0 * math.pi)
        length = _near_threshold_length(rng)
        return x + length * math.cos(a), y + length * math.sin(a)
    if r < 0.65:
        length = rng.choice([1e-8, math.nextafter(1e-8, 0.0), math.nextafter(1e-8, 1.0)])
        return (x + length, y) if rng.random() < 0.5 else (x, y - length)
    if r < 0.85 and prev is not None:
        px, py = prev  # collinear continuation
        k = rng.choice([1.0, 0.5, 2.0, rng.uniform(0.0, 3.0)])
        return x + k * (x - px), y + k * (y - py)
    return x + rng.randint(-2, 2), y + rng.randint(-2, 2)


def _polyline(rng, n):
    xs, ys = [_coord(rng)], [_coord(rng)]
    for i in range(1, n):
        prev = (xs[i - 2], ys[i - 2]) if i >= 2 else None
        x, y = _next_vertex(rng, xs[-1], ys[-1], prev)
        xs.append(x)
        ys.append(y)
    return xs, ys


def _point_near(rng, x1, y1, x2, y2):
    """A point whose foot on the segment lies near a parameter bound, or an
    ordinary or grid point."""
    r = rng.random()
    if r < 0.3:
        return _coord(rng), _coord(rng)
    t = rng.choice([0.0, 1e-5, 1.0, rng.random()])
    r = rng.random()
    if r < 0.4:
        t = t * (1.0 + rng.uniform(-1e-9, 1e-9))
    elif r < 0.7:
        for _ in range(rng.randint(1, 3)):
            t = math.nextafter(t, rng.choice([-INF, INF]))
    h = rng.choice([0.0, 1.0, -1.0, rng.uniform(-5.0, 5.0), 1e-9])
    dx, dy = x2 - x1, y2 - y1
    return x1 + t * dx - h * dy, y1 + t * dy + h * dx


def _splits(rng, xs, ys):
    """Split lengths at and around the vertices' along-line lengths."""
    cums, cum = [0.0], 0.0
    for i in range(1, len(xs)):
        cum = cum + ref.seg_length(xs, ys, i)
        cums.append(cum)
    c = rng.choice(cums)
    return [
        c,
        math.nextafter(c, -INF),
        math.nextafter(c, INF),
        rng.uniform(-0.1, 1.1) * cum if math.isfinite(cum) else rng.uniform(-1.0, 50.0),
        rng.choice([0.0, -0.0, NAN, INF, 1e-300, cum]),
    ]


def test_matches_plain_transcription():
    rng = random.Random(20240611)
    mismatches = []

    def check(name, args, got, want):
        if keys(got) != keys(want):
            mismatches.append((name, args, got, want))

    for _ in range(20000):
        x1, y1 = _coord(rng), _coord(rng)
        x2, y2 = _next_vertex(rng, x1, y1, None)
        xp, yp = _point_near(rng, x1, y1, x2, y2)
        args = (xp, yp, x1, y1, x2, y2)
        check("dist_p_seg", args, m.dist_p_seg(*args), ref.dist_p_seg(*args))
        args = (xp, yp, x2, y2)
        check("dist", args, m.dist(*args), ref.dist(*args))

    for _ in range(6000):
        n = rng.choice([1, 2, 2, 3, 4, 5, 8, 12]) if rng.random() < 0.98 else 150
        xs, ys = _polyline(rng, n)
        # Sometimes hand over a longer xpoly with a smaller nb.
        nb = rng.randint(1, n) if rng.random() < 0.2 else n
        xa = np.array(xs)
        ya = np.array(ys[:nb])
        i = rng.randint(1, nb - 1) if nb > 1 else 0
        xn, yn = _point_near(rng, xs[max(i - 1, 0)], ys[max(i - 1, 0)], xs[i], ys[i])
        args = (xn, yn, xs, ys, nb)
        check("dist_to_poly", args, m.dist_to_poly(xn, yn, xa, ya, nb),
              ref.dist_to_poly(xn, yn, xs, ys, nb))
        for split in _splits(rng, xs[:nb], ys[:nb]):
            args = (xs, ys, split, nb)
            check("split_poly_at", args, m.split_poly_at(xa, ya, split, nb),
                  ref.split_poly_at(xs, ys, split, nb))

    assert not mismatches, f"{len(mismatches)} mismatches, first: {mismatches[:3]}"


# ---------------------------------------------------------------------------
# Wrappers: argument forms, keywords, parser errors, conversion messages


def test_keywords_and_defaults():
    assert m.dist(x1=0, y1=0, x2=3, y2=4) == 5.0
    assert m.dist(0, 0, y2=4, x2=3) == 5.0
    assert m.dist_p_seg(xp=1, yp=1, x1=0, y1=0, x2=2, y2=0) == (1.0, 1.0, 2.0)
    for nb in ({}, {"nb": None}, {"nb": 3}, {"nb": np.int64(3)}, {"nb": 3.7}):
        assert m.dist_to_poly(0, 1, *L_SHAPE, **nb) == (1.0, 0.0, 4.0), nb
        assert m.split_poly_at(*L_SHAPE, 3, **nb) == (2, 2.0, 1.0, 4.0), nb
    assert m.dist_to_poly(yn=1, xn=0, ypoly=[0, 0, 2], xpoly=[0, 2, 2]) == (1.0, 0.0, 4.0)
    assert m.split_poly_at(split=1.0, xpoly=[0, 2, 2], ypoly=[0, 0], nb=2) == (1, 1.0, 0.0, 2.0)


@pytest.mark.parametrize("x1", [
    3, 3.0, np.float64(3.0), np.int32(3), "3", [3], (3.0,), np.array([3.0]), 3 + 4j,
])
def test_scalar_forms(x1):
    assert keys(m.dist(x1, 0, 0, 0)) == keys(3.0)


@pytest.mark.parametrize("xpoly, ypoly", [
    ([0, 2, 2], [0, 0, 2]),
    ((0, 2, 2), (0.0, 0.0, 2.0)),
    (np.array([0, 2, 2], dtype=np.int32), np.array([0, 0, 2], dtype=np.float32)),
    (np.array([0.0, 2.0, 2.0]), np.array([0.0, 0.0, 2.0])),
    (np.array([0.0, 9.0, 2.0, 9.0, 2.0])[::2], np.array([0.0, 0.0, 2.0], dtype=">f8")),
    (np.array([[0.0, 2.0, 2.0]]), np.array([[0.0], [0.0], [2.0]])),
])
def test_array_forms(xpoly, ypoly):
    assert keys(m.dist_to_poly(1, 1, xpoly, ypoly)) == keys((1.0, 1.0, 3.0))
    assert keys(m.split_poly_at(xpoly, ypoly, 3)) == keys((2, 2.0, 1.0, 4.0))


@pytest.mark.parametrize("call", [
    lambda: m.dist(0, 0, 3),
    lambda: m.dist(0, 0, 3, 4, 5),
    lambda: m.dist(0, 0, 3, 4, z=1),
    lambda: m.dist(0, 0, 3, x1=4),
    lambda: m.dist_to_poly(0, 1, [0, 1]),
    lambda: m.dist_to_poly(0, 1, [0, 1], [0, 1], 2, 3),
    lambda: m.split_poly_at([0, 1], [0, 1]),
    lambda: m.split_poly_at([0, 1], [0, 1], 1, nb=2, extra=0),
])
def test_parser_refuses(call):
    with pytest.raises(TypeError):
        call()


def _msg(routine, ordinal, kind, name, ctype):
    return f"_pytlvutl.{routine}() {ordinal} {kind} ({name}) can't be converted to {ctype}"


def _array_msg(routine, ordinal, name):
    return f"failed in converting {ordinal} argument `{name}' of _pytlvutl.{routine} to C/Fortran array"


# Per routine: good arguments, then the arguments in conversion order, each
# with a bad value, the exception type and message it must give (None: the
# array conversion's own message stands).
_BAD_TEXT = "a"
_SHORT = [0.0, 0.0]  # ypoly one short of the default nb of 3
CONVERSIONS = {
    "dist": ((0, 0, 3, 4), [
        ("y1", _BAD_TEXT, ValueError, _msg("dist", "2nd", "argument", "y1", "double")),
        ("x2", _BAD_TEXT, ValueError, _msg("dist", "3rd", "argument", "x2", "double")),
        ("x1", _BAD_TEXT, ValueError, _msg("dist", "1st", "argument", "x1", "double")),
        ("y2", _BAD_TEXT, ValueError, _msg("dist", "4th", "argument", "y2", "double")),
    ]),
    "dist_p_seg": ((1, 1, 0, 0, 2, 0), [
        ("x1", _BAD_TEXT, ValueError, _msg("dist_p_seg", "3rd", "argument", "x1", "double")),
        ("y1", _BAD_TEXT, ValueError, _msg("dist_p_seg", "4th", "argument", "y1", "double")),
        ("yp", _BAD_TEXT, ValueError, _msg("dist_p_seg", "2nd", "argument", "yp", "double")),
        ("x2", _BAD_TEXT, ValueError, _msg("dist_p_seg", "5th", "argument", "x2", "double")),
        ("y2", _BAD_TEXT, ValueError, _msg("dist_p_seg", "6th", "argument", "y2", "double")),
        ("xp", _BAD_TEXT, ValueError, _msg("dist_p_seg", "1st", "argument", "xp", "double")),
    ]),
    "dist_to_poly": ((0, 1, [0, 2, 2], [0, 0, 2]), [
        ("xn", _BAD_TEXT, ValueError, _msg("dist_to_poly", "1st", "argument", "xn", "double")),
        ("yn", _BAD_TEXT, ValueError, _msg("dist_to_poly", "2nd", "argument", "yn", "double")),
        ("xpoly", ["a", "b", "c"], ValueError, None),
        ("nb", _BAD_TEXT, ValueError, _msg("dist_to_poly", "1st", "keyword", "nb", "int")),
        ("ypoly", _SHORT, "error", _array_msg("dist_to_poly", "4th", "ypoly")),
    ]),
    "split_poly_at": (([0, 2, 2], [0, 0, 2], 3), [
        ("split", _BAD_TEXT, ValueError, _msg("split_poly_at", "3rd", "argument", "split", "double")),
        ("xpoly", ["a", "b", "c"], ValueError, None),
        ("nb", _BAD_TEXT, ValueError, _msg("split_poly_at", "1st", "keyword", "nb", "int")),
        ("ypoly", _SHORT, "error", _array_msg("split_poly_at", "2nd", "ypoly")),
    ]),
}
_KW = {
    "dist": ("x1", "y1", "x2", "y2"),
    "dist_p_seg": ("xp", "yp", "x1", "y1", "x2", "y2"),
    "dist_to_poly": ("xn", "yn", "xpoly", "ypoly"),
    "split_poly_at": ("xpoly", "ypoly", "split"),
}


def _module_error():
    with pytest.raises(Exception) as info:
        m.dist_to_poly(0, 0, [0, 1, 2], [0, 1])
    return info.type


@pytest.mark.parametrize("routine, first_bad", [
    (r, k) for r, (_, order) in CONVERSIONS.items() for k in range(len(order))])
def test_conversion_failures_report_first_in_order(routine, first_bad, capfd):
    """Every argument from first_bad on is bad: the first one in conversion
    order is the one reported, with its own exception and message."""
    good, order = CONVERSIONS[routine]
    kwargs = dict(zip(_KW[routine], good))
    for name, bad, _, _ in order[first_bad:]:
        kwargs[name] = bad
    _, _, exc, msg = order[first_bad]
    exc = _module_error() if exc == "error" else exc
    with pytest.raises(Exception) as info:
        getattr(m, routine)(**kwargs)
    assert info.type is exc
    if msg is not None:
        assert str(info.value) == msg
    else:  # stopped at the array, before nb and ypoly
        assert "nb" not in str(info.value) and "ypoly" not in str(info.value)
    capfd.readouterr()


def test_none_scalar_is_type_error():
    with pytest.raises(TypeError, match=r"^_pytlvutl\.dist\(\) 1st argument \(x1\) can't be converted to double$"):
        m.dist(None, 0, 0, 0)


def test_module_error_type():
    err = _module_error()
    assert (err.__module__, err.__name__) == ("_pytlvutl", "error")
    assert err.__bases__ == (Exception,)
    assert not hasattr(m, "error")
    # One exception object serves every wrapper.
    with pytest.raises(err):
        m.split_poly_at([0, 1, 2], [0, 1], 1)


def test_ypoly_length_mismatch(capfd):
    err = _module_error()
    capfd.readouterr()
    with pytest.raises(err) as info:
        m.dist_to_poly(0, 0, [0, 1, 2], [0, 1])
    assert str(info.value) == _array_msg("dist_to_poly", "4th", "ypoly")
    assert capfd.readouterr().err.strip()
    # An explicit nb fixes ypoly's length too.
    with pytest.raises(err):
        m.split_poly_at([0, 1, 2], [0, 1, 2], 1, nb=2)
    assert capfd.readouterr().err.strip()


@pytest.mark.parametrize("routine, args", [
    ("dist_to_poly", (0, 1, [0, 2, 2], [0, 0, 2])),
    ("split_poly_at", ([0, 2, 2], [0, 0, 2], 3)),
])
@pytest.mark.parametrize("nb", [0, -1, 4])
def test_nb_out_of_range_refused(routine, args, nb, capfd):
    err = _module_error()
    with pytest.raises(err) as info:
        getattr(m, routine)(*args, nb=nb)
    assert str(info.value) == f"(1<=nb<=len(xpoly)) failed for 1st keyword nb: {routine}:nb={nb}"


def test_failed_calls_release_caller_arrays(capfd):
    err = _module_error()
    xs = np.array([0.0, 2.0, 2.0])
    ys = np.array([0.0, 0.0, 2.0])
    short = np.array([0.0, 0.0])
    before = [sys.getrefcount(a) for a in (xs, ys, short)]
    for _ in range(50):
        assert m.dist_to_poly(1, 1, xs, ys) == (1.0, 1.0, 3.0)
        assert m.split_poly_at(xs, ys, 3) == (2, 2.0, 1.0, 4.0)
        for call in (lambda: m.dist_to_poly(1, 1, xs, short),
                     lambda: m.split_poly_at(xs, short, 1),
                     lambda: m.dist_to_poly(1, 1, xs, ys, nb=0),
                     lambda: m.split_poly_at(xs, ys, 1, nb="a")):
            with pytest.raises((err, ValueError)):
                call()
    assert [sys.getrefcount(a) for a in (xs, ys, short)] == before
    capfd.readouterr()


def test_defaulted_nb_of_a_polyline_longer_than_int32_is_refused():
    from checks import longer_than_int32
    huge = longer_than_int32(np.float64)
    with pytest.raises(OverflowError) as info:
        m.dist_to_poly(0, 0, huge, [0.0])
    assert str(info.value) == "_pytlvutl.dist_to_poly() 1st keyword (nb) can't be converted to int"


class _Hook:
    """A ypoly item whose conversion (after xpoly's) runs `act` first."""

    def __init__(self, act):
        self.act = act

    def __float__(self):
        self.act()
        return 0.0


class _Owning(np.ndarray):
    """A subclass whose instances own their data (numpy hands one to the
    call as a plain view of it)."""


def _xpoly(cls):
    """An xpoly of class `cls` that owns its data."""
    return np.array([0.0, 2.0, 2.0]).view(cls).copy()


@pytest.mark.parametrize("cls", [np.ndarray, _Owning], ids=["ndarray", "subclass"])
def test_xpoly_changed_while_ypoly_converts(cls):
    err = _module_error()
    xs = _xpoly(cls)
    with pytest.raises(err) as info:
        m.dist_to_poly(1, 1, xs, [_Hook(lambda: xs.resize(1, refcheck=False)), 0.0, 2.0])
    assert str(info.value) == "(1<=nb<=len(xpoly)) failed for 1st keyword nb: dist_to_poly:nb=3"

    xs = _xpoly(cls)

    def move():
        xs.resize(100000, refcheck=False)  # frees the data first taken
        xs[:3] = [10.0, 12.0, 12.0]

    got = m.dist_to_poly(1, 1, xs, [_Hook(move), 0.0, 2.0])
    assert keys(got) == keys(m.dist_to_poly(1, 1, [10.0, 12.0, 12.0], [0.0, 0.0, 2.0]))


# A large block moved away is given back to the system at once: a kernel
# that read the subclass's old data would stop the process.
def test_large_subclass_xpoly_moved_while_ypoly_converts():
    import subprocess
    script = """if True:
        import numpy as np, _pytlvutl as m
        class Owning(np.ndarray):
            pass
        n = 1 << 18
        xs = Owning((n,), np.float64)
        xs[:] = 1.0
        class Hook:
            def __float__(self):
                xs.resize(2 << 20, refcheck=False)
                xs[0] = 4.0
                return 0.0
        print(m.dist_to_poly(0.0, 0.0, xs, [Hook()] + [0.0] * (n - 1)))
    """
    run = subprocess.run([sys.executable, "-c", script], capture_output=True, text=True, timeout=300,
                         env={**os.environ, "PYTHONPATH": os.pathsep.join(sys.path)})
    assert run.returncode == 0, run.stderr[-2000:]
    assert run.stdout == f"{m.dist_to_poly(0.0, 0.0, [4.0, 1.0], [0.0, 0.0])}\n"


class _Index:
    """An `nb` whose conversion (after xpoly's) runs `act` first."""

    def __init__(self, act, value):
        self.act, self.value = act, value

    def __index__(self):
        self.act()
        return self.value


def test_xpoly_moved_while_nb_converts():
    # ypoly is taken as it is: the hook in nb is the only code that runs
    xs, ys = np.array([0.0, 2.0, 2.0]), np.array([0.0, 0.0, 2.0])

    def move():
        xs.resize(100000, refcheck=False)  # frees the data first taken
        xs[:3] = [10.0, 12.0, 12.0]

    got = m.dist_to_poly(1, 1, xs, ys, nb=_Index(move, 3))
    assert keys(got) == keys(m.dist_to_poly(1, 1, [10.0, 12.0, 12.0], [0.0, 0.0, 2.0]))


# ---------------------------------------------------------------------------
# Module frame

MODULE_DOC = (
    "This module '_pytlvutl' is auto-generated with f2py (version:2).\n"
    "Functions:\n"
    "  d = dist(x1,y1,x2,y2)\n"
    "  d,s,l = dist_p_seg(xp,yp,x1,y1,x2,y2)\n"
    "  ds,s1,s2 = dist_to_poly(xn,yn,xpoly,ypoly,nb=len(xpoly))\n"
    "  ksplit,xsplit,ysplit,totlen = split_poly_at(xpoly,ypoly,split,nb=len(xpoly))\n"
    "."
)

_POLY_PARAMS = (
    "xpoly : input rank-1 array('d') with bounds (nb)\n"
    "ypoly : input rank-1 array('d') with bounds (nb)\n"
)
_NB_PARAM = (
    "\nOther Parameters\n"
    "----------------\n"
    "nb : input int, optional\n"
    "    Default: len(xpoly)\n"
)


def _routine_doc(signature, name, params, results, other=""):
    return (f"{signature}\n\nWrapper for ``{name}``.\n\n"
            "Parameters\n----------\n" + params + other
            + "\nReturns\n-------\n" + results)


ROUTINE_DOCS = {
    "dist": _routine_doc(
        "d = dist(x1,y1,x2,y2)", "dist",
        "".join(f"{a} : input float\n" for a in ("x1", "y1", "x2", "y2")),
        "d : float"),
    "dist_p_seg": _routine_doc(
        "d,s,l = dist_p_seg(xp,yp,x1,y1,x2,y2)", "dist_p_seg",
        "".join(f"{a} : input float\n" for a in ("xp", "yp", "x1", "y1", "x2", "y2")),
        "d : float\ns : float\nl : float"),
    "dist_to_poly": _routine_doc(
        "ds,s1,s2 = dist_to_poly(xn,yn,xpoly,ypoly,[nb])", "dist_to_poly",
        "xn : input float\nyn : input float\n" + _POLY_PARAMS,
        "ds : float\ns1 : float\ns2 : float", _NB_PARAM),
    "split_poly_at": _routine_doc(
        "ksplit,xsplit,ysplit,totlen = split_poly_at(xpoly,ypoly,split,[nb])", "split_poly_at",
        _POLY_PARAMS + "split : input float\n",
        "ksplit : int\nxsplit : float\nysplit : float\ntotlen : float", _NB_PARAM),
}


def test_module_frame():
    assert m.__doc__ == MODULE_DOC
    assert m.__version__ == "$Revision: $"
    assert sorted(n for n in vars(m) if not n.startswith("__")) == sorted(ROUTINE_DOCS)
    # The routine object shows its docstring with one line end added.
    for name, doc in ROUTINE_DOCS.items():
        assert getattr(m, name).__doc__ == doc + "\n", name
