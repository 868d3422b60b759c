#!/usr/bin/python3
"""Per-call time of _pytlvutl.dist_to_poly and split_poly_at against shapely.

Run from anywhere as /usr/bin/python3 bench/bench_geometry.py [--build-dir DIR].
The module is loaded from DIR/modules (default: <repo>/build/modules).
"""

import argparse
import math
import pathlib
import sys
import timeit

import needs

np = needs.module("numpy", "python3-numpy")
shapely = needs.module("shapely.geometry", "python3-shapely")
LineString, Point = shapely.LineString, shapely.Point

REPO = pathlib.Path(__file__).resolve().parent.parent
SIZES = (2, 10, 1_000, 100_000)
# Wanted speed-up over shapely, by vertex count: small polylines measure the
# per-call overhead, large ones the loop.
TARGETS = {2: 5.0, 10: 5.0, 100_000: 3.0}
REPEATS = 5
MIN_SECONDS = 0.1  # per repeat


def parse_args():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--build-dir", type=pathlib.Path, default=REPO / "build",
                        help="CMake build folder holding modules/_pytlvutl*.so")
    return parser.parse_args()


def polyline(n, rng):
    """A random walk of n vertices, as the float64 arrays a script would hold."""
    steps = rng.normal(size=(2, n))
    steps[:, 0] = 0.0
    xs, ys = np.cumsum(steps, axis=1)
    return np.ascontiguousarray(xs), np.ascontiguousarray(ys)


def per_call(fn):
    """Best per-call time in seconds over REPEATS runs of an autoranged loop."""
    timer = timeit.Timer(fn)
    number = 1
    while timer.timeit(number) < MIN_SECONDS:
        number *= 2
    return min(timer.repeat(REPEATS, number)) / number


def cases(m, n, rng):
    """(routine, ours, shapely's) callables for one polyline of n vertices,
    after checking that both sides compute the same thing."""
    xs, ys = polyline(n, rng)
    mid = n // 2
    xn, yn = xs[mid] + 0.3, ys[mid] - 0.2
    xn, yn = float(xn), float(yn)

    def ours_dist():
        return m.dist_to_poly(xn, yn, xs, ys)

    def shapely_dist():
        line = LineString(np.column_stack((xs, ys)))
        point = Point(xn, yn)
        return line.distance(point), line.project(point)

    ds, s1, _ = ours_dist()
    d_ref, s_ref = shapely_dist()
    assert math.isclose(ds, d_ref, rel_tol=1e-9, abs_tol=1e-12), (n, ds, d_ref)
    assert math.isclose(s1, s_ref, rel_tol=1e-9, abs_tol=1e-9), (n, s1, s_ref)

    _, _, _, total = m.split_poly_at(xs, ys, 0.0)
    split = 0.5 * total

    def ours_split():
        return m.split_poly_at(xs, ys, split)

    def shapely_split():
        line = LineString(np.column_stack((xs, ys)))
        return line.interpolate(split), line.length

    _, xsplit, ysplit, totlen = ours_split()
    point, length = shapely_split()
    assert math.isclose(totlen, length, rel_tol=1e-9), (n, totlen, length)
    assert math.isclose(xsplit, point.x, rel_tol=1e-9, abs_tol=1e-9), (n, xsplit, point.x)
    assert math.isclose(ysplit, point.y, rel_tol=1e-9, abs_tol=1e-9), (n, ysplit, point.y)

    return [("dist_to_poly", ours_dist, shapely_dist),
            ("split_poly_at", ours_split, shapely_split)]


def main():
    args = parse_args()
    needs.built(args.build_dir, "modules/_pytlvutl*.so")
    sys.path.insert(0, str(args.build_dir / "modules"))
    import _pytlvutl as m

    print(f"module:  {m.__file__}")
    print("timed, per call, best of", REPEATS, "autoranged loops:")
    print("  ours:    dist_to_poly(xn, yn, xpoly, ypoly) and split_poly_at(xpoly, ypoly, split),")
    print("           float64 numpy arrays passed each call, nb defaulted")
    print("  shapely: LineString(np.column_stack((xpoly, ypoly))) built each call, then")
    print("           .distance(Point(xn, yn)) + .project(point)  for dist_to_poly,")
    print("           .interpolate(split) + .length               for split_poly_at")
    print()
    header = f"{'routine':<14} {'vertices':>9} {'ours us':>10} {'shapely us':>11} {'ratio':>8} {'target':>7}"
    print(header)
    print("-" * len(header))
    rng = np.random.default_rng(12345)
    short = []
    for n in SIZES:
        for name, ours, theirs in cases(m, n, rng):
            t_ours = per_call(ours)
            t_theirs = per_call(theirs)
            ratio = t_theirs / t_ours
            target = TARGETS.get(n)
            mark = "-" if target is None else f">={target:g}x"
            if target is not None and ratio < target:
                mark += " !"
                short.append((name, n))
            print(f"{name:<14} {n:>9,} {t_ours * 1e6:>10.3f} {t_theirs * 1e6:>11.3f} "
                  f"{ratio:>7.1f}x {mark:>7}")
    if short:
        print("\nbelow target:", ", ".join(f"{name} at {n}" for name, n in short))


if __name__ == "__main__":
    main()
