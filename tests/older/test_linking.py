"""Each build for the older engines binds exactly the engine entries of the
routines it has: the older entries where its release has its own, the
current ones elsewhere."""
import importlib
import subprocess

import pytest

from entries import EARLIER_ENTRIES, ROUTINE_ENTRIES
from paths import EARLIER_BUILDS, MODULES, STANDIN


def undefined_symbols(path):
    run = subprocess.run(["nm", "-D", "--undefined-only", str(path)], capture_output=True, text=True, check=True)
    # "U name@VERSION" for the C run-time, plain "U name" for the engine;
    # weak references ("w") are the run-time's own
    return {line.split()[-1].split("@")[0] for line in run.stdout.splitlines() if line.split()[0] == "U"}


def older_engine_entries():
    run = subprocess.run(["nm", "-D", "--defined-only", str(STANDIN / "older" / "libOrvWin32.so")],
                         capture_output=True, text=True, check=True)
    names = {line.split()[-1] for line in run.stdout.splitlines()}
    return {n for n in names if not n.startswith(("_Z", "standin_"))}


def entries_of(routine, release):
    if release in EARLIER_ENTRIES.get(routine, {}):
        return EARLIER_ENTRIES[routine][release]
    assert routine in ROUTINE_ENTRIES, f"tests/entries.py lacks the entries of {routine} in {release}"
    return ROUTINE_ENTRIES[routine]


@pytest.mark.parametrize("build", sorted(EARLIER_BUILDS))
def test_build_binds_exactly_the_entries_of_its_routines(build):
    mod = importlib.import_module(build)
    kind = type(mod.iniorv)
    routines = [name for name, v in vars(mod).items() if type(v) is kind]
    expected = set().union(*(entries_of(r, EARLIER_BUILDS[build]) for r in routines))
    (path,) = MODULES.glob(build + ".*.so")
    assert undefined_symbols(path) & older_engine_entries() == expected
