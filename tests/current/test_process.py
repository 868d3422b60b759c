"""What a script does around its calls must not end the process: daemon
threads still inside calls when the interpreter exits, hooks that recurse
through routines, a C++ allocation that fails while a message is built. Each
case runs in an interpreter of its own, as a script would."""
import os
import pathlib
import subprocess
import textwrap

import pytest

from checks import MOD
from loading import PYTHON
from paths import FAIL_ALLOC, MODULES, SANITIZED, STANDIN


def run_script(body, preload=None):
    """Runs `body` with the reference build imported as `m` (numpy as `np`)
    against the stand-in, as the README's command line does."""
    script = f"import numpy as np\nimport {MOD} as m\n" + textwrap.dedent(body)
    env = dict(os.environ, LD_LIBRARY_PATH=str(STANDIN / "current"), PYTHONPATH=str(MODULES))
    if preload:
        env["LD_PRELOAD"] = " ".join(filter(None, [env.get("LD_PRELOAD"), str(preload)]))
    return subprocess.run([PYTHON, "-c", script], capture_output=True, text=True, env=env, timeout=120)


# ------------------------------------------------------------------ exit with daemon threads in calls

# At exit the interpreter ends a daemon thread that tries to take the lock
# back by unwinding its stack: here while numpy makes an output array (it lets
# go of the lock), while it casts a checked int64 array, while a hook of the
# caller's runs (the interpreter lets other threads run between its
# instructions), while a script's __del__ runs as the call lets go of a text
# that a hook made, and while one runs as a failed call lets go of an array
# whose buffer's owner sleeps in its __del__ (with C++ allocations failing).
# Once a sub-interpreter has existed, the interpreter's gilstate check answers
# yes for every thread: the calls must not rely on it.
IN_CALLS = {
    "output array": "m.getselect(300)",
    "checked array": "m.stat_duration(2, 'P', '>', 1.0, np.full(4000, 2, np.int64))",
    "hook": "m.nbobjects(Slow())",
    "__del__": "m.nodeattr(Slow(), 'P')",
    "sequence item": "m.nbobjects(Items())",
    "failed call": "failing_call()",
}


@pytest.mark.skipif(SANITIZED, reason="the address sanitizer's runtime cannot follow a thread unwound at exit: it "
                    "stops on the stack its unwound frames leave poisoned")
@pytest.mark.parametrize("sub", [False, True], ids=["", "after a sub-interpreter"])
@pytest.mark.parametrize("call", IN_CALLS.values(), ids=IN_CALLS.keys())
def test_exit_with_daemon_threads_inside_calls(call, sub):
    body = f"""
        import ctypes, threading, time, _pytlvutl

        if {sub}:
            try:
                import _interpreters as subs
            except ImportError:
                import _xxsubinterpreters as subs
            subs.destroy(subs.create())

        class Text(str):
            def __del__(self):
                sum(range(200))

        class Slow:
            def __index__(self):
                sum(range(200))
                return 2

            def __str__(self):
                return Text("N1")

        class Item:
            def __index__(self):
                del self
                sum(range(3000))
                return 2

            def __del__(self):
                pass

        class Items:
            def __len__(self):
                return 1

            def __getitem__(self, k):
                if k:
                    raise IndexError(k)
                return Item()

        class Owner(bytearray):
            def __del__(self):
                time.sleep(0.3)

        class Src:
            def __array__(self, dtype=None, copy=None):
                return np.frombuffer(Owner(32), np.float64)

        fail = ctypes.CDLL({str(FAIL_ALLOC)!r}).fail_alloc

        def failing_call():
            fail(1)
            try:
                _pytlvutl.dist_to_poly(0.0, 0.0, Src(), [0.0, 1.0, 2.0, 3.0], nb="x")
            except Exception:  # the call's own failure, whatever its type
                pass

        class Cycle:
            def __del__(self):
                time.sleep(1 if "failing" in {call!r} else 0)

        def loop():
            while True:
                {call}

        for _ in range(4):
            threading.Thread(target=loop, daemon=True).start()
        c = Cycle()
        c.me = c
        del c
        time.sleep(0.05)
        print("main done")
    """
    for _ in range(4):
        run = run_script(body, preload=FAIL_ALLOC)
        assert (run.returncode, run.stdout, run.stderr) == (0, "main done\n", "")


# ------------------------------------------------------------------ hooks recursing through routines

# A hook that calls the routine it converts for: each level stacks a call of
# the routine, which the interpreter's recursion guard must count, as it
# counts a builtin's, so that the limit ends it in RecursionError (keeping
# the conversion's message) before the C stack overflows.
RECURSING = {
    "__index__": ("__index__ = lambda s: m.nbobjects(s)", "m.nbobjects(R())",
                  f"{MOD}.nbobjects() 1st argument (typelt) can't be converted to int"),
    "__str__": ("__str__ = lambda s: str(m.nodeattr(s, 'P'))", "m.nodeattr(R(), 'P')",
                f"string_from_pyobj failed in converting 1st argument `sid' of {MOD}.nodeattr to C string"),
    "__float__": ("__float__ = lambda s: m.shearstr('B1', s)[0]", "m.shearstr('B1', R())",
                  f"{MOD}.shearstr() 2nd argument (v) can't be converted to float"),
}
# The main thread at a raised limit, and at the default limit the main thread
# and a thread with 1 MiB of stack (Windows' default).
WHERE = {
    "main thread, limit 5000": ("sys.setrecursionlimit(5000)\ncall()", None),
    "main thread": ("call()", None),
    "1 MiB thread": ("threading.stack_size(1 << 20)\nt = threading.Thread(target=call)\nt.start()\nt.join()", 1 << 20),
}


@pytest.mark.parametrize("where", WHERE, ids=WHERE.keys())
@pytest.mark.parametrize("hook", RECURSING, ids=RECURSING.keys())
def test_hook_recursing_through_a_routine_ends_in_recursion_error(hook, where):
    member, first, message = RECURSING[hook]
    start, stack = WHERE[where]
    if stack and SANITIZED:
        pytest.skip("the sanitizers' stack frames are several times larger: a thread of 1 MiB does not hold "
                    "the interpreter's default depth")
    body = f"""
        import sys, threading

        class R:
            {member}

        def call():
            try:
                {first}
            except BaseException as e:
                print(type(e).__name__, e, sep=": ")
    """
    run = run_script(textwrap.dedent(body) + start)
    assert (run.returncode, run.stdout, run.stderr) == (0, f"RecursionError: {message}\n", "")


# ------------------------------------------------------------------ allocation failures

# The messages of failed calls need no C++ heap: with every C++ allocation
# failing, a call gives its own message; a text copy that needs the heap
# gives MemoryError with the call's message, and the variable object's repr
# MemoryError. No failure leaks a
# level of the recursion guard: the usable depth stays the same.
@pytest.mark.skipif(SANITIZED, reason="the sanitizers replace the allocation functions themselves")
def test_calls_fail_as_they_should_while_cxx_allocations_fail():
    body = f"""
        import ctypes, sys
        sys.path.insert(0, {str(pathlib.Path(__file__).parent.parent)!r})
        from checks import depth
        fail = ctypes.CDLL({str(FAIL_ALLOC)!r}).fail_alloc

        before = depth()
        calls = [lambda: m.nbobjects(None), lambda: m.nodeattr(1 + 1j, b"P\\xff" * 20), lambda: repr(m.pytlvsim),
                 lambda: m.getselect(0)] + [lambda: m.stat_duration(2, "P", ">", 1.0, [2**40])] * 300
        seen = []
        for call in calls:
            fail(1)
            try:
                call()
            except BaseException as e:
                fail(0)
                seen.append(type(e).__name__ + ": " + str(e))
            finally:
                fail(0)
        for line in dict.fromkeys(seen):
            print(line)
        print(len(seen), depth() == before, m.nbobjects(2))
    """
    run = run_script(body, preload=FAIL_ALLOC)
    assert (run.returncode, run.stderr) == (0, "")
    assert run.stdout.splitlines() == [
        f"TypeError: {MOD}.nbobjects() 1st argument (typelt) can't be converted to int",
        f"MemoryError: string_from_pyobj failed in converting 1st argument `sid' of {MOD}.nodeattr to C string",
        "MemoryError: ",
        "ValueError: failed to create intent(cache|hide)|optional array-- must have defined dimensions but got (0,)",
        f"OverflowError: failed in converting 5th argument `bufres' of {MOD}.stat_duration to C/Fortran array",
        "304 True 4",
    ]
