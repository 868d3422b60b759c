"""Loading: a build imports only when its engine library offers every entry
it binds, and binds exactly the entries of its routines."""
import importlib
import subprocess

import pytest

from entries import ROUTINE_ENTRIES
from loading import fresh_import, run_paths
from paths import CURRENT_BUILDS, EARLIER_BUILDS, MODULES, STANDIN


def module_file(build):
    (path,) = MODULES.glob(build + ".*.so")
    return path


def engine(entry_set, library):
    return STANDIN / entry_set / f"lib{library}.so"


ALL_BUILDS = {**CURRENT_BUILDS, **{build: "OrvWin32" for build in EARLIER_BUILDS}}


def test_modules_carry_no_run_path():
    # a run path would let the loader find the stand-in beside the modules
    # and pass it off as the engine
    files = sorted(MODULES.glob("*.so"))
    assert len(files) == len(ALL_BUILDS) + 1
    assert {f.name: run_paths(f) for f in files} == {f.name: [] for f in files}


@pytest.mark.parametrize("build", ALL_BUILDS)
def test_import_fails_cleanly_without_engine_library(build):
    # The stand-in lies in the build tree, yet nothing sends the loader there.
    out, _ = fresh_import(build, MODULES)
    assert not out["ok"] and out["type"] == "ImportError" and not out["loaded"]
    assert f"lib{ALL_BUILDS[build]}.so: cannot open shared object file" in out["message"]


@pytest.mark.parametrize("build", CURRENT_BUILDS)
def test_import_fails_cleanly_when_engine_lacks_an_entry(build):
    # The incomplete stand-in lacks SolveH.
    out, _ = fresh_import(build, MODULES, preload=[engine("incomplete", CURRENT_BUILDS[build])])
    assert not out["ok"] and out["type"] == "ImportError" and not out["loaded"]
    assert "SolveH" in out["message"]


@pytest.mark.parametrize("build", ["_pytlvsim2021", "_pytlvsim"])
def test_import_with_the_stand_in_loaded_first_succeeds(build):
    out, _ = fresh_import(build, MODULES, preload=[engine("current", CURRENT_BUILDS[build])])
    assert out["ok"] and out["loaded"]


def test_import_through_the_loader_path_succeeds():
    out, _ = fresh_import("_pytlv_th", MODULES, env={"LD_LIBRARY_PATH": str(STANDIN / "current")})
    assert out["ok"] and out["loaded"]


def test_numpy_failing_to_import_fails_the_import(tmp_path):
    fake = tmp_path / "fake" / "numpy"
    fake.mkdir(parents=True)
    (fake / "__init__.py").write_text("raise ImportError('no numpy in this test')\n")
    out, stderr = fresh_import("_pytlvsim2021", MODULES, preload=[engine("current", "OrvWin32")],
                               extra_path=[tmp_path / "fake"])
    assert out == {"ok": False, "type": "ImportError", "message": "numpy.core.multiarray failed to import",
                   "loaded": False}
    # the detailed error goes to the standard error stream
    assert "no numpy in this test" in stderr


# ------------------------------------------------------------------ linking

def dynamic_symbols(path, *flags):
    run = subprocess.run(["nm", "-D", *flags, str(path)], capture_output=True, text=True, check=True)
    symbols = set()
    for line in run.stdout.splitlines():
        parts = line.split()
        if flags == ("--undefined-only",) and parts[0] != "U":
            continue  # weak references of the C run-time
        symbols.add(parts[-1])
    return symbols


def engine_entries(library):
    exported = dynamic_symbols(STANDIN / "current" / f"lib{library}.so", "--defined-only")
    return {s for s in exported if not s.startswith(("_Z", "standin_"))}


def routines_of(build):
    mod = importlib.import_module(build)
    kind = type(mod.iniorv)
    return [k for k, v in vars(mod).items() if type(v) is kind]


@pytest.mark.uninstrumented("instrumented code imports the sanitizer runtime's own symbols")
@pytest.mark.parametrize("build", CURRENT_BUILDS)
def test_build_binds_exactly_the_entries_of_its_routines(build):
    path = module_file(build)
    routines = routines_of(build)
    unknown = [r for r in routines if r not in ROUTINE_ENTRIES]
    assert not unknown, f"tests/entries.py lacks the entries of {unknown}"
    expected = set().union(*(ROUTINE_ENTRIES[r] for r in routines))

    undefined = {s.split("@")[0] for s in dynamic_symbols(path, "--undefined-only")}
    entries = engine_entries(CURRENT_BUILDS[build])
    assert undefined & entries == expected
    assert not {s for s in undefined if s.startswith("standin_")}
    # nothing else unversioned beyond the interpreter's own API
    unversioned = {s for s in dynamic_symbols(path, "--undefined-only") if "@" not in s}
    assert {s for s in unversioned - entries if not s.startswith(("Py", "_Py"))} == set()

    assert dynamic_symbols(path, "--defined-only") == {"PyInit_" + build}


@pytest.mark.parametrize("build", CURRENT_BUILDS)
def test_build_needs_its_own_engine_library_only(build):
    run = subprocess.run(["readelf", "-d", str(module_file(build))], capture_output=True, text=True, check=True)
    needed = {line.split("[")[1].rstrip("]") for line in run.stdout.splitlines() if "(NEEDED)" in line}
    engines = {f"lib{lib}.so" for lib in set(CURRENT_BUILDS.values())}
    assert needed & engines == {f"lib{CURRENT_BUILDS[build]}.so"}
