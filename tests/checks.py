"""Helpers shared by the tests of the current builds: awkward arguments, the
refusals every routine makes before the engine, and byte packing for what the
stand-in writes."""
import ctypes
import math
import mmap
import struct
import sys

import numpy as np
import pytest

MOD = "_pytlvsim2021"  # the reference build
ENGINE_DATE = 20210315  # the stand-in's own engine date: every gate open
NO_EXTENT = "failed to create intent(cache|hide)|optional array-- must have defined dimensions but got "


def depth():
    """How deep this thread can still recurse: a call that leaks a level of
    the interpreter's recursion guard makes it shallower."""
    def down(n):
        try:
            return down(n + 1)
        except RecursionError:
            return n
    return down(0)


class Unprintable:
    """An object whose str() fails, so a character conversion fails."""

    def __init__(self, error=RuntimeError):
        self.error = error

    def __str__(self):
        raise self.error("no text")


class Undecidable:
    """An object whose truth test raises."""

    def __bool__(self):
        raise ZeroDivisionError("no truth")


def self_containing():
    """A list that holds itself: converting it recurses without end."""
    box = []
    box.append(box)
    return box


# ------------------------------------------------------------------ calls and refusals

def logged(entry, args, lens):
    """A call as the stand-in's log records it."""
    return {"entry": entry, "args": args, "lens": lens}


def answers(sim, routine, args, expected, *calls):
    """Calling `routine` with `args` gives `expected`, and the engine sees
    exactly `calls`, each an (entry, args, lens) triple. `sim` is a
    (module, engine) pair."""
    mod, engine = sim
    assert getattr(mod, routine)(*args) == expected
    assert engine.calls() == [logged(*call) for call in calls]


def only_call(engine, entry):
    """The one call the engine saw, which must be of `entry`."""
    calls = engine.calls()
    assert [c["entry"] for c in calls] == [entry]
    return calls[0]


def refused(call, engine, exc, message):
    """Runs `call`, which must raise `exc` with exactly `message` before the
    engine sees any call; returns the exception."""
    with pytest.raises(exc) as e:
        call()
    assert str(e.value) == message
    assert engine.calls() == []
    return e.value


def parser_message(function, signature, args=(), kwargs=None):
    """The message with which the running interpreter's own argument parser
    refuses `args` and `kwargs` for `function` ("module.routine") taking the
    arguments of `signature`: names split by blanks, the optional ones after
    a "|" ("mprinc mmodul | word scmd extmode"). A module hands the calls its
    own matching does not take to that parser, with the same format, so these
    texts are the interpreter's and change with its version."""
    required, _, optional = signature.partition("|")
    required, optional = required.split(), optional.split()
    names = required + optional
    form = "O" * len(required) + ("|" + "O" * len(optional) if optional else "") + ":" + function
    keywords = (ctypes.c_char_p * (len(names) + 1))(*(n.encode() for n in names), None)
    slots = [ctypes.c_void_p() for _ in names]
    # a missing dictionary is a null pointer, as a call without keywords hands it on
    kwdict = dict(kwargs) if kwargs else None
    with pytest.raises(TypeError) as e:
        ctypes.pythonapi.PyArg_ParseTupleAndKeywords(
            ctypes.py_object(tuple(args)), None if kwdict is None else ctypes.c_void_p(id(kwdict)),
            ctypes.c_char_p(form.encode()), keywords, *(ctypes.byref(s) for s in slots))
    return str(e.value)


def no_extent(*sizes):
    """The refusal of an output array sized 0 or less: no_extent(0) ends in
    "(0,)", no_extent(2, 0) in "(2,0,)"."""
    return NO_EXTENT + "(" + "".join(f"{n}," for n in sizes) + ")"


def is_module_error(mod, error):
    """True when `error` is the module's own `error` exception."""
    return type(error).__module__ == mod.__name__ and type(error).__name__ == "error"


# ------------------------------------------------------------------ docstrings and builds

def signature_line(mod, routine):
    """The first line of a routine's docstring."""
    return getattr(mod, routine).__doc__.split("\n")[0]


def has_routine(mod, routine, line):
    """Whether build `mod` has `routine`, once checked that its module
    docstring holds `line` exactly when it does."""
    has = hasattr(mod, routine)
    assert (line in mod.__doc__.split("\n")) == has
    return has


# ------------------------------------------------------------------ numbers and texts

F32_TENTH = float(np.float32(0.1))  # 0.10000000149011612


def pad(text, width=18):
    return text + " " * (width - len(text))


def i32(value):
    return struct.pack("<i", value)


def f32(*values):
    """The values as consecutive float32 bytes."""
    return struct.pack(f"<{len(values)}f", *values)


def same_f32(got, want):
    """Bit-for-bit float32 equality (so -0.0 and 0.0 differ); any NaN matches NaN."""
    if math.isnan(want):
        return math.isnan(got)
    return f32(got) == f32(want)


# ------------------------------------------------------------------ arrays

def longer_than_int32(dtype):
    """A contiguous, read-only array of 2**31 zeros of `dtype` that costs no
    memory: it views a read-only anonymous mapping, so nothing is committed
    until it is read, and a call refused on its length never reads it."""
    if sys.maxsize < 2**32:
        pytest.skip("needs a 64-bit Py_ssize_t: no array here holds more than 2**31 - 1 items")
    n = 2**31
    try:
        area = mmap.mmap(-1, n * np.dtype(dtype).itemsize, flags=mmap.MAP_PRIVATE, prot=mmap.PROT_READ)
    except (OSError, OverflowError, ValueError) as e:
        pytest.skip(f"cannot map {n} items: {e}")
    return np.frombuffer(area, dtype=dtype)
