"""Failing calls, repeated, keep reference counts and memory flat: every path
out of the wrapper releases what the call made."""
import ctypes
import gc
import sys
import tracemalloc

import numpy as np
import pytest

from checks import Undecidable, Unprintable, self_containing

LONG = "N" * 4000  # longer than any copy kept inside the call frame
LONG_BYTES = b"B" * 4000


def shallow(call):
    """Runs `call` with little room to recurse, so that the self-containing
    list gives up after some dozens of levels instead of a thousand."""
    depth, frame = 0, sys._getframe()
    while frame:
        depth, frame = depth + 1, frame.f_back
    old = sys.getrecursionlimit()
    sys.setrecursionlimit(depth + 50)
    try:
        return call()
    finally:
        sys.setrecursionlimit(old)


UNDECIDABLE = Undecidable()
UNPRINTABLE = Unprintable(ZeroDivisionError)
STRIDED = np.frombuffer(b"ABCDEFGH" * 100, "S1")[::2]
LOOP = self_containing()
BIG = 2**31
NOT_LATIN1 = "\u20ac" * 10

# name, call, the objects whose reference counts must stay, repetitions
CASES = [
    ("int None", lambda m: m.batchmode(None), [], 20000),
    ("int text", lambda m: m.batchmode("abc"), [], 20000),
    ("int empty list", lambda m: m.batchmode([]), [], 20000),
    ("int overflow", lambda m: m.batchmode(BIG), [BIG], 20000),
    ("int self-containing list", lambda m: shallow(lambda: m.batchmode(LOOP)), [LOOP], 20000),
    ("float text", lambda m: m.ts(2, LONG, "P", 3, "x"), [LONG], 20000),
    ("truth raising after a long text", lambda m: m.gencmd(1, 2, 0, LONG, UNDECIDABLE), [LONG, UNDECIDABLE], 20000),
    ("text not latin-1", lambda m: m.nodeattr(LONG, NOT_LATIN1), [LONG, NOT_LATIN1], 20000),
    ("text str() raising", lambda m: m.nodeattr(LONG_BYTES, UNPRINTABLE), [LONG_BYTES, UNPRINTABLE], 20000),
    ("text non-contiguous array", lambda m: m.nodeattr(STRIDED, "P"), [STRIDED], 20000),
    ("optional text before failing text", lambda m: m.cmdfile(NOT_LATIN1, LONG), [NOT_LATIN1, LONG], 20000),
    ("output array refused", lambda m: m.ts(2, LONG, "P", 0), [LONG], 20000),
    ("parse error", lambda m: m.batchmode(LONG, LONG), [LONG], 20000),
    ("unknown keyword", lambda m: m.nodeattr(LONG, sattr=LONG, other=LONG), [LONG], 20000),
    ("argument given twice", lambda m: m.nodeattr(LONG, sid=LONG), [LONG], 20000),
    # and calls that succeed, handing arrays and texts back
    ("series fetched", lambda m: m.ts(2, LONG, "P", 8, 0.5), [LONG], 20000),
    ("series fetched by keywords", lambda m: m.ts(2, LONG, sattr="P", nbval=8, fixed_interval=0.5), [LONG], 20000),
]


class _Mallinfo2(ctypes.Structure):
    _fields_ = [(name, ctypes.c_size_t) for name in
                "arena ordblks smblks hblks hblkhd usmblks fsmblks uordblks fordblks keepcost".split()]


_mallinfo2 = ctypes.CDLL(None).mallinfo2
_mallinfo2.restype = _Mallinfo2


def heap_in_use():
    """The bytes that the C heap (malloc, and C++'s new through it) has
    handed out and not had back, in its arenas and its own mappings. Unlike
    resident memory, this does not count freed memory that the allocator
    keeps instead of giving it back to the system, which depends on what the
    process freed before."""
    info = _mallinfo2()
    return info.uordblks + info.hblkhd


@pytest.mark.uninstrumented("the sanitizers' allocator replaces malloc, whose counts the test reads")
@pytest.mark.parametrize("name, call, objects, times", CASES, ids=[c[0] for c in CASES])
def test_repeated_calls_keep_references_and_memory_flat(sim, name, call, objects, times):
    mod, engine = sim

    def repeat(n):
        for _ in range(n):
            try:
                call(mod)
            except Exception:
                pass

    # The stand-in's log of calls that reach it is not the module's memory
    # (some 80 MB of records here): it is off while the calls repeat.
    engine.set_logging(False)
    tracemalloc.start()
    try:
        repeat(times // 10)
        gc.collect()
        refs = [sys.getrefcount(o) for o in objects]
        traced = tracemalloc.get_traced_memory()[0]
        heap = heap_in_use()
        repeat(times)
        gc.collect()
        assert [sys.getrefcount(o) for o in objects] == refs
        assert tracemalloc.get_traced_memory()[0] - traced < 32 * 1024
        # copies longer than the frame's own room come from the C++ heap,
        # which tracemalloc does not see: a leaked 4000-byte copy per call
        # would add some 80 MB here; the bound leaves room for what the
        # allocator's and numpy's caches of freed blocks hold
        assert heap_in_use() - heap < 1024 * 1024
    finally:
        tracemalloc.stop()
        engine.set_logging(True)
