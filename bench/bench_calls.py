"""Per-call overhead of the engine-binding wrapper, against the stand-in engine.

Run: /usr/bin/python3 bench/bench_calls.py [--build-dir build]
Prints the best time per call over several repetitions. The stand-in's call
log grows with every call, so it is cleared between repetitions.
"""
import argparse
import ctypes
import pathlib
import sys
import timeit

ROOT = pathlib.Path(__file__).resolve().parent.parent


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--build-dir", default=str(ROOT / "build"))
    ap.add_argument("--number", type=int, default=20000)
    args = ap.parse_args()
    build = pathlib.Path(args.build_dir)
    sys.path.insert(0, str(build / "modules"))
    import numpy as np
    # the modules carry no run path: the stand-in loaded first is the engine
    engine = ctypes.CDLL(str(build / "standin" / "current" / "libOrvWin32.so"))
    import _pytlvsim2021 as sim

    sim.iniorv()
    cases = {
        "nbobjects(2)": lambda: sim.nbobjects(2),
        "nodeattr('N1','P')": lambda: sim.nodeattr("N1", "P"),
        "nnodeattr(1,'Q')": lambda: sim.nnodeattr(1, "Q"),
        "nodexyz('N1')": lambda: sim.nodexyz("N1"),
        "keyword(1)": lambda: sim.keyword(1),
        "ts(2,'N1','P',48)": lambda: sim.ts(2, "N1", "P", 48),
        "nbobjects(np.int32(2))": lambda: sim.nbobjects(np.int32(2)),
    }
    print(f"{'call':28s} {'us/call':>9s}")
    for name, fn in cases.items():
        best = float("inf")
        for _ in range(5):
            engine.standin_reset()
            t = timeit.timeit(fn, number=args.number)
            best = min(best, t / args.number)
        print(f"{name:28s} {best * 1e6:9.3f}")
    engine.standin_reset()


if __name__ == "__main__":
    main()
