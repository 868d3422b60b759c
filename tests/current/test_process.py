"""What a script does around its calls must not end the process: daemon
threads still inside calls when the interpreter exits, hooks that recurse
through routines, a C++ allocation that fails while a message is built. Each
case runs in an interpreter of its own, as a script would."""
import os
import pathlib
import re
import subprocess
import textwrap
from concurrent.futures import ThreadPoolExecutor

import pytest

from checks import MOD
from loading import PYTHON
from paths import FAIL_ALLOC, LINGER, MODULES, SANITIZED, STANDIN

WORKERS = min(8, os.cpu_count() or 1)  # children run at once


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
# yes for every thread: the calls must not rely on it. Hooks that sleep for
# a random while (a keyword's __eq__ run by the parser, the __index__ of a
# sequence's item, each with an object that only the call holds) have
# threads take the lock back all through the interpreter's finalisation and
# after it, while the process lingers at exit: no thread state is current
# any more then.
IN_CALLS = {
    "output array": ("m.getselect(300)", 4),
    "checked array": ("m.stat_duration(2, 'P', '>', 1.0, np.full(4000, 2, np.int64))", 4),
    "hook": ("m.nbobjects(Slow())", 4),
    "__del__": ("m.nodeattr(Slow(), 'P')", 4),
    "sequence item": ("m.nbobjects(Items())", 4),
    "failed call": ("failing_call()", 4),
    "keyword's __eq__ sleeping": ("m.nodeattr(**{Key('sid'): 'N1', 'sattr': 'P'})", 24),
    "sequence item's __index__ sleeping": ("m.nbobjects(Dozings())", 24),
}
RUNS = 8  # of each case, at once (a sleeping hook meets the last window in about half the runs)


@pytest.mark.skipif(SANITIZED, reason="the address sanitizer's runtime cannot follow a thread unwound at exit: it "
                    "stops on the stack its unwound frames leave poisoned")
@pytest.mark.parametrize("sub", [False, True], ids=["", "after a sub-interpreter"])
@pytest.mark.parametrize("case", IN_CALLS)
def test_exit_with_daemon_threads_inside_calls(case, sub):
    call, threads = IN_CALLS[case]
    body = f"""
        import ctypes, random, threading, time, _pytlvutl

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

        class Key(str):
            __hash__ = str.__hash__

            def __eq__(self, other):
                time.sleep(random.random() * 0.03)
                return str.__eq__(self, other)

        class Dozing:
            def __index__(self):
                del self
                time.sleep(random.random() * 0.03)
                return 2

        class Dozings(Items):
            def __getitem__(self, k):
                if k:
                    raise IndexError(k)
                return Dozing()

        class Owner(bytearray):
            def __del__(self):
                time.sleep(0.3)

        class Src:
            def __array__(self, dtype=None, copy=None):
                return np.frombuffer(Owner(32), np.float64)

        fail = ctypes.CDLL({str(FAIL_ALLOC)!r}).fail_alloc
        ctypes.CDLL({str(LINGER)!r}).linger_at_exit(40)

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

        for _ in range({threads}):
            threading.Thread(target=loop, daemon=True).start()
        c = Cycle()
        c.me = c
        del c
        time.sleep(0.05)
        print("main done")
    """
    with ThreadPoolExecutor(WORKERS) as pool:
        runs = list(pool.map(lambda _: run_script(body, preload=FAIL_ALLOC), range(RUNS)))
    for run in runs:
        assert (run.returncode, run.stdout, run.stderr) == (0, "main done\n", "")


# ------------------------------------------------------------------ recursion through routines

# A hook that calls the routine it converts for stacks a call of the routine
# on each level; a list that holds itself, given as a number, stacks the
# sequence fallback's descent into its first item. Either must end in
# RecursionError (keeping the conversion's message) before the thread's C
# stack runs out, whatever the stack's size and the recursion limit.
INT_FAILED = f"{MOD}.nbobjects() 1st argument (typelt) can't be converted to int"
RECURSING = {
    "__index__": ("class R:\n    __index__ = lambda s: m.nbobjects(s)", "m.nbobjects(R())", INT_FAILED),
    "__str__": ("class R:\n    __str__ = lambda s: str(m.nodeattr(s, 'P'))", "m.nodeattr(R(), 'P')",
                f"string_from_pyobj failed in converting 1st argument `sid' of {MOD}.nodeattr to C string"),
    "__float__": ("class R:\n    __float__ = lambda s: m.shearstr('B1', s)[0]", "m.shearstr('B1', R())",
                  f"{MOD}.shearstr() 2nd argument (v) can't be converted to float"),
    "list holding itself": ("box = []\nbox.append(box)", "m.nbobjects(box)", INT_FAILED),
    # Assigning the module variable runs the value's own code too; the
    # innermost level's RecursionError comes out as raised, its wording the
    # interpreter's or the guard's.
    "module variable's __index__": ("class R:\n    def __index__(s):\n        m.pytlvsim.vers_tlvdll = s\n"
                                    "        return 0", "m.pytlvsim.vers_tlvdll = R()", None),
    "module variable's __array__": ("class R:\n    def __array__(s, dtype=None, copy=None):\n"
                                    "        m.pytlvsim.vers_tlvdll = s\n        return np.array(0)",
                                    "m.pytlvsim.vers_tlvdll = R()", None),
}


def in_thread(kib, limit=None):
    """A thread of `kib` KiB of stack that calls `call`, at `limit`."""
    raised = f"sys.setrecursionlimit({limit})\n" if limit else ""
    return f"{raised}threading.stack_size({kib} << 10)\nt = threading.Thread(target=call)\nt.start()\nt.join()"


# The main thread at the default limit and a raised one, and with its stack
# limit lowered after a first call has looked at its stack; threads from
# 64 KiB (what some programs give their workers) to 1 MiB (Windows' default)
# at the default limit, and a thread of 1 MiB at a limit it could never hold.
LOWER_STACK_LIMIT = """m.nbobjects(2.5)
import resource
hard = resource.getrlimit(resource.RLIMIT_STACK)[1]
resource.setrlimit(resource.RLIMIT_STACK, (512 << 10 if hard == resource.RLIM_INFINITY else min(512 << 10, hard), hard))
"""
WHERE = {
    "main thread": "call()",
    "main thread, limit 5000": "sys.setrecursionlimit(5000)\ncall()",
    "main thread, stack limit lowered to 512 KiB": LOWER_STACK_LIMIT + "call()",
    **{f"{kib} KiB thread": in_thread(kib) for kib in (64, 128, 512, 1024)},
    "1 MiB thread, limit 100000": in_thread(1024, 100000),
}


@pytest.mark.parametrize("where", WHERE)
@pytest.mark.parametrize("recursion", RECURSING)
def test_recursion_through_a_routine_ends_in_recursion_error(recursion, where):
    setup, first, message = RECURSING[recursion]
    body = f"""
        import sys, threading

        def call():
            try:
                {first}
            except BaseException as e:
                print(type(e).__name__, e, sep=": ")
    """
    run = run_script(f"{setup}\n" + textwrap.dedent(body) + WHERE[where])
    expected = f"RecursionError: {message}\n"
    if message is None:  # the interpreter's own wording, which differs between versions
        expected = run.stdout if re.fullmatch(r"RecursionError: [^\n]+\n", run.stdout) else "RecursionError: ...\n"
    assert (run.returncode, run.stdout, run.stderr) == (0, expected, "")


# The room the recursion guard keeps follows the thread's stack: a small
# thread still has room for calls whose arguments run code (a numpy scalar,
# an __index__, lists made into arrays), which give what they give in the
# main thread.
def test_calls_that_run_code_work_in_a_small_thread():
    body = """
        import threading

        class Two:
            def __index__(self):
                return 2

        def calls():
            return [m.nbobjects(np.int64(2)), m.nbobjects(Two()), m.setdensity([1.0], [2.0]),
                    m.nodeattr(np.bytes_(b"N1"), "P")]

        seen = []
        threading.stack_size(64 << 10)
        t = threading.Thread(target=lambda: seen.append(calls()))
        t.start()
        t.join()
        print(seen == [calls()])
    """
    run = run_script(body)
    assert (run.returncode, run.stdout, run.stderr) == (0, "True\n", "")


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


# ------------------------------------------------------------------ output arrays beyond the address space

# An output array that numpy cannot allocate raises numpy's own MemoryError.
# numpy asks for zeroed memory, which Linux hands out only as its pages are
# written, so without a limit the call returns wherever the kernel grants the
# address space; under a limit it fails. The child allows itself 512 MiB
# more than it holds, less than the 1.12 GiB of one of the two arrays.
def test_output_array_beyond_the_address_space_limit_raises_numpys_memory_error():
    body = """
        import resource
        with open("/proc/self/statm") as statm:
            held = int(statm.read().split()[0]) * resource.getpagesize()
        resource.setrlimit(resource.RLIMIT_AS, (held + 2**29, held + 2**29))
        try:
            m.ts(2, "N1", "P", 300000000)
        except MemoryError as e:
            print(e)
        print(m.ts(2, "N1", "P", 4)[2])
    """
    run = run_script(body)
    assert (run.returncode, run.stderr) == (0, "")
    assert run.stdout.splitlines() == [
        "Unable to allocate 1.12 GiB for an array with shape (300000000,) and data type float32", "4"]
