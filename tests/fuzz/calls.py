"""Random bad and edge arguments for every routine of one build.

Run in a process of its own, one per build (the two entry sets cannot share
a process), by test_fuzz.py:

    python3 calls.py BUILD CALLS PROGRESS     run CALLS calls per routine
    python3 calls.py BUILD CALLS --show R K A print call K of routine R
                                              (C++ allocations failing from
                                              the A-th on; 0 for none)

Each routine gets its own generator, seeded from the build and routine
names, so that call K of a routine can be regenerated without running the
calls before it. Before each call the routine's index, the call's number and
the point where C++ allocations start failing (0 when none fail) go to the
PROGRESS file (mapped into memory, so it survives the process being killed).
The result, one JSON object, goes to stdout.

When the allocation-failure shim is preloaded (test_fuzz.py preloads it but
under the sanitizers, whose runtime replaces the allocators), a share of the
calls is made a second time, regenerated from the same seed, with C++
allocations failing from a random point on: each must give MemoryError or
what it gave without failures.
"""
import array
import collections
import ctypes
import gc
import json
import mmap
import pathlib
import random
import re
import resource
import struct
import sys
import threading
import warnings
import zlib

HERE = pathlib.Path(__file__).resolve().parent
sys.path.insert(0, str(HERE.parent))

from checks import ENGINE_DATE, depth, is_module_error  # noqa: E402
from paths import CURRENT_BUILDS, EARLIER_BUILDS, FAIL_ALLOC, MODULES, SANITIZED  # noqa: E402

sys.path.insert(0, str(MODULES))

import numpy as np  # noqa: E402

SEED = 20261212
GEOMETRY = "_pytlvutl"
# Room for the calls beyond what the interpreter, numpy and the module hold
# at the start; a bigger request must end in MemoryError. Under the
# sanitizers the cap is on each allocation instead (test_fuzz.py).
HEADROOM = 1 << 30
PROGRESS = struct.Struct("<iii")
# The share of calls made again with C++ allocations failing, and the
# allocations that go on before they fail: a call makes a few at most (long
# text copies, hidden buffers).
FAILING_SHARE = 0.1
FAILING_AFTER = range(1, 4)


# ------------------------------------------------------------------ signatures

def signature(routine):
    """[(name, kind, optional)] from the routine's docstring; kind is "int",
    "float", "text" or ("array", typecode, bound)."""
    doc = routine.__doc__
    head = doc.split("\n")[0]
    inside = head[head.index("(") + 1:head.rindex(")")]
    required = [n for n in inside.split("[")[0].split(",") if n]
    params = []
    for name, text in re.findall(r"^(\w+) : input (.*)$", doc, re.M):
        array = re.match(r"rank-1 array\('(\w)'\) with bounds \((\w+)\)", text)
        if array:
            kind = ("array", array.group(1), array.group(2))
        elif text.startswith("int"):
            kind = "int"
        elif text.startswith("float"):
            kind = "float"
        elif text.startswith("string"):
            kind = "text"
        else:
            raise ValueError(f"unknown parameter kind {text!r} in {head}")
        params.append((name, kind, name not in required))
    return params


# ------------------------------------------------------------------ awkward objects

class HookError(Exception):
    """Raised by the conversion hooks below."""


class Built(type):
    """A metaclass with a __call__ of its own: what an exception of its
    classes is made by, a routine's message included."""

    def __call__(cls, *args):
        made = super().__call__(*args)
        made.built = True
        return made


class BuiltError(Exception, metaclass=Built):
    """An exception whose class is made by its metaclass's __call__."""


def raising_when_made(raised):
    """An exception type whose __init__, made with a routine's message (not
    with a hook's label), raises `raised` instead. What passes as raised
    (no Exception, MemoryError, RecursionError) is noted in RAISED, with the
    hook's exception it was made from: it must end the call, that one as its
    __context__. Any other gives the module's exception over the hook's."""
    def __init__(self, *args):
        super(made, self).__init__(*args)
        if args and not str(args[0]).startswith("hook"):
            e = raised(f"made with {args[0]!r}")
            if not isinstance(e, Exception) or isinstance(e, (MemoryError, RecursionError)):
                e.made_from = RAISED[-1]
                RAISED.append(e)
            raise e

    made = type(f"RaisingWhenMade{raised.__name__}", (HookError,), {"__init__": __init__})
    return made


# What a watched hook raises: a routine's conversion message keeps the type
# (made as a script would make it) with the hook's exception as __context__,
# MemoryError stays MemoryError, and what is no Exception passes unchanged.
WATCHED_RAISES = [HookError, BuiltError, MemoryError, SystemExit, KeyboardInterrupt, GeneratorExit,
                  *map(raising_when_made, [KeyboardInterrupt, SystemExit, GeneratorExit, MemoryError, RecursionError,
                                           ValueError])]
RAISED = []  # what watched hooks raised during the call under way, in order


class Hook:
    """An argument whose conversion runs Python code: `act` runs on every
    conversion hook, then the hook answers `value` (or raises `raises`, an
    exception type; HookError when True). A watched hook notes what it
    raised in RAISED."""

    def __init__(self, value, label, act=None, raises=False, watched=False):
        self.value, self.label, self.act, self.raises, self.watched = value, label, act, raises, watched

    def _answer(self, cast):
        if self.act:
            self.act()
        if self.raises:
            e = (HookError if self.raises is True else self.raises)(self.label)
            if self.watched:
                RAISED.append(e)
            raise e
        return cast(self.value)

    def __index__(self):
        return self._answer(int)

    def __int__(self):
        return self._answer(int)

    def __float__(self):
        return self._answer(float)

    def __str__(self):
        return self._answer(str)

    def __bool__(self):
        return self._answer(bool)

    def __repr__(self):
        return f"<{self.label}>"


class Resizer:
    """Resizes an array argument of the same call in place when a hook runs:
    if the wrapper converted that array already, it must not hand the engine
    the array's old data."""

    def __init__(self, target, name, size):
        self.target, self.name, self.size = target, name, size

    def __call__(self):
        if self.target.size != self.size:
            self.target.resize(self.size, refcheck=False)

    def __repr__(self):
        return f"resize {self.name} to {self.size}"


class Owning(np.ndarray):
    """An array subclass whose instances own their data, so that hooks and
    another thread can resize them: numpy takes one as a plain view of it,
    which would not follow it."""


class Handing:
    """An object whose `__array__` hands back `array` (an Owning one), which
    the caller can still reach and resize."""

    def __init__(self, array):
        self.array = array

    def __array__(self, dtype=None, copy=None):
        return self.array

    def __repr__(self):
        return f"<__array__ handing {show(self.array)}>"


def movable(rng, a):
    """`a` as a call is given it, and the array that a resizer moves: as it
    is, as an Owning instance, or such an instance handed back by
    `__array__`."""
    pick = rng.randrange(3)
    if pick == 0:
        return a, a
    own = Owning(a.shape, a.dtype)
    own[...] = a
    return Handing(own) if pick == 2 else own, own


class LyingSequence:
    """A sequence whose length and items disagree."""

    def __len__(self):
        return 3

    def __getitem__(self, k):
        if k >= 1:
            raise IndexError(k)
        return 1.0

    def __repr__(self):
        return "<sequence of len 3 with 1 item>"


class BadArray:
    """An object whose array interface raises."""

    def __array__(self, dtype=None):
        raise HookError("no array")

    def __repr__(self):
        return "<__array__ raising>"


class Retyping(np.ndarray):
    """An array argument of a subclass whose finalizer, when numpy makes a
    new array from an armed one, retypes that one in place (its bytes read
    as int64, where their count allows) and notes it. A call must make no
    instance of the caller's class: the finalizer would run between a range
    check and the cast it guards."""

    def __array_finalize__(self, obj):
        if getattr(obj, "armed", False):
            obj.armed = False
            obj.finalized = True
            try:
                obj.dtype = np.int64
            except (TypeError, ValueError):
                pass  # a byte count or layout that int64 cannot cover


# Element types of the subclassed arrays: some cast safely to the argument's
# type (no range check), some need the check, some only a copy.
RETYPING_DTYPES = ["i1", "i2", "u2", "i4", "i8", "u8", "f2", "f4", "f8"]


def retyping(rng, a):
    b = a.astype(rng.choice(RETYPING_DTYPES))
    if rng.random() < 0.3:
        b = np.repeat(b, 2)[::2]  # strided: a copy is made whatever the type
    return b.view(Retyping)


def armed(args, kwargs):
    """The subclassed arrays of a call, armed."""
    found = [v for v in (*args, *kwargs.values()) if isinstance(v, Retyping)]
    for v in found:
        v.armed, v.finalized = True, False
    return found


class Rewriting(str):
    """A keyword name whose __eq__ puts, in any dictionary that holds it but
    the caller's own, a fresh object under every key (the parser's copy of
    the keywords): the call must hold what it converts, not borrow it from
    that dictionary."""

    __hash__ = str.__hash__
    owner = None  # the caller's dictionary, left alone

    def __eq__(self, other):
        for d in gc.get_referrers(self):
            if type(d) is dict and d is not self.owner:
                for key in list(d):
                    d[key] = tuple(range(50))
        return str.__eq__(self, other)


def rewriting_keywords(kwargs):
    own = {}
    for n, v in kwargs.items():
        name = Rewriting(n)
        name.owner = own
        own[name] = v
    return own


def self_containing():
    box = []
    box.append(box)
    return box


BIG_INTS = [2**31 - 1, 2**31, -2**31, -2**31 - 1, 2**32 + 1, 2**63, -2**63 - 1, 2**64 + 5, 10**30, -1, 0,
            3 * 2**30]
FLOATS = [float("nan"), float("inf"), float("-inf"), -0.0, 1e300, -1e300, 3e9, -3e9, 2.0**31, 5e-324,
          3.5e38, 1.5, -2.5, 0.0]
TEXTS = ["", " ", "N1", "\u20ac", "a\u20acb", "\udcff", "N" * 600, "x" * 70000, "a\x00b", "\x00", "\xff" * 30,
         b"", b"N1\x00\x00", b"\xff\xfe", bytearray(b"B1"), bytearray(), "P " * 40]


def huge_view(scalar, n):
    """n items of one value, or as many as an array can describe where
    Py_ssize_t is narrower (its bytes must count in a Py_ssize_t)."""
    return np.broadcast_to(scalar(1), (min(n, sys.maxsize // np.dtype(scalar).itemsize),))


# Arrays of every awkward sort: wrong dtypes and ranks, empty, strided,
# views, values that do not fit, and some too big to copy. No call writes
# into an input array, so one set serves every call.
EDGE_ARRAYS = [
    np.zeros(0, "f4"), np.zeros(0, "i4"), np.zeros((0, 3), "f8"),
    np.arange(12, dtype="f4").reshape(3, 4), np.arange(12, dtype="f8").reshape(4, 3).T,
    np.arange(20, dtype="f4")[::3], np.arange(20, dtype="i8")[::-2], np.arange(8, dtype="i4").reshape(8, 1),
    np.ones((1, 1, 5), "f8"), np.array(3.5), np.array([1, 2], "u8") * (2**63),
    np.array([2**40, -2**40, 7], "i8"), np.array([np.nan, np.inf, -np.inf, 3e9], "f8"),
    np.array([1e39, -1e39], "f8"), np.array(["ab", "cd"], "S2"), np.array(["\u20ac"], "U1"),
    np.array([1 + 2j, 3], "c16"), np.array([True, False]), np.array([None, 1], object),
    np.array([[1, 2], [3, 4]], "i2", order="F"), np.arange(6, dtype="f4").view("i4"),
    np.frombuffer(b"\x00" * 16, "f4"),  # read-only
    np.zeros(3, [("a", "i4"), ("b", "f4")]),
    np.ma.masked_array([1.0, 2.0], mask=[0, 1]),
    # views of a single value whose copies would not fit in memory
    *(huge_view(t, n) for t, n in ((np.float32, 2**31 - 1), (np.float64, 2**31), (np.int32, 2**32 + 1))),
]


def wild(rng):
    """Any argument at all."""
    pick = rng.randrange(9)
    if pick == 0:
        return rng.choice(BIG_INTS)
    if pick == 1:
        return rng.choice(FLOATS)
    if pick == 2:
        return rng.choice(TEXTS)
    if pick == 3:
        return rng.choice(EDGE_ARRAYS)
    if pick == 4:
        return rng.choice([None, True, False, 1 + 2j, complex("nan"), object(), {}, set(), (), (1, 2), [],
                           [[]], [1], [[1, 2], [3]], [None], ["N1"], [[1.5]], self_containing(), LyingSequence(),
                           BadArray(), np.int64(2**40), np.uint64(2**64 - 1), np.float32("nan"), np.float16(1),
                           np.bool_(True), np.str_("N1"), np.bytes_(b"T1"), range(3), memoryview(b"N1"),
                           Ellipsis, type, len])
    if pick == 5:
        return hook(rng, plain(rng))
    if pick == 6:
        return [wild(rng) for _ in range(rng.randrange(4))]
    if pick == 7:
        return rng.randrange(-10, 10)
    return rng.choice(["N1", "B1", "T1", "P", "Q"])


def hook(rng, value, watched=False):
    """An object that converts to `value` through its hooks, or raises, or
    answers something out of range. A watched one raises any of
    WATCHED_RAISES, and the call's outcome is checked against it."""
    kind = rng.randrange(4)
    if kind == 0 and watched:
        raises = rng.choice(WATCHED_RAISES)
        return Hook(value, f"hook raising {raises.__name__}", raises=raises, watched=True)
    if kind == 0:
        return Hook(value, "hook raising", raises=True)
    if kind == 1:
        return Hook(rng.choice(BIG_INTS), "hook answering a big int")
    if kind == 2:
        return Hook(rng.choice(FLOATS), "hook answering an awkward float")
    return Hook(value, f"hook answering {value!r}")


def plain(rng):
    return rng.choice([0, 1, 2, 3, 5, -1])


# ------------------------------------------------------------------ plausible calls

IDS = ["N1", "N2", "N4", "B1", "B3", "T1", "N9", "", "NODE", "SEL"]
SYMBOLS = ["P", "Q", "H", "Z", "V", "X", ""]
DTYPES = {"f": "f4", "d": "f8", "i": "i4"}


def plausible(rng, params):
    """Arguments a caller could mean: small sizes that agree with the arrays
    they bound, the stand-in network's identifiers and symbols."""
    sizes = {}
    for name, kind, _ in params:
        if isinstance(kind, tuple) and not kind[2].isdigit():
            sizes.setdefault(kind[2], rng.choice([1, 2, 3, 5, 8]))
    values = {}
    for name, kind, _ in params:
        if kind == "int":
            values[name] = sizes[name] if name in sizes else rng.choice([1, 2, 3, 4, 0, 6, 12, -1])
        elif kind == "float":
            values[name] = rng.choice([0.5, 1.0, 0.0, 100.0, -1.0, 2500100.0])
        elif kind == "text":
            values[name] = rng.choice(IDS + SYMBOLS)
        else:
            _, code, bound = kind
            n = int(bound) if bound.isdigit() else sizes[bound]
            values[name] = (np.arange(1, n + 1) * rng.choice([1, 0.25, 1000])).astype(DTYPES[code])
    return values


def mapped(data):
    m = mmap.mmap(-1, len(data))
    m.write(data)
    return m


# Objects that int() and float() read as text (their bytes) and cannot read
# as a number, given where a number is taken, and arrays whose items are
# references (their bytes are addresses), given where a text is taken: a
# call must refuse each, never pass a byte of it or an address.
UNREADABLE_BYTES = [memoryview(b"x"), memoryview(b"1.5x"), array.array("b", b"x"), array.array("d", [2.5]),
                    memoryview(b"1234")[::2], mapped(b"x")]
REFERENCE_ARRAYS = [np.array(["N1"], object), np.zeros(2, [("id", "S4"), ("ref", object)])]
if hasattr(getattr(np, "dtypes", None), "StringDType"):
    REFERENCE_ARRAYS.append(np.array(["N1" * 10], np.dtypes.StringDType()))
MUST_REFUSE = UNREADABLE_BYTES + REFERENCE_ARRAYS
# The parameters documented as int that take any object as a truth value.
TRUTH_VALUES = {"extmode", "flg", "used_only"}


def edge_for(rng, kind, name=None):
    """A bad or edge value aimed at one parameter's kind."""
    if kind == "int":
        unreadable = UNREADABLE_BYTES if name not in TRUTH_VALUES else []
        return rng.choice(BIG_INTS + [rng.choice(FLOATS), "3", b"1", None, [2**31], np.int64(2**33),
                                      memoryview(b"12"), array.array("b", b"7"), *unreadable])
    if kind == "float":
        return rng.choice(FLOATS + [2**1030, "1.5", None, [float("nan")], np.float64(1e39), memoryview(b"2.5"),
                                    *UNREADABLE_BYTES])
    if kind == "text":
        return rng.choice(TEXTS + [None, 12, 1.5, np.array([b"N", b"1"]), np.zeros(4, "u1"),
                                   np.frombuffer(b"ABCDEFGH", "S1")[::2], np.array("N1", "U2"), *REFERENCE_ARRAYS])
    return rng.choice(EDGE_ARRAYS + [None, 1.5, [1, [2, 3]], [[1, 2], [3, 4]], ["a", "b"], [], [2**31],
                                     [float("nan")], [1e39]])


# ------------------------------------------------------------------ another thread

# The types an array argument of each element type takes when another thread
# writes into it, and what that thread writes, by numpy kind: values beyond
# the int32 range among them.
WRITTEN_DTYPES = {"i": ["i4", "i8", "f8", "u8"], "f": ["f4", "f8"], "d": ["f8", "f4"]}
WRITTEN_VALUES = {
    "i": [1, 2, 0, -1, 2**31, -2**31 - 1, 2**40, 2**63 - 1], "u": [1, 2, 2**31, 2**64 - 1],
    "f": [1.0, 0.5, 3e9, -3e9, float("nan"), float("inf"), 1e39, 2.0**31],
}


class Writer(threading.Thread):
    """Writes values into the arrays of the call under way, from another
    thread: a call checks and casts what it reads once, whatever is written
    meanwhile (numpy lets go of the interpreter lock while it makes or casts
    a large array, and the interpreter switches threads between
    instructions). It also moves the Owning ones (none that a call casts,
    which numpy reads with the lock let go), resizing them now and then: the
    engine must get them as they are when it is called."""

    def __init__(self, seed):
        super().__init__(daemon=True)
        self.rng = random.Random(seed)
        self.targets = []
        self.wake = threading.Event()
        self.done = False

    def aim(self, values):
        values = [v.array if isinstance(v, Handing) else v for v in values]
        self.targets = [(v, v.size) for v in values if isinstance(v, np.ndarray) and v.size and v.flags.writeable]
        if self.targets:
            self.wake.set()
        else:
            self.wake.clear()

    def run(self):
        while not self.done:
            self.wake.wait()
            for a, size in self.targets:
                if isinstance(a, Owning) and self.rng.random() < 0.3:
                    a.resize(self.rng.choice([size, 1, 4096]), refcheck=False)
                try:
                    a.flat[self.rng.randrange(a.size)] = self.rng.choice(WRITTEN_VALUES[a.dtype.kind])
                except Exception:
                    pass  # a value its type cannot hold (an error, or a warning made one by a strict call)


# ------------------------------------------------------------------ one call

def generate(rng, params):
    """One call: its arguments and keywords, the value of `vers_tlvdll` it
    runs under, whether numpy's warnings raise during it, and whether another
    thread writes into its arrays while it runs."""
    names = [p[0] for p in params]
    kinds = {p[0]: p[1] for p in params}
    optional = [p[0] for p in params if p[2]]
    required = [n for n in names if n not in optional]
    values = plausible(rng, params)
    mode = rng.randrange(100)
    if mode < 40 and names:
        # a plausible call with one or two arguments made bad
        for name in rng.sample(names, min(len(names), rng.choice([1, 1, 2]))):
            values[name] = edge_for(rng, kinds[name], name) if rng.random() < 0.7 else wild(rng)
    elif mode < 55:
        values = {n: wild(rng) for n in names}
    elif mode < 65 and names:
        # conversion hooks, some resizing an array argument in place
        arrays = [n for n in names if isinstance(kinds[n], tuple)]
        moved = {}
        for name in arrays:
            values[name], moved[name] = movable(rng, values[name])
        for k, name in enumerate(names):
            if rng.random() < 0.5 or k == len(names) - 1:
                if arrays and rng.random() < 0.6:
                    target = rng.choice(arrays)
                    act = Resizer(moved[target], target, rng.choice([0, 1, 4096]))
                    values[name] = Hook(values[name] if not isinstance(kinds[name], tuple) else 1,
                                        f"hook that first does: {act!r}", act=act)
                elif isinstance(kinds[name], tuple):
                    values[name] = hook(rng, 1)
                else:
                    # numpy's own conversions (of arrays) keep their own ways
                    # with a hook's exception: only scalars' are watched
                    values[name] = hook(rng, values[name], watched=True)
    elif mode < 75:
        # sizes far from the arrays, and sizes of huge requests
        for name in names:
            if kinds[name] == "int" and rng.random() < 0.6:
                values[name] = rng.choice(BIG_INTS + [0, -5, 10**4, 1])
    elif mode < 85:
        # arrays that another thread writes into while the call runs, some of
        # a type whose values must be range-checked before they are cast
        for name in names:
            if isinstance(kinds[name], tuple):
                dtype = rng.choice(WRITTEN_DTYPES[kinds[name][1]])
                values[name] = np.resize(values[name], rng.choice([values[name].size, 3000])).astype(dtype)
                if dtype == DTYPES[kinds[name][1]]:
                    # of the argument's own type, taken without a copy: one
                    # the other thread moves too
                    values[name] = movable(rng, values[name])[0]
    elif rng.random() < 0.4:
        # arrays of a subclass whose finalizer rewrites its source
        for name in names:
            if isinstance(kinds[name], tuple):
                values[name] = retyping(rng, values[name])
    # else: the plausible call as it is
    args = [values[n] for n in required]
    kwargs = {n: values[n] for n in optional if rng.random() < 0.5}
    shape = rng.randrange(100)
    if shape < 8 and args:
        args = args[:rng.randrange(len(args))]  # too few
    elif shape < 14:
        args += [values[n] for n in optional] + [wild(rng)]  # too many
        kwargs = {}
    elif shape < 20:
        kwargs[rng.choice(["bogus", "NBVAL", "sid ", "_", "typelt"])] = wild(rng)  # unknown keyword
    elif shape < 30 and args:
        # by keyword, and now and then given twice
        k = rng.randrange(len(args))
        moved = required[k:]
        kwargs.update((n, values[n]) for n in moved)
        args = args[:k] if rng.random() < 0.7 else args
    if kwargs and rng.random() < 0.01:
        # names whose comparison rewrites the parser's dictionary
        kwargs = rewriting_keywords(kwargs)
    vers = ENGINE_DATE if rng.random() < 0.8 else rng.choice([0, -1, 20150101, 2**31 - 1])
    # now and then numpy's warnings (lossy casts) raise in mid-conversion
    strict = rng.random() < 0.2
    written = 75 <= mode < 85
    return args, kwargs, vers, strict, written


def rng_for(build, routine):
    return random.Random(SEED ^ zlib.crc32(f"{build}:{routine}".encode()))


def show(value, depth=0):
    """A short, faithful description of an argument."""
    if isinstance(value, np.ndarray):
        info = f"{type(value).__name__}(shape={value.shape}, dtype={value.dtype.str}"
        if not value.flags.c_contiguous:
            info += ", strides=" + str(value.strides)
        if value.size <= 8 and value.dtype != object:
            info += ", values=" + repr(value.tolist())
        return info + ")"
    if isinstance(value, (memoryview, array.array, mmap.mmap)):
        return f"{type(value).__name__}({bytes(value)!r})"  # its repr is an address
    if isinstance(value, (list, tuple)) and depth < 3:
        if any(v is value for v in value):
            return "[<itself>]"
        inner = ", ".join(show(v, depth + 1) for v in value[:6]) + (", ..." if len(value) > 6 else "")
        return f"[{inner}]" if isinstance(value, list) else f"({inner})"
    if isinstance(value, (str, bytes, bytearray)) and len(value) > 40:
        return f"{value[:1]!r} * {len(value)}" if value == value[:1] * len(value) else repr(value[:40]) + "..."
    return repr(value)


def describe(routine, args, kwargs, vers, strict, written, after=0):
    shown = [show(a) for a in args]
    shown += [f"{k}{' (a name rewriting the parser dictionary)' * isinstance(k, Rewriting)}={show(v)}"
              for k, v in kwargs.items()]
    state = ("warnings as errors; " if strict else "") + ("" if vers is None else f"vers_tlvdll={vers}; ")
    state += "arrays written by another thread; " if written else ""
    state += f"C++ allocations failing from number {after} on; " if after else ""
    return f"{state}{routine}({', '.join(shown)})"


# ------------------------------------------------------------------ the run

def routines_of(mod):
    kind = type(mod.dist if mod.__name__ == GEOMETRY else mod.iniorv)
    return sorted(n for n, v in vars(mod).items() if type(v) is kind)


def open_build(build):
    if build == GEOMETRY:
        import importlib
        return importlib.import_module(build), None
    from standin import Standin, load
    # the stand-in first, by its full path: the module then binds that copy
    Standin(CURRENT_BUILDS.get(build, "OrvWin32"), "older" if build in EARLIER_BUILDS else "current")
    return load(build)


def cap_memory():
    if SANITIZED:
        return  # the sanitizers reserve their shadow memory as address space
    with open("/proc/self/statm") as f:
        size = int(f.read().split()[0]) * mmap.PAGESIZE
    resource.setrlimit(resource.RLIMIT_AS, (size + HEADROOM, size + HEADROOM))


def failing_shim(engine):
    """The allocation-failure shim when it is preloaded, sparing the
    stand-in engine (its heap is no part of the module's); else None."""
    if SANITIZED or not FAIL_ALLOC.exists():
        return None
    with open("/proc/self/maps") as maps:
        if not any(line.split()[-1] == str(FAIL_ALLOC.resolve()) for line in maps if line.strip()):
            return None  # loaded now, it would not replace the allocators
    shim = ctypes.CDLL(str(FAIL_ALLOC))
    shim.fail_alloc_spare.argtypes = [ctypes.c_void_p]
    if engine:
        shim.fail_alloc_spare(ctypes.cast(engine.lib.standin_reset, ctypes.c_void_p))
    return shim


def call_once(routine, args, kwargs, strict, writer, written, shim=None, after=0):
    """What the routine returns; C++ allocations fail from the `after`-th
    on while it runs, when `after` is given."""
    def call():
        if after:
            shim.fail_alloc_after(after)
        try:
            return routine(*args, **kwargs)
        finally:
            if after:
                shim.fail_alloc(0)

    if written:
        writer.aim([*args, *kwargs.values()])
        interval = sys.getswitchinterval()
        sys.setswitchinterval(1e-5)
    try:
        if strict:
            with warnings.catch_warnings():
                warnings.simplefilter("error")
                return call()
        return call()
    finally:
        if written:
            writer.aim([])
            sys.setswitchinterval(interval)


# What a script can reach besides calling routines: the module, a routine,
# the module-variable object and their types, through the slot wrappers,
# which hand on names of any type (setattr() and getattr() check them first).
SLOT_CALLS = [
    ("__setattr__", lambda o, n, v: type(o).__setattr__(o, n, v)),
    ("object.__setattr__", lambda o, n, v: object.__setattr__(o, n, v)),
    ("__delattr__", lambda o, n, v: type(o).__delattr__(o, n)),
    ("__getattribute__", lambda o, n, v: type(o).__getattribute__(o, n)),
    ("type.__setattr__", lambda o, n, v: type.__setattr__(o, n, v)),
]
SLOT_NAMES = ["vers_tlvdll", "sz_lid", "sz_sid", "__doc__", "__class__", "__dict__", "_cpointer", "__name__",
              "vers_tlvdll\x00", "nope"]


def slots(mod, rng, calls):
    """Random names and values through the slot wrappers of every object the
    module shows and of their types; each call returns or raises."""
    routine = getattr(mod, routines_of(mod)[0])
    objects = [o for o in (mod, routine, getattr(mod, "pytlvsim", None)) if o is not None]
    objects += [type(o) for o in objects[1:]]
    outcomes = collections.Counter()
    faults = []
    for _ in range(calls):
        obj = rng.choice(objects)
        name = rng.choice(SLOT_NAMES) if rng.random() < 0.3 else wild(rng)
        label, call = rng.choice(SLOT_CALLS)
        if obj is mod and isinstance(name, str) and label != "__getattribute__":
            name = "fuzz_" + name  # leave the routines and the module's own attributes in place
        try:
            call(obj, name, wild(rng))
            outcomes["returned"] += 1
        except Exception as e:
            outcomes[type(e).__name__] += 1
            if isinstance(e, SystemError) and len(faults) < 20:
                faults.append(f"{label} of {obj!r} with {show(name)}: SystemError: {e}")
    return outcomes, faults


def hook_outcome(mod, outcome):
    """What is wrong with a call's outcome (`outcome` the exception it
    raised, None when it returned) given what its watched hooks raised;
    None when nothing is."""
    if not RAISED:
        return None
    e = RAISED[-1]  # the one that ended the conversion
    if outcome is None:
        return f"returned, though a hook raised {e!r}"
    made_from = getattr(e, "made_from", None)
    if made_from is not None:
        if outcome is e and e.__context__ is made_from:
            return None
        return (f"{e!r}, raised while the call's exception was made from a hook's {made_from!r}, became "
                f"{outcome!r} with __context__ {outcome.__context__!r}")
    if not isinstance(e, Exception):
        return None if outcome is e else f"{e!r} of a hook became {outcome!r}"
    if isinstance(e, MemoryError):
        return None if type(outcome) is MemoryError else f"MemoryError of a hook became {outcome!r}"
    if outcome is e:
        return None  # a conversion that lets the hook's own exception stand (the truth test)
    if outcome.__context__ is not e or not (type(outcome) is type(e) or is_module_error(mod, outcome)):
        return f"{e!r} of a hook became {outcome!r} with __context__ {outcome.__context__!r}"
    if type(outcome) is BuiltError and not getattr(outcome, "built", False):
        return f"{outcome!r} was not made through its metaclass's __call__"
    return None


def same(a, b):
    """Whether two results are equal, arrays by type, shape and items (NaN
    equal to NaN)."""
    if type(a) is not type(b):
        return False
    if isinstance(a, tuple):
        return len(a) == len(b) and all(map(same, a, b))
    if isinstance(a, np.ndarray):
        return (a.dtype == b.dtype and a.shape == b.shape
                and np.array_equal(a, b, equal_nan=a.dtype.kind in "fc"))
    return a == b or (a != a and b != b)


ADDRESS = re.compile(r"0x[0-9a-fA-F]+")


def attempt(mod, engine, routine, call, writer, shim=None, after=0, compared=False):
    """Makes one call: ("returned", result) or (exception type, message:
    only for a call `compared`), and what is wrong with it (None when
    nothing is)."""
    args, kwargs, vers, strict, written = call
    if engine:
        mod.pytlvsim.vers_tlvdll = vers
        engine.reset()
    subclassed = armed(args, kwargs)
    problem = None
    RAISED.clear()
    try:
        outcome = ("returned", call_once(routine, args, kwargs, strict, writer, written, shim, after))
        problem = hook_outcome(mod, None)
        refusing = [v for v in (*args, *kwargs.values()) if any(v is r for r in MUST_REFUSE)]
        if refusing and not problem:
            problem = f"returned, though {show(refusing[0])} must be refused"
    except BaseException as e:  # every refusal is fine, as long as the engine saw nothing
        # a fresh object's address may show in a message: regenerated, it has another
        outcome = (type(e).__name__, ADDRESS.sub("0x?", str(e)) if compared else None)
        if isinstance(e, SystemError):
            problem = f"SystemError: {e}"
        elif engine and engine.calls():
            # _pytlvutl binds no engine: its calls leave nothing to be seen
            # untouched, and no such check is made there
            problem = f"{type(e).__name__} after the engine was called: {engine.entries()}"
        elif not isinstance(e, Exception) and not RAISED:
            raise  # not the call's own: a real interruption
        else:
            problem = hook_outcome(mod, e)
    if any(a.finalized for a in subclassed):
        problem = ("an array of the argument's own subclass was made, and its finalizer ran "
                   "(the source shown as it left it)")
    return outcome, problem


def run(build, calls, progress_path):
    mod, engine = open_build(build)
    routines = routines_of(mod)
    with open(progress_path, "r+b") as f:
        progress = mmap.mmap(f.fileno(), PROGRESS.size)
    shim = failing_shim(engine)
    cap_memory()
    writer = Writer(SEED)
    writer.start()
    outcomes = collections.Counter()
    failing = collections.Counter()  # the outcomes with C++ allocations failing
    faults, failing_faults = [], []
    reached = 0
    usable = depth()
    for r, name in enumerate(routines):
        routine = getattr(mod, name)
        params = signature(routine)
        rng = rng_for(build, name)
        picks = rng_for(build, f"{name} failing")
        for k in range(calls):
            compared = shim is not None and picks.random() < FAILING_SHARE
            state = rng.getstate() if compared else None
            call = generate(rng, params)
            PROGRESS.pack_into(progress, 0, r, k, 0)
            outcome, problem = attempt(mod, engine, routine, call, writer, compared=compared)
            outcomes[outcome[0]] += 1
            # proof that the log records: calls that reach the engine show in it
            reached += bool(outcome[0] == "returned" and engine and engine.calls())
            after = 0
            written = call[4]  # another thread's writes make the outcome vary
            if compared and not problem and not written:
                after = picks.choice(FAILING_AFTER)
                again = random.Random()
                again.setstate(state)
                call = generate(again, params)
                PROGRESS.pack_into(progress, 0, r, k, after)
                failed, problem = attempt(mod, engine, routine, call, writer, shim, after, compared=True)
                failing[failed[0]] += 1
                if not problem and failed[0] != "MemoryError" and not (
                        failed[0] == outcome[0] and (same if failed[0] == "returned" else str.__eq__)(
                            failed[1], outcome[1])):
                    problem = f"gave {failed!r}, without failures {outcome!r}"
            found = failing_faults if after else faults
            if problem and len(found) < 20:
                shown = describe(name, *call[:2], call[2] if engine else None, *call[3:], after)
                found.append(f"{name} call {k}: {shown}: {problem}")
    if depth() != usable:
        faults.append(f"the calls left this thread {usable - depth()} levels less of recursion")
    writer.done = True
    writer.aim([np.zeros(1)])  # wakes it to end
    writer.join()
    if engine:
        engine.reset()
    PROGRESS.pack_into(progress, 0, len(routines), 0, 0)  # the slot wrappers
    slot_outcomes, slot_faults = slots(mod, rng_for(build, "slots"), calls)
    return {"routines": len(routines), "calls": len(routines) * calls, "outcomes": dict(outcomes), "reached": reached,
            "slots": dict(slot_outcomes), "faults": faults + slot_faults,
            "failing": None if shim is None else dict(failing), "failing_faults": failing_faults}


def show_call(build, routine_index, k, after):
    mod, _ = open_build(build)
    routines = routines_of(mod)
    if routine_index == len(routines):
        return "the slot wrappers' calls (one generator for all of them)"
    name = routines[routine_index]
    rng = rng_for(build, name)
    params = signature(getattr(mod, name))
    for _ in range(k + 1):
        args, kwargs, vers, strict, written = generate(rng, params)
    shown = describe(name, args, kwargs, None if build == GEOMETRY else vers, strict, written, after)
    return f"{name} call {k}: {shown}"


if __name__ == "__main__":
    build, calls = sys.argv[1], int(sys.argv[2])
    if sys.argv[3] == "--show":
        print(show_call(build, *map(int, sys.argv[4:7])))
    else:
        print(json.dumps(run(build, calls, sys.argv[3])))
