"""Imports in a fresh interpreter, as a script would meet a module, and the
run paths a module file carries."""
import json
import os
import subprocess
import sys
import textwrap

from paths import SANITIZED

# children run the interpreter that runs the tests
PYTHON = sys.executable


def fresh_import(module, path, preload=(), env=None, extra_path=()):
    """Imports `module` from the folder `path` in a fresh interpreter whose
    loader searches no folder of ours, after opening the libraries `preload`
    by full path; reports how the import ended and where the module came from."""
    script = textwrap.dedent(f"""
        import ctypes, json, sys
        for library in {[str(p) for p in preload]!r}:
            ctypes.CDLL(library)
        sys.path[:0] = {[str(p) for p in extra_path] + [str(path)]!r}
        try:
            import {module}
            out = {{"ok": True, "file": {module}.__file__}}
        except ImportError as e:
            out = {{"ok": False, "type": type(e).__name__, "message": str(e)}}
        out["loaded"] = {module!r} in sys.modules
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


def run_paths(path):
    """The RPATH and RUNPATH entries of a shared object's dynamic section."""
    run = subprocess.run(["readelf", "-d", str(path)], capture_output=True, text=True, check=True)
    return [line for line in run.stdout.splitlines() if "(RPATH)" in line or "(RUNPATH)" in line]
