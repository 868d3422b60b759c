"""Every routine of every build called with random bad and edge arguments,
some while another thread writes into their arrays, some with arrays of a
subclass whose finalizer rewrites the array it is made from, hooks that
raise exceptions of every sort or keyword names that rewrite the parser's
dictionary, then every object the build shows reached through its slot
wrappers with names of any type: each call returns or raises, a call that
raised left the engine untouched, no call made an array of its argument's
own subclass, a hook's exception ends the call as it should (passed on,
or under the call's message with the hook's as its context), and the calls
leave the thread's recursion depth as it was.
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

from paths import CURRENT_BUILDS, EARLIER_BUILDS, SANITIZED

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
    return env


def fuzz(build, tmp):
    progress = tmp / f"{build}.progress"
    progress.write_bytes(bytes(8))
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
        yield {b: pool.submit(fuzz, b, tmp) for b in selected}


def last_call(build, progress):
    routine, k = (int.from_bytes(progress.read_bytes()[i:i + 4], "little", signed=True) for i in (0, 4))
    shown = subprocess.run(CHILD + [build, str(CALLS), "--show", str(routine), str(k)], capture_output=True,
                           text=True, env=child_env(), timeout=120)
    return shown.stdout.strip() or f"call {k} of routine {routine}: {shown.stderr[-2000:]}"


REPORT_START = re.compile(r"ERROR: AddressSanitizer|runtime error:|Fatal Python error|terminate called")


def report(path, lines=40):
    """The start of the report of what killed the child, else its last lines."""
    text = path.read_text(errors="replace").splitlines()
    start = next((k for k, line in enumerate(text) if REPORT_START.search(line)), max(0, len(text) - lines))
    return "\n".join(text[start:start + lines])


@pytest.mark.parametrize("build", BUILDS)
def test_random_bad_arguments_return_or_raise_before_the_engine(runs, build):
    run, progress, stderr = runs[build].result()
    if run is None:
        pytest.fail(f"{build} still running after {TIMEOUT} s at {last_call(build, progress)}")
    if run.returncode < 0:
        name = signal.Signals(-run.returncode).name
        pytest.fail(f"{build} died of {name} at {last_call(build, progress)}\n{report(stderr)}")
    assert run.returncode == 0, f"{build} failed at {last_call(build, progress)}\n{report(stderr)}"
    result = json.loads(run.stdout.splitlines()[-1])
    print(f"{build}: {result['calls']} calls over {result['routines']} routines, {result['reached']} reaching "
          f"the engine: {result['outcomes']}; through the slot wrappers: {result['slots']}")
    assert result["faults"] == []
    # the log that proves the engine untouched does record the calls that reach it
    assert result["reached"] > 0 or build == "_pytlvutl"
