"""Loading: a build imports only when its engine library offers every entry
it binds, and binds exactly the entries of its routines."""
import importlib
import json
import os
import shutil
import subprocess
import textwrap

import pytest

from entries import ROUTINE_ENTRIES
from paths import CURRENT_BUILDS, MODULES, SANITIZED, STANDIN

PYTHON = "/usr/bin/python3"


def module_file(build):
    (path,) = MODULES.glob(build + ".*.so")
    return path


def try_import(build, path, env=None, extra_path=()):
    """Imports `build` in a fresh interpreter; reports how the import ended."""
    script = textwrap.dedent(f"""
        import json, sys
        sys.path[:0] = {[str(p) for p in extra_path] + [str(path)]!r}
        try:
            import {build}
            out = {{"ok": True}}
        except ImportError as e:
            out = {{"ok": False, "type": type(e).__name__, "message": str(e)}}
        out["loaded"] = {build!r} in sys.modules
        print(json.dumps(out))
    """)
    # the sanitizer runtime, preloaded for every interpreter of the sanitizer
    # job, stays: instrumented modules cannot load without it
    drop = ("LD_LIBRARY_PATH", "PYTHONPATH") + (() if SANITIZED else ("LD_PRELOAD",))
    clean = {k: v for k, v in os.environ.items() if k not in drop}
    clean.update(env or {})
    run = subprocess.run([PYTHON, "-c", script], capture_output=True, text=True, env=clean, timeout=60)
    # the import must fail as an exception, not take the process down
    assert run.returncode == 0, run.stderr
    return json.loads(run.stdout), run.stderr


@pytest.mark.parametrize("build", CURRENT_BUILDS)
def test_import_fails_cleanly_without_engine_library(build, tmp_path):
    # No standin/current beside this copy: its run path finds no engine.
    lonely = tmp_path / "mods"
    lonely.mkdir()
    shutil.copy(module_file(build), lonely)
    out, _ = try_import(build, lonely)
    assert not out["ok"] and out["type"] == "ImportError" and not out["loaded"]
    assert f"lib{CURRENT_BUILDS[build]}.so" in out["message"]


@pytest.mark.parametrize("build", CURRENT_BUILDS)
def test_import_fails_cleanly_when_engine_lacks_an_entry(build, tmp_path):
    # The incomplete stand-in, found first through LD_LIBRARY_PATH, lacks SolveH.
    shutil.copy(STANDIN / "incomplete" / "libOrvWin32.so", tmp_path / f"lib{CURRENT_BUILDS[build]}.so")
    out, _ = try_import(build, MODULES, env={"LD_LIBRARY_PATH": str(tmp_path)})
    assert not out["ok"] and out["type"] == "ImportError" and not out["loaded"]
    assert "SolveH" in out["message"]


def test_import_with_the_complete_engine_succeeds():
    out, _ = try_import("_pytlvsim2021", MODULES)
    assert out == {"ok": True, "loaded": True}


def test_numpy_failing_to_import_fails_the_import(tmp_path):
    fake = tmp_path / "fake" / "numpy"
    fake.mkdir(parents=True)
    (fake / "__init__.py").write_text("raise ImportError('no numpy in this test')\n")
    out, stderr = try_import("_pytlvsim2021", MODULES, extra_path=[tmp_path / "fake"])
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
