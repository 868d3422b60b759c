"""Every routine of every build called with random bad and edge arguments,
some while another thread writes into their arrays or moves them, some with
arrays of a subclass whose finalizer rewrites the array it is made from,
arrays of a subclass that owns its data (given as they are or handed back by
`__array__`) which hooks resize, hooks that raise exceptions of every sort
or keyword names that rewrite the parser's dictionary, then every object the build shows reached through its slot
wrappers with names of any type: each call returns or raises, a call that
raised left the engine untouched (in the engine builds: _pytlvutl binds
no engine, and there is nothing there that such a check could see),
bytes that are no number given for a number, and arrays of references
given for a text, were refused, no call made an array of its argument's
own subclass, a hook's exception ends the call as it should (passed on,
or under the call's message with the hook's as its context; what making
its type for that raises passed on as raised, or the call's message
under the module's exception), and the calls
leave the thread's recursion depth as it was.
A share of the calls is made again with the module's C++ allocations failing
from a random point on: the call path builds its messages without the heap,
so each gives MemoryError (a long text copy or a hidden buffer needs the
heap) or what it gave without failures, its result or its exception's type
and message.
Each build runs in a process of its own (calls.py), with a memory cap so
that a huge request ends in MemoryError rather than in the machine running
out of memory; a process that dies names the call that killed it."""
import json
import os
import pathlib
import re
import signal
import subprocess
import sys
from concurrent.futures import ThreadPoolExecutor

import pytest

from paths import CURRENT_BUILDS, EARLIER_BUILDS, FAIL_ALLOC, SANITIZED

HERE = pathlib.Path(__file__).resolve().parent
CHILD = [sys.executable, str(HERE / "calls.py")]
BUILDS = ["_pytlvutl", *CURRENT_BUILDS, *EARLIER_BUILDS]
CALLS = int(os.environ.get("PYTLV_FUZZ_CALLS", "3000"))  # per routine and build
WORKERS = min(4, os.cpu_count() or 1)
TIMEOUT = 900  # seconds for one build's calls


def child_env():
    env = dict(os.environ, OPENBLAS_NUM_THREADS="1")
    if SANITIZED:
        # the address space cannot be capped under the sanitizers (their
        # shadow memory is reserved as address space): each allocation is,
        # to 1 GB, and to an eighth of a 32-bit address space, which a few
        # blocks of 1 GB beside the shadow would exhaust
        cap_mb = min(1024, 2 * (sys.maxsize + 1) // 8 >> 20)
        env["ASAN_OPTIONS"] = env.get("ASAN_OPTIONS", "") + f":allocator_may_return_null=1:max_allocation_size_mb={cap_mb}"
    else:
        # the sanitizers replace the allocators themselves
        env["LD_PRELOAD"] = " ".join(filter(None, [env.get("LD_PRELOAD"), str(FAIL_ALLOC)]))
    return env


def fuzz(build, tmp):
    progress = tmp / f"{build}.progress"
    progress.write_bytes(bytes(12))
    stderr = tmp / f"{build}.stderr"
    with open(stderr, "wb") as err:
        try:
            run = subprocess.run(CHILD + [build, str(CALLS), str(progress)], stdout=subprocess.PIPE, stderr=err,
                                 env=child_env(), timeout=TIMEOUT)
        except subprocess.TimeoutExpired:
            run = None  # a call that never returns
    return run, progress, stderr


@pytest.fixture(scope="module")
def runs(request, tmp_path_factory):
    """The run of every build selected, all started at once on a few workers."""
    tmp = tmp_path_factory.mktemp("fuzz")
    selected = [item.callspec.params["build"] for item in request.session.items
                if getattr(item, "module", None) is request.module and hasattr(item, "callspec")]
    with ThreadPoolExecutor(WORKERS) as pool:
        yield {b: pool.submit(fuzz, b, tmp) for b in dict.fromkeys(selected)}


def last_call(build, progress):
    at = [int.from_bytes(progress.read_bytes()[i:i + 4], "little", signed=True) for i in (0, 4, 8)]
    shown = subprocess.run(CHILD + [build, str(CALLS), "--show", *map(str, at)], capture_output=True,
                           text=True, env=child_env(), timeout=120)
    return shown.stdout.strip() or f"call {at[1]} of routine {at[0]}: {shown.stderr[-2000:]}"


REPORT_START = re.compile(r"ERROR: AddressSanitizer|runtime error:|Fatal Python error|terminate called")


def report(path, lines=40):
    """The start of the report of what killed the child, else its last lines."""
    text = path.read_text(errors="replace").splitlines()
    start = next((k for k, line in enumerate(text) if REPORT_START.search(line)), max(0, len(text) - lines))
    return "\n".join(text[start:start + lines])


def result_of(runs, build):
    """What the build's child reported; fails the test when the child died,
    hung or failed."""
    run, progress, stderr = runs[build].result()
    if run is None:
        pytest.fail(f"{build} still running after {TIMEOUT} s at {last_call(build, progress)}")
    if run.returncode < 0:
        name = signal.Signals(-run.returncode).name
        pytest.fail(f"{build} died of {name} at {last_call(build, progress)}\n{report(stderr)}")
    assert run.returncode == 0, f"{build} failed at {last_call(build, progress)}\n{report(stderr)}"
    return json.loads(run.stdout.splitlines()[-1])


@pytest.mark.parametrize("build", BUILDS)
def test_random_bad_arguments_return_or_raise_before_the_engine(runs, build):
    result = result_of(runs, build)
    print(f"{build}: {result['calls']} calls over {result['routines']} routines, {result['reached']} reaching "
          f"the engine: {result['outcomes']}; through the slot wrappers: {result['slots']}")
    assert result["faults"] == []
    # the log that proves the engine untouched does record the calls that reach it
    assert result["reached"] > 0 or build == "_pytlvutl"


@pytest.mark.skipif(SANITIZED, reason="the sanitizers replace the allocation functions themselves")
@pytest.mark.parametrize("build", BUILDS)
def test_calls_with_cxx_allocations_failing_give_memory_error_or_their_own_outcome(runs, build):
    result = result_of(runs, build)
    print(f"{build}, again with C++ allocations failing: {result['failing']}")
    assert result["failing"] is not None, "the allocation-failure shim is not preloaded"
    assert result["failing_faults"] == []
    # the failures do reach the calls (long texts): the shim is in place
    assert result["failing"].get("MemoryError", 0) > 0 or build == "_pytlvutl"
