#!/usr/bin/python3
"""Per-call cost of the modules against a hand-written extension on the same engine entries.

Run: /usr/bin/python3 bench/bench_calls.py [--build-dir build] [--rounds 20] [--seconds 0.004]

For each call it prints the time per call of
  project  the reference build `_pytlvsim2021` (and `_pytlvutl` for the geometry);
  floor    `_pytlvfloor` (bench/floor.cpp, built into build/bench): one plain
           METH_FASTCALL function per call that takes exactly the argument
           types, calls the same entry (or geometry function) with the same
           arguments as the project's adapter and builds the same result;
  ctypes   a Python function that calls the same entry through ctypes, taking
           and returning what the project's routine does;
and the ratio project/floor beside the target for it. A keyword call is held
against the positional floor. The three sides run interleaved, each figure is
the best of several rounds (the machine is shared and noisy) and the timing
loop's own cost is subtracted. The cursor step runs past the cursor's end
after its first items, where the entry writes nothing: what is measured is
the call.

Then the resident-memory growth of the process over 10^6 calls of each of
the project's calls (10^4 for the 10^5-point ones, whose arrays take 0.4 MB
each), after a warm-up.

The stand-in engine answers every call; its call log stays off throughout.
"""
import argparse
import ctypes
import gc
import pathlib
import resource
import sys
import time
import timeit

import needs

ROOT = pathlib.Path(__file__).resolve().parent.parent
BIG = 10**5
# The process's own CPU time: what other processes take from a shared
# machine does not count, what the call costs the kernel (page faults of a
# large array) does.
CLOCK = time.process_time


def load(build):
    """The stand-in first, then the modules: a module need carry no path to
    the stand-in, as the loader takes the library already loaded under the
    name the module asks for."""
    engine = ctypes.CDLL(str(build / "standin" / "current" / "libOrvWin32.so"))
    engine.standin_set_logging.argtypes = [ctypes.c_int32]
    engine.standin_set_logging(0)
    engine.standin_log.restype = ctypes.c_int32
    engine.standin_log.argtypes = [ctypes.c_char_p, ctypes.c_int32]
    sys.path[:0] = [str(build / "modules"), str(build / "bench")]
    import _pytlvfloor
    import _pytlvsim2021
    import _pytlvutl
    return engine, _pytlvsim2021, _pytlvutl, _pytlvfloor


def ctypes_side(engine, np):
    """The same entries through ctypes, as a script would call them."""
    i32, i16, f32, P = ctypes.c_int32, ctypes.c_int16, ctypes.c_float, ctypes.POINTER
    byref = ctypes.byref
    vector = np.ctypeslib.ndpointer(np.float32, flags="C_CONTIGUOUS")

    def entry(name, restype, *argtypes):
        f = getattr(engine, name)
        f.restype, f.argtypes = restype, list(argtypes)
        return f

    get_nb_objects = entry("GetNbObjects", i32, P(i32))
    node_val = entry("NodeValbyID", f32, ctypes.c_char_p, ctypes.c_char_p, i32, i32)
    index_attr = entry("GetIndexAttr", i16, ctypes.c_char_p, i32)
    node_attr = entry("GetNodeAttr", None, P(i32), P(i16), P(f32))
    id_elem = entry("GetIdElem", i32, P(i32), P(i32), ctypes.c_char_p, i32)
    next_table = entry("GetNextTableEntry", None, ctypes.c_char_p, P(i32), P(i32), i32)
    ts_val = entry("TSValbyId", i32, P(i32), ctypes.c_char_p, ctypes.c_char_p, P(i32), vector, vector, P(f32), i32, i32)
    get_all = entry("cGetAll", None, P(i32), ctypes.c_char_p, P(i32), vector, i32)

    def nbobjects(typelt):
        return get_nb_objects(byref(i32(typelt)))

    def nodeattr(sid, sattr):
        s, a = sid.encode("latin-1"), sattr.encode("latin-1")
        return node_val(s, a, len(s), len(a))

    def nnodeattr(num, sattr):
        a = sattr.encode("latin-1")
        val = f32(0.0)
        k = index_attr(a, len(a))
        if k > 0:
            node_attr(byref(i32(num)), byref(i16(k)), byref(val))
        return val.value

    def field(width, fill):
        buf = ctypes.create_string_buffer(b" " * width, width + 1)
        n = fill(buf, width)
        return buf.value.decode("latin-1"), n

    def getid(typelt, num):
        def fill(buf, width):
            n = id_elem(byref(i32(typelt)), byref(i32(num)), buf, width)
            if n == 0:
                buf.value = b" " * width
            return n
        return field(48, fill)

    def nexttableentry():
        ncount, lnitem = i32(0), i32(0)
        item, _ = field(18, lambda buf, width: next_table(buf, byref(ncount), byref(lnitem), width))
        return item, ncount.value, lnitem.value

    def ts(typelt, sid, sattr, nbval):
        s, a = sid.encode("latin-1"), sattr.encode("latin-1")
        tim, val = np.zeros(nbval, np.float32), np.zeros(nbval, np.float32)
        n = ts_val(byref(i32(typelt)), s, a, byref(i32(nbval)), tim, val, byref(f32(0.0)), len(s), len(a))
        return tim, val, n

    def getall(typelt, attr, nbval):
        a = attr.encode("latin-1")
        vect = np.zeros(nbval, np.float32)
        get_all(byref(i32(typelt)), a, byref(i32(nbval)), vect, len(a))
        return vect

    return {f.__name__: f for f in (nbobjects, nodeattr, nnodeattr, getid, nexttableentry, ts, getall)}


class Case:
    """One measured call: the project's routine and the ctypes function, called
    alike, and the floor's function, called with the same arguments
    positionally. A keyword call has no floor of its own: it is held against
    the case named by `against`."""

    def __init__(self, label, project, args, floor, via_ctypes, target, keywords=None, against=None, big=False):
        self.label, self.project, self.args, self.target = label, project, args, target
        self.floor, self.via_ctypes, self.against, self.big = floor, via_ctypes, against, big
        self.kwargs = dict(zip(keywords, args)) if keywords else {}
        self.pargs = () if keywords else args

    def call(self):
        return self.project(*self.pargs, **self.kwargs)


def cases(sim, utl, floor, via_ctypes, np):
    xs, ys = np.array([0.0, 10.0]), np.array([0.0, 5.0])
    rows = [
        ("nbobjects(3)", "nbobjects", (3,), 1.5, {}),
        ("nodeattr('N1','P')", "nodeattr", ("N1", "P"), 1.5, {}),
        ("nodeattr(sid=,sattr=)", "nodeattr", ("N1", "P"), 2.0,
         {"keywords": ("sid", "sattr"), "against": "nodeattr('N1','P')"}),
        ("nnodeattr(1,'Q')", "nnodeattr", (1, "Q"), 1.5, {}),
        ("getid(2,3)", "getid", (2, 3), 1.5, {}),
        ("nexttableentry()", "nexttableentry", (), 1.5, {}),
        ("ts(2,'N1','P',48)", "ts", (2, "N1", "P", 48), None, {}),
        ("ts(2,'N1','P',10^5)", "ts", (2, "N1", "P", BIG), 1.1, {"big": True}),
        ("getall(1,'P',10)", "getall", (1, "P", 10), None, {}),
        ("getall(1,'P',10^5)", "getall", (1, "P", BIG), 1.1, {"big": True}),
        ("dist_to_poly, 2 vertices", "dist_to_poly", (3.0, 4.0, xs, ys), 2.0, {}),
    ]
    out = []
    for label, name, args, target, more in rows:
        owner = utl if name == "dist_to_poly" else sim
        out.append(Case(label, getattr(owner, name), args, getattr(floor, name), via_ctypes.get(name), target, **more))
    return out


def timer(fn, args, kwargs=None):
    """A timeit loop of one plain call: the arguments are held in locals, so
    that the statement is the call and nothing else."""
    kwargs = kwargs or {}
    names = [f"a{k}" for k in range(len(args))]
    call = ", ".join(names + [f"{k}=k_{k}" for k in kwargs])
    setup = "; ".join(["f = F"] + [f"{n} = A[{k}]" for k, n in enumerate(names)] +
                      [f"k_{k} = K[{k!r}]" for k in kwargs])
    return timeit.Timer(f"f({call})", setup, CLOCK, globals={"F": fn, "A": args, "K": kwargs})


def calibrated(t, seconds):
    """Calls in one timing of about `seconds`."""
    number, took = t.autorange()
    return max(1, int(number * seconds / took))


def same(a, b, np):
    if isinstance(a, tuple):
        return isinstance(b, tuple) and len(a) == len(b) and all(same(x, y, np) for x, y in zip(a, b))
    if isinstance(a, np.ndarray):
        return isinstance(b, np.ndarray) and a.dtype == b.dtype and np.array_equal(a, b)
    return type(a) is type(b) and a == b


def resident_kib():
    with open("/proc/self/statm") as f:
        return int(f.read().split()[1]) * (resource.getpagesize() // 1024)


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--build-dir", type=pathlib.Path, default=ROOT / "build")
    ap.add_argument("--rounds", type=int, default=20, help="rounds of which the best counts")
    ap.add_argument("--seconds", type=float, default=0.004, help="length of one timing")
    args = ap.parse_args()
    np = needs.module("numpy", "python3-numpy")
    needs.built(args.build_dir, "standin/current/libOrvWin32.so", "modules/_pytlvsim2021*.so",
                "modules/_pytlvutl*.so", "bench/_pytlvfloor*.so")
    engine, sim, utl, floor = load(args.build_dir.resolve())

    table = cases(sim, utl, floor, ctypes_side(engine, np), np)

    # Every side answers alike (the cursor from a fresh opening each time).
    for c in table:
        sides = [c.call, lambda: c.floor(*c.args)] + ([lambda: c.via_ctypes(*c.pargs, **c.kwargs)] if c.via_ctypes else [])
        results = []
        for side in sides:
            sim.tablecount("PUMPS", 1)
            results.append(side())
        for r in results[1:]:
            if not same(results[0], r, np):
                sys.exit(f"{c.label}: the sides answer differently: {results}")

    # Per case: project, floor (none for a keyword call), ctypes; each timing
    # lasts about --seconds, and the sides take turns within a round, each
    # round starting with the next side: the first timing after another case
    # meets the allocator as that case left it (a large array's first
    # allocation maps fresh pages), which must not always fall on one side.
    sides = {}
    for c in table:
        timers = [timer(c.project, c.pargs, c.kwargs), None if c.against else timer(c.floor, c.args),
                  timer(c.via_ctypes, c.pargs, c.kwargs) if c.via_ctypes else None]
        sides[c.label] = [(t, calibrated(t, args.seconds)) if t else None for t in timers]
    loop = timeit.Timer("pass", timer=CLOCK)
    empty = float("inf")
    best = {c.label: [float("inf")] * 3 for c in table}
    for r in range(args.rounds):
        empty = min(empty, loop.timeit(10**6) / 10**6)
        for c in table:
            for k in (r % 3, (r + 1) % 3, (r + 2) % 3):
                side = sides[c.label][k]
                if side:
                    t, number = side
                    best[c.label][k] = min(best[c.label][k], t.timeit(number) / number)

    def ns(label, k):
        return max(0.0, best[label][k] - empty) * 1e9

    print(f"ns per call, best of {args.rounds} rounds, less the timing loop's own {empty * 1e9:.1f} ns;"
          " the stand-in's log off\n")
    print(f"{'call':26s} {'project':>9s} {'floor':>9s} {'ctypes':>9s} {'ratio':>8s} {'target':>8s}")
    for c in table:
        project, floor_ns = ns(c.label, 0), ns(c.against or c.label, 1)
        via = f"{ns(c.label, 2):9.1f}" if c.via_ctypes else f"{'-':>9s}"
        ratio = project / floor_ns if floor_ns > 0 else float("inf")
        target = "" if c.target is None else f"<={c.target}x"
        verdict = "" if c.target is None else ("  met" if ratio <= c.target else "  not met")
        print(f"{c.label:26s} {project:9.1f} {floor_ns:9.1f} {via} {ratio:7.2f}x {target:>8s}{verdict}")
    print("(a keyword call's floor is the positional floor of the same routine)")

    print("\nresident-memory growth over repeated calls of the project's routines, log off")
    for c in table:
        calls = 10**4 if c.big else 10**6
        t = timer(c.project, c.pargs, c.kwargs)
        t.timeit(calls // 100)  # warm-up: numpy's caches, the interpreter's free lists
        gc.collect()
        before = resident_kib()
        t.timeit(calls)
        gc.collect()
        print(f"{c.label:26s} {resident_kib() - before:8d} KiB over {calls:>9,d} calls")

    if engine.standin_log(None, 0) != 3:  # "[]" and its NUL
        sys.exit("the stand-in's log was not off: the figures above include it")


if __name__ == "__main__":
    main()
