import subprocess
import sys
import textwrap

from paths import STANDIN


def test_call_reaches_engine_with_lengths(sim):
    mod, engine = sim
    assert mod.nodeattr("N1", "P") == 4.5
    assert engine.calls() == [{"entry": "NodeValbyID", "args": ["N1", "P"], "lens": [2, 1]}]


def test_log_is_kept_only_while_switched_on(sim):
    mod, engine = sim
    engine.set_result("GetNbObjects", 7)
    engine.set_logging(False)
    try:
        # the answers, overrides included, do not depend on the log
        assert mod.nodeattr("N1", "P") == 4.5
        assert mod.nbobjects(2) == 7
        assert list(mod.ts(2, "N1", "P", 3)[0]) == [0.0, 0.5, 1.0]
        assert engine.calls() == []
    finally:
        engine.set_logging(True)
    mod.nbobjects(2)
    assert engine.calls() == [{"entry": "GetNbObjects", "args": [2], "lens": []}]


def test_log_is_off_when_the_engine_loads():
    # a fresh process, as a benchmark or the example starts
    script = textwrap.dedent(f"""
        import ctypes
        lib = ctypes.CDLL({str(STANDIN / "current" / "libOrvWin32.so")!r})
        lib.GetNbObjects(ctypes.byref(ctypes.c_int32(2)))
        print(lib.standin_log(None, 0))
    """)
    run = subprocess.run([sys.executable, "-c", script], capture_output=True, text=True, timeout=60, check=True)
    assert run.stdout.split() == ["3"]  # "[]" and its NUL
