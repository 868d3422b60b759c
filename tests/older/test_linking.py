"""Each build for the older engines binds exactly the engine entries of its
routines: the older entry set where its release has its own, the current
entries for the routines that run the current code."""
import importlib
import subprocess

import pytest

from entries import entries_of
from paths import EARLIER_BUILDS, MODULES, STANDIN


def symbols(path, *flags):
    """Dynamic symbols without version suffix; of the undefined ones only
    the strong references (weak ones belong to the C run-time)."""
    run = subprocess.run(["nm", "-D", *flags, str(path)], capture_output=True, text=True, check=True)
    lines = [line.split() for line in run.stdout.splitlines()]
    return {p[-1].split("@")[0] for p in lines if "--undefined-only" not in flags or p[0] == "U"}


@pytest.mark.parametrize("build", sorted(EARLIER_BUILDS))
def test_build_binds_exactly_the_entries_of_its_routines(build):
    mod = importlib.import_module(build)
    kind = type(mod.iniorv)
    routines = [name for name, value in vars(mod).items() if type(value) is kind]
    expected = set().union(*(entries_of(EARLIER_BUILDS[build], r) for r in routines))

    (path,) = MODULES.glob(build + ".*.so")
    exported = symbols(STANDIN / "older" / "libOrvWin32.so", "--defined-only")
    engine = {s for s in exported if not s.startswith(("_Z", "standin_"))}
    assert symbols(path, "--undefined-only") & engine == expected
    assert symbols(path, "--defined-only") == {"PyInit_" + build}


# How many engine entries each older build binds in all.
BOUND = {"2016b": 73, "2016a": 68, "2016": 65, "2015": 59, "2014": 37}


@pytest.mark.parametrize("build", sorted(EARLIER_BUILDS))
def test_number_of_entries_bound(build):
    (path,) = MODULES.glob(build + ".*.so")
    exported = symbols(STANDIN / "older" / "libOrvWin32.so", "--defined-only")
    engine = {s for s in exported if not s.startswith(("_Z", "standin_"))}
    assert len(symbols(path, "--undefined-only") & engine) == BOUND[EARLIER_BUILDS[build]]
