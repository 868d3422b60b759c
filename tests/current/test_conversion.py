"""Argument conversion of the reference build: what each argument kind makes
of a Python object, what reaches the engine, and the exact failures."""
import array
import gc
import mmap
import sys
import warnings

import numpy as np
import pytest

from checks import (MOD, NO_EXTENT, Unprintable, is_module_error, logged, longer_than_int32, only_call, refused,
                    self_containing)

def mapped(data):
    """An anonymous memory map holding `data`."""
    m = mmap.mmap(-1, len(data))
    m.write(data)
    return m


def shown(value):
    """A test id: buffer objects by their bytes (their repr is an address)."""
    if isinstance(value, (memoryview, array.array, mmap.mmap)):
        return f"{type(value).__name__}({bytes(value)!r})"
    return repr(value)


NAN = float("nan")
INF = float("inf")
DIGIT = 2**sys.int_info.bits_per_digit


def refused_exactly(call, engine, exc, message):
    """As `refused`, and the exception is of `exc` itself, not of a subclass."""
    assert type(refused(call, engine, exc, message)) is exc


# ------------------------------------------------------------------ int32

INT_OK = [
    (2.9, 2), (-2.9, -2), ([7], 7), ((8,), 8), ([[9]], 9), (3 + 4j, 3), (True, 1), ("12", 12), (" 12 ", 12),
    (np.int64(5), 5), (np.float32(6.7), 6), (np.array(3), 3), (2**31 - 1, 2**31 - 1), (-2**31, -2**31),
    # bytes that int() reads: its value; an array's first item, as a list's
    (memoryview(b" 12 "), 12), (np.array([7, 8]), 7),
    # at the edges of one digit of the interpreter's ints (30 or 15 bits), read in place
    *((v, v) for v in (0, DIGIT - 1, -(DIGIT - 1), DIGIT, -DIGIT)),
]


@pytest.mark.parametrize("value, passed", INT_OK, ids=[shown(v) for v, _ in INT_OK])
def test_int32_conversion(sim, value, passed):
    mod, engine = sim
    mod.batchmode(value)
    assert only_call(engine, "SetBatchMode")["args"] == [passed]


INT_FAIL = [
    (None, TypeError), (object(), TypeError), ("abc", ValueError), (b"x", ValueError), ([], IndexError),
    (NAN, ValueError), (INF, OverflowError), (2**31, OverflowError), (-2**31 - 1, OverflowError),
    (np.int64(2**40), OverflowError), (self_containing(), RecursionError),
    # bytes of any object, refused as bytes are, never taken by their first byte
    (memoryview(b"2.5"), ValueError), (memoryview(b"x"), ValueError), (array.array("b", b"2.5"), ValueError),
    (array.array("i", [2]), ValueError), (mapped(b"x"), ValueError), (memoryview(b"1234")[::2], TypeError),
]


@pytest.mark.parametrize("value, exc", INT_FAIL, ids=[shown(v)[:30] for v, _ in INT_FAIL])
def test_int32_failure(sim, value, exc):
    mod, engine = sim
    refused_exactly(lambda: mod.batchmode(value), engine, exc,
                    f"{MOD}.batchmode() 1st argument (batch) can't be converted to int")


# Ordinals count required and optional arguments apart.
@pytest.mark.parametrize("call, message", [
    (lambda m: m.gencmd(1, "x"), "gencmd() 2nd argument (mmodul) can't be converted to int"),
    (lambda m: m.gencmd(1, 2, "x"), "gencmd() 1st keyword (word) can't be converted to int"),
    (lambda m: m.ts(2, "N1", "P", "x"), "ts() 4th argument (nbval) can't be converted to int"),
])
def test_int32_failure_ordinals(sim, call, message):
    mod, engine = sim
    refused_exactly(lambda: call(mod), engine, ValueError, f"{MOD}.{message}")


# ------------------------------------------------------------------ float32

FLOAT_OK = [
    (0.5, 0.5), ("0.25", 0.25), ([1.5], 1.5), (2 + 9j, 2.0), (True, 1.0), (3, 3.0), (np.float64(2.5), 2.5),
    (None, 0.0), (memoryview(b"2.5"), 2.5),
]


@pytest.mark.parametrize("value, passed", FLOAT_OK, ids=[shown(v) for v, _ in FLOAT_OK])
def test_float32_conversion(sim, value, passed):
    mod, engine = sim
    mod.ts(2, "N1", "P", 3, fixed_interval=value)
    assert only_call(engine, "TSValbyId")["args"][6] == passed


def test_float32_argument_is_rounded_to_float32(sim):
    mod, engine = sim
    mod.ts(2, "N1", "P", 3, 0.1)
    seen = only_call(engine, "TSValbyId")["args"][6]
    # the log keeps 9 significant digits: enough to tell float32 from float64
    assert seen != 0.1
    assert np.float32(seen) == np.float32(0.1)


FLOAT_FAIL = [
    ("x", ValueError), ([], IndexError), (object(), TypeError), (10**400, OverflowError),
    (self_containing(), RecursionError), (memoryview(b"x"), ValueError), (array.array("d", [2.5]), ValueError),
]


@pytest.mark.parametrize("value, exc", FLOAT_FAIL, ids=[shown(v)[:30] for v, _ in FLOAT_FAIL])
def test_float32_failure(sim, value, exc):
    mod, engine = sim
    refused_exactly(lambda: mod.ts(2, "N1", "P", 3, value), engine, exc,
                    f"{MOD}.ts() 1st keyword (fixed_interval) can't be converted to float")


# ------------------------------------------------------------------ one-item arrays

# An array of one item, of any shape, is converted as its item for an int and
# a real argument alike: the value that float() and int() gave before numpy
# deprecated them for arrays of one or more dimensions, and no warning.
ONE_ITEM = [
    ("float64 (1,)", np.array([2.5]), 2, 2.5),
    ("float32 (1,)", np.array([2.5], np.float32), 2, 2.5),
    ("int64 (1,)", np.array([7], np.int64), 7, 7.0),
    ("float64 ()", np.array(2.5), 2, 2.5),
    ("int64 ()", np.array(7, np.int64), 7, 7.0),
    ("float64 (1,1)", np.array([[2.5]]), 2, 2.5),
    ("int64 (1,1,1)", np.array([[[7]]], np.int64), 7, 7.0),
    ("complex (1,)", np.array([3 + 4j]), 3, 3.0),
    ("text (1,)", np.array(["12"]), 12, 12.0),
    # its item, not its first row: a matrix's row is a matrix of one item again
    ("matrix (1,1)", np.array([[2.5]]).view(np.matrix), 2, 2.5),
]


@pytest.mark.parametrize("value, as_int, as_real", [c[1:] for c in ONE_ITEM], ids=[c[0] for c in ONE_ITEM])
def test_one_item_arrays_convert_as_their_item_without_warnings(sim, value, as_int, as_real):
    mod, engine = sim
    with warnings.catch_warnings(record=True) as caught:
        warnings.simplefilter("always")
        mod.batchmode(value)
        mod.ts(2, "N1", "P", 3, fixed_interval=value)
        mod.distlink("B1", value, value)
    assert [str(w.message) for w in caught] == []
    int32, float32, float64 = (c["args"] for c in engine.calls())
    assert (int32[0], float32[6], float64[1:3]) == (as_int, as_real, [as_real, as_real])


# ------------------------------------------------------------------ truth values

def test_raising_truth_test_ends_call_with_that_very_exception(sim):
    mod, engine = sim
    raised = ZeroDivisionError("no truth")

    class Undecidable:
        def __bool__(self):
            raise raised

    with pytest.raises(ZeroDivisionError) as e:
        mod.gencmd(1, 2, 0, "x", Undecidable())
    assert e.value is raised
    # numpy's own refusal of an ambiguous truth test stands as it is, in the
    # running numpy's words
    with pytest.raises(ValueError) as ambiguous:
        bool(np.array([1, 2]))
    refused(lambda: mod.gencmd(1, 2, extmode=np.array([1, 2])), engine, ValueError, str(ambiguous.value))


# ------------------------------------------------------------------ exceptions of the caller's hooks

class L(list):
    pass


def hooks_raising(exc):
    """Arguments whose conversion raises `exc` from the caller's own code:
    (routine, args) by argument kind, and the int fallback's sequence."""
    def raiser(*_):
        raise exc

    hook = type("Hook", (), {"__index__": raiser, "__float__": raiser, "__str__": raiser})
    seq = type("Seq", (L,), {"__index__": raiser})
    return [("nbobjects", (hook(),)), ("shearstr", ("B1", hook())), ("nodeattr", (hook(), "P")),
            ("nbobjects", (seq([2]),))]


# What is no Exception (a script's control flow) passes through as raised,
# and no fallback takes its place.
@pytest.mark.parametrize("exc", [SystemExit(0), KeyboardInterrupt(), GeneratorExit()],
                         ids=["SystemExit", "KeyboardInterrupt", "GeneratorExit"])
def test_control_flow_from_hooks_passes_through(sim, exc):
    mod, engine = sim
    for routine, args in hooks_raising(exc):
        with pytest.raises(type(exc)) as e:
            getattr(mod, routine)(*args)
        assert e.value is exc
    assert engine.calls() == []


# Any other exception keeps its type, takes the conversion message and has
# the caller's own exception as its __context__; MemoryError and
# RecursionError of a hook end the conversion without the fallbacks.
@pytest.mark.parametrize("exc", [KeyError("the id table is not loaded"), MemoryError("hook"), RecursionError("hook")],
                         ids=["KeyError", "MemoryError", "RecursionError"])
def test_hook_exceptions_keep_type_and_context(sim, exc):
    mod, engine = sim
    messages = [f"{MOD}.nbobjects() 1st argument (typelt) can't be converted to int",
                f"{MOD}.shearstr() 2nd argument (v) can't be converted to float",
                f"string_from_pyobj failed in converting 1st argument `sid' of {MOD}.nodeattr to C string",
                f"{MOD}.nbobjects() 1st argument (typelt) can't be converted to int"]
    cases = hooks_raising(exc)
    if isinstance(exc, KeyError):  # a failure on the value: the sequence gives its first item
        assert mod.nbobjects(*cases.pop()[1]) == mod.nbobjects(2)
        engine.reset()
    for (routine, args), message in zip(cases, messages):
        with pytest.raises(type(exc)) as e:
            getattr(mod, routine)(*args)
        assert type(e.value) is type(exc) and e.value.args == (message,) and e.value.__context__ is exc
    assert engine.calls() == []


# An input array's conversion is numpy's: what it raised, from the argument's
# __array__ or from an item it reads, stands as raised, with no conversion
# message and no context added. Both array paths: float32 taken as numpy
# makes it, int32 read into a range-checked copy.
ARRAY_ARGS = {
    "float32 tval": lambda mod, a: mod.setdensity(a, [1.0]),
    "int32 bufres": lambda mod, a: mod.stat_duration(2, "P", ">", 1.0, a),
}


@pytest.mark.parametrize("given", ["__array__", "item"])
@pytest.mark.parametrize("call", ARRAY_ARGS.values(), ids=ARRAY_ARGS.keys())
def test_array_conversion_exceptions_stand_as_raised(opened, call, given):
    mod, engine = opened
    exc = KeyError("the table is not loaded")

    def raiser(*_):
        raise exc

    hook = type("Hook", (), {"__array__": raiser} if given == "__array__" else
                dict.fromkeys(["__float__", "__int__", "__index__"], raiser))
    with pytest.raises(KeyError) as e:
        call(mod, hook() if given == "__array__" else [hook()])
    assert e.value is exc and e.value.args == ("the table is not loaded",) and e.value.__context__ is None
    assert engine.calls() == []


def test_exception_type_with_its_own_metaclass_call_is_called(sim):
    mod, engine = sim
    made = []

    class Meta(type):
        def __call__(cls, *args):
            made.append(args)
            return super().__call__(*args)

    class Tracked(ValueError, metaclass=Meta):
        pass

    class Hook:
        def __index__(self):
            raise Tracked("mine")

    with pytest.raises(Tracked) as e:
        mod.nbobjects(Hook())
    assert made == [("mine",), (f"{MOD}.nbobjects() 1st argument (typelt) can't be converted to int",)]
    assert e.value.__context__.args == ("mine",)
    assert engine.calls() == []


def raising_when_built(raised, where):
    """An exception type that raises `raised` when it is made with a
    routine's conversion message (made with any other, it is plain), from
    `where`: its own __init__ or its metaclass's __call__."""
    def check(args):
        if args and "convert" in str(args[0]):
            raise raised

    if where == "__init__":
        def init(self, *args):
            super(made, self).__init__(*args)
            check(args)

        made = type("Raising", (ValueError,), {"__init__": init})
    else:
        def call(cls, *args):
            check(args)
            return type.__call__(cls, *args)

        made = type("Meta", (type,), {"__call__": call})("Raising", (ValueError,), {})
    return made


# What making the hook's exception type raises passes through as raised when
# it is no Exception, or the interpreter's memory or recursion limit running
# out, with the hook's exception as its __context__; any other gives the
# module's exception over the hook's.
@pytest.mark.parametrize("where", ["__init__", "metaclass __call__"])
@pytest.mark.parametrize("raised", [KeyboardInterrupt(), SystemExit(3), GeneratorExit(), RecursionError("deep"),
                                    MemoryError(), KeyError("inner")],
                         ids=["KeyboardInterrupt", "SystemExit", "GeneratorExit", "RecursionError", "MemoryError",
                              "KeyError"])
def test_exception_raised_while_the_hooks_type_is_made(sim, raised, where):
    mod, engine = sim
    error = raising_when_built(raised, where)
    hook_error = error("no index")

    class Hook:
        def __index__(self):
            raise hook_error

    with pytest.raises(BaseException) as e:
        mod.nbobjects(Hook())
    if isinstance(raised, KeyError):
        assert is_module_error(mod, e.value)
        assert str(e.value) == f"{MOD}.nbobjects() 1st argument (typelt) can't be converted to int"
    else:
        assert e.value is raised
    assert e.value.__context__ is hook_error
    assert engine.calls() == []


class Cached(Exception):
    """An exception type whose __new__ hands back its cached instance, once
    there is one."""
    cache = None

    def __new__(cls, *args):
        return cls.cache or super().__new__(cls, *args)


def context_chain(e):
    """e, its __context__, that one's... (stopping at a repeat)."""
    seen = []
    while e is not None and all(e is not s for s in seen):
        seen.append(e)
        e = e.__context__
    return seen, e


# The hook's exception made again is the very one raised (the cache), or one
# that the hook's own exception had as context: no exception becomes its own
# context, and no cycle forms through the chain.
@pytest.mark.parametrize("cached", ["the hook's", "the hook's context"])
def test_exception_type_handing_back_a_cached_instance_makes_no_context_cycle(sim, cached):
    mod, engine = sim
    hook_error, older = Cached("no index"), Cached("older")
    Cached.cache = hook_error if cached == "the hook's" else older

    class Hook:
        def __index__(self):
            try:
                raise older
            except Cached:
                raise hook_error

    try:
        with pytest.raises(Cached) as e:
            mod.nbobjects(Hook())
    finally:
        Cached.cache = None
    chain, repeated = context_chain(e.value)
    assert repeated is None
    assert chain == ([hook_error, older] if cached == "the hook's" else [older, hook_error])
    assert e.value.args == (f"{MOD}.nbobjects() 1st argument (typelt) can't be converted to int",)
    assert engine.calls() == []


# Memory running out while the module builds its exception leaves MemoryError.
def test_memory_running_out_while_the_exception_is_built_is_a_memory_error(sim):
    _testcapi = pytest.importorskip("_testcapi")
    mod, engine = sim

    class Hook:
        def __index__(self):
            raise ValueError("hook")

    seen = set()
    for k in range(12):
        try:
            _testcapi.set_nomemory(k, k + 1)
            try:
                mod.nbobjects(Hook())
            finally:
                _testcapi.remove_mem_hooks()
        except BaseException as e:
            seen.add(type(e))
    assert seen <= {ValueError, MemoryError} and MemoryError in seen
    assert engine.calls() == []


# ------------------------------------------------------------------ character arguments

class Text(str):
    pass


TEXT_OK = [
    (None, "", 0),
    (Text("N1"), "N1", 2),
    ("", "", 0),
    ("N1", "N1", 2),
    (b"N1", "N1", 2),
    (bytearray(b"N1"), "N1", 2),
    ("a\0b", "a  ", 3),
    (b"ab\0\0c", "ab   ", 5),
    (12, "12", 2),
    (1.5, "1.5", 3),
    ("\xe9", "\xe9", 1),
    (b"\xe9t\xe9", "\xe9t\xe9", 3),
    (np.array([b"AB", b"CD"]), "ABCD", 4),
    (np.array([b"A", b"CD"]), "A   ", 4),  # "A" is padded with a NUL to the item size
    (np.array(b"XYZ"), "XYZ", 3),
    (np.frombuffer(b"ABCDEF", "S1")[1:3], "BC", 2),  # a view: its own bytes, none past its end
    (np.array(["N1"], "U2"), "N" + " " * 7, 8),  # UCS-4: N, then NUL bytes
]


@pytest.mark.parametrize("value, seen, length", TEXT_OK, ids=[repr(v)[:30] for v, _, _ in TEXT_OK])
def test_character_conversion(sim, value, seen, length):
    mod, engine = sim
    mod.nodeattr(value, "P")
    assert only_call(engine, "NodeValbyID") == logged("NodeValbyID", [seen, "P"], [length, 1])


def test_character_failure_kinds(sim):
    mod, engine = sim
    message = f"string_from_pyobj failed in converting 1st argument `sid' of {MOD}.nodeattr to C string"
    # A UnicodeEncodeError cannot carry the message: the module exception does.
    error = type(refused(lambda: mod.nodeattr("\u20ac", "P"), engine, Exception, message))
    assert (error.__module__, error.__name__) == (MOD, "error")
    refused_exactly(lambda: mod.nodeattr("\ud800", "P"), engine, error, message)
    refused_exactly(lambda: mod.nodeattr(np.frombuffer(b"ABCDEF", "S1")[::2], "P"), engine, ValueError, message)
    refused_exactly(lambda: mod.nodeattr(Unprintable(ZeroDivisionError), "P"), engine, ZeroDivisionError, message)


STRING_DTYPE = getattr(getattr(np, "dtypes", None), "StringDType", None)  # numpy 2


# Arrays whose items are references: their bytes are addresses (of objects,
# or into a variable-width string array's own arena, past 15 characters).
@pytest.mark.parametrize("value", [
    np.array(["N1"], object),
    np.zeros(2, [("id", "S4"), ("ref", object)]),
    pytest.param("N1" * 10, marks=pytest.mark.skipif(STRING_DTYPE is None, reason="numpy 2's StringDType")),
], ids=["object", "structured with an object field", "StringDType"])
def test_character_array_of_references_is_refused(sim, value):
    mod, engine = sim
    if isinstance(value, str):
        value = np.array([value], STRING_DTYPE())
    refused_exactly(lambda: mod.nodeattr(value, "P"), engine, TypeError,
                    f"string_from_pyobj failed in converting 1st argument `sid' of {MOD}.nodeattr to C string")


@pytest.mark.parametrize("call, where", [
    (lambda m: m.nodeattr("N1", "\u20ac"), "2nd argument `sattr' of {m}.nodeattr"),
    (lambda m: m.iniorvfld("\u20ac"), "1st keyword `folder' of {m}.iniorvfld"),
    (lambda m: m.cwfold("\u20ac"), "1st argument `folder' of {m}.cwfold"),
])
def test_character_failure_ordinals(sim, call, where):
    mod, engine = sim
    refused(lambda: call(mod), engine, Exception,
            f"string_from_pyobj failed in converting {where.format(m=MOD)} to C string")


# ------------------------------------------------------------------ hidden output arrays

@pytest.mark.parametrize("nbval, extents", [(0, "(0,)"), (-1, "(-1,)"), (-2**31, "(-2147483648,)")])
def test_output_array_of_no_extent_is_refused(sim, nbval, extents):
    mod, engine = sim
    refused_exactly(lambda: mod.ts(2, "N1", "P", nbval), engine, ValueError, NO_EXTENT + extents)


# ------------------------------------------------------------------ input arrays of integers

def bufres_message(routine, ordinal):
    return f"failed in converting {ordinal} argument `bufres' of {MOD}.{routine} to C/Fortran array"


# Each would reach the engine as another, valid-looking element index.
INT_ARRAY_FAIL = [
    [2**31], [-2**31 - 1], [1, 2**32 + 1], [2**70], [1, 2**64], [3e9], [-2147483649.0], [NAN], [INF], [-INF],
    np.array([2**32 + 1]), np.array([2**31], np.uint32), np.array([2**64 - 1], np.uint64),
    np.array([NAN], np.float32), np.array([3e9 + 0j]), np.array([2**31], object), np.array(["3000000000"]),
]


@pytest.mark.parametrize("value", INT_ARRAY_FAIL, ids=[repr(v)[:30] for v in INT_ARRAY_FAIL])
def test_int32_array_values_beyond_the_range_are_refused(sim, value):
    mod, engine = sim
    refused_exactly(lambda: mod.stat_duration(2, "P", ">", 1.0, value), engine, OverflowError,
                    bufres_message("stat_duration", "5th"))
    refused_exactly(lambda: mod.stat_quantiles(2, "P", [0.5], value), engine, OverflowError,
                    bufres_message("stat_quantiles", "4th"))


INT_ARRAY_OK = [
    ([2.9, -2.9], [2, -2]),
    ([2147483647.9, -2147483648.9], [2**31 - 1, -2**31]),  # truncated into the range
    (np.array([2**31 - 1, -2**31]), [2**31 - 1, -2**31]),
    (np.array([7, 8], np.uint64), [7, 8]),
    (np.array([3], np.int16), [3]),
    (np.array([True, False]), [1, 0]),
    (np.array(["12"]), [12]),
    (np.array([5, 6.5], object), [5, 6]),
    (4, [4]),
]


@pytest.mark.parametrize("value, passed", INT_ARRAY_OK, ids=[repr(v)[:30] for v, _ in INT_ARRAY_OK])
def test_int32_array_values_within_the_range_pass(sim, value, passed):
    mod, engine = sim
    mod.stat_duration(2, "P", ">", 1.0, value)
    assert only_call(engine, "cDuree_Cumulee")["args"][4:] == [len(passed), passed]


# ------------------------------------------------------------------ defaulted sizes

@pytest.mark.parametrize("routine, dtype, args, size", [
    ("setdensity", np.float32, lambda a: (a, [1.0]), "1st keyword (nbval)"),
    ("stat_quantiles", np.int32, lambda a: (2, "P", [0.5], a), "1st keyword (lres)"),
    ("stat_duration", np.int32, lambda a: (2, "P", ">", 1.0, a), "1st keyword (lres)"),
])
def test_defaulted_size_of_an_array_longer_than_int32_is_refused(opened, routine, dtype, args, size):
    mod, engine = opened
    huge = longer_than_int32(dtype)
    refused_exactly(lambda: getattr(mod, routine)(*args(huge)), engine, OverflowError,
                    f"{MOD}.{routine}() {size} can't be converted to int")


# ------------------------------------------------------------------ arrays changed by later conversions

class Hook:
    """An array element whose conversion runs `act` first."""

    def __init__(self, act, value=5.0):
        self.act = act
        self.value = value

    def __float__(self):
        self.act()
        return self.value


TVAL = f"failed in converting 1st argument `tval' of {MOD}.setdensity to C/Fortran array"


class Owning(np.ndarray):
    """A subclass whose instances own their data, so that they can be
    resized: numpy hands one to the call as a plain ndarray view of it."""


class Handing:
    """An object whose `__array__` hands back `array`, which the caller can
    still reach."""

    def __init__(self, array):
        self.array = array

    def __array__(self, dtype=None, copy=None):
        return self.array


GIVEN = ["ndarray", "subclass", "__array__"]


def movable(given, values, dtype):
    """(what a call is given, the array that its hooks can change in place):
    an ndarray, an instance of a subclass that owns its data, or such an
    instance handed back by `__array__`."""
    array = np.array(values, dtype)
    if given != "ndarray":
        array = Owning(array.shape, dtype)
        array[:] = values
    return Handing(array) if given == "__array__" else array, array


# dval is converted after tval: what its conversion does to tval (the
# caller's own array, used in place) must not reach the engine.
@pytest.mark.parametrize("given", GIVEN)
@pytest.mark.parametrize("change, message", [
    (lambda t: t.resize(1, refcheck=False), "(len(tval)>=nbval) failed for 1st keyword nbval: setdensity:nbval=3"),
    (lambda t: t.resize((2, 2), refcheck=False), TVAL),
    (lambda t: setattr(t, "dtype", np.int32), TVAL),
], ids=["shrunk", "reshaped", "retyped"])
def test_array_changed_by_a_later_conversion_is_refused(opened, change, message, given, capfd):
    mod, engine = opened
    tval, array = movable(given, [1.0, 2.0, 3.0], np.float32)
    error = refused(lambda: mod.setdensity(tval, [Hook(lambda: change(array)), 6.0, 7.0]), engine, Exception,
                    message)
    assert is_module_error(mod, error)
    capfd.readouterr()


@pytest.mark.parametrize("given", GIVEN)
def test_array_moved_by_a_later_conversion_is_read_at_its_new_place(opened, given):
    mod, engine = opened
    tval, array = movable(given, [1.0, 2.0, 3.0], np.float32)

    def grow():
        array.resize(100000, refcheck=False)  # frees the data the wrapper took first
        array[:3] = [7.0, 8.0, 9.0]

    assert mod.setdensity(tval, [Hook(grow), 6.0, 7.0]) == 0
    assert engine.calls() == [logged("cSetDensity", [3, [7.0, 8.0, 9.0], [5.0, 6.0, 7.0]], [])]


def small_base():
    return np.array([1.0, 2.0, 3.0, 4.0], np.float32)


def mapped_base():
    """A base larger than the C library ever serves from its heap (its
    threshold rises with the blocks freed, to 32 MiB at most): a mapping of
    its own, placed just below the one above it. Only the pages written are
    ever touched. The garbage of earlier tests is collected first, so that
    no mapping next to it is freed while the call runs, which would let it
    grow in place."""
    gc.collect()
    base = np.zeros(9 << 20, np.float32)
    base[:4] = [1.0, 2.0, 3.0, 4.0]
    return base


def moved_twice(base):
    """Grows `base` twice: with a mapping just above it, it cannot grow in
    place, so its data moves to just below the old block, which is freed; the second growth extends the new
    block in place over the old one, so that a view's old address lies
    inside the base's new block, at a place holding other items (zeros)."""
    def data():
        return base.__array_interface__["data"][0]

    was, n = data(), base.size
    base.resize(n + 1024, refcheck=False)
    base.resize(n + 4096, refcheck=False)
    # Where freed memory above it let the block grow in place, it grows
    # until it moves: what the call must refuse is data that moved.
    while data() == was:
        n *= 2
        base.resize(n, refcheck=False)


# A view does not follow its base: once the base's data moves, the view
# points into the freed block (numpy documents it as left dangling), or into
# whatever the base's new block holds there when that block covers the old
# one. The call refuses it rather than hand the engine either; here the view
# is the caller's own, a subclass's view whose chain of bases reaches the
# array that owns the data through another view, or an array over a
# memoryview of it.
@pytest.mark.parametrize("view", [lambda b: b[1:4], lambda b: b.view(Owning)[1:4],
                                  lambda b: np.asarray(memoryview(b)[1:4])],
                         ids=["slice", "subclass slice", "over a memoryview"])
@pytest.mark.parametrize("make, move", [(small_base, lambda b: b.resize(100000, refcheck=False)),
                                        (mapped_base, moved_twice)],
                         ids=["moved", "moved twice"])
def test_view_whose_base_moves_during_the_call_is_refused(opened, make, move, view, capfd):
    mod, engine = opened
    base = make()
    tval = view(base)
    error = refused(lambda: mod.setdensity(tval, [Hook(lambda: move(base)), 6.0, 7.0]), engine, Exception, TVAL)
    assert is_module_error(mod, error)
    capfd.readouterr()


# An array between a view and the array holding its data can be given data
# of its own (`__setstate__`, as unpickling does): it lets go of that array,
# whose memory is then freed while the view still points into it. Here the
# view is a slice of a subclass's view (the only holder of the array below
# it) of an array that owns its data, or of one over a bytearray; the hook
# gives the subclass's view the data of a pickle.
@pytest.mark.parametrize("held", [small_base, lambda: np.frombuffer(bytearray(small_base().tobytes()), np.float32)],
                         ids=["owning array", "array over a bytearray"])
def test_view_whose_bases_are_given_other_data_during_the_call_is_refused(opened, held, capfd):
    mod, engine = opened
    middle = held().view(Owning)
    tval = middle[1:]
    state = np.zeros(1000, np.float32).__reduce__()[2]  # large enough that numpy keeps the pickle's bytes
    error = refused(lambda: mod.setdensity(tval, [Hook(lambda: middle.__setstate__(state)), 6.0, 7.0]), engine,
                    Exception, TVAL)
    assert is_module_error(mod, error)
    capfd.readouterr()


# numpy lets a script assign an array's data (deprecated), and so close a
# loop of views that owns no memory at all. The call still applies its rules
# to such an array, and the walk up its bases ends.
def test_array_whose_bases_loop_is_checked(opened, capfd):
    mod, engine = opened
    tval = np.zeros(4, np.float32)
    with warnings.catch_warnings():
        warnings.simplefilter("ignore", DeprecationWarning)
        try:
            tval.data = memoryview(tval[:])
        except AttributeError:
            pytest.skip("this numpy lets no script assign an array's data")
    reshape = Hook(lambda: setattr(tval, "shape", (2, 2)))
    refused(lambda: mod.setdensity(tval, [reshape, 6.0, 7.0, 8.0]), engine, Exception, TVAL)
    capfd.readouterr()


# A hidden output array of 1 KiB or more is allocated with the interpreter
# lock let go, so another thread can run between taking an input array and
# the engine call, even when every argument is an exact built-in value and no
# hook of the caller's runs. With a one-microsecond switch interval the other
# thread takes the lock at nearly every such release; it moves bufres to a new
# place, freeing the data the call took first. What reaches the engine must
# be the array as it is then, never freed memory (which the allocator fills
# with its own bookkeeping: values other than the 1 written).
@pytest.mark.parametrize("given", GIVEN)
def test_array_moved_by_another_thread_while_numpy_allocates(sim, given):
    import sys
    import threading
    mod, engine = sim
    bufres, buf = movable(given, [1] * 16, np.int32)
    qtl = np.full(16, 0.5, np.float32)  # tabres: 16 x 16 floats
    stop = threading.Event()

    def churn():
        while not stop.is_set():
            for n in (32, 16):
                buf.resize(n, refcheck=False)  # growing moves the data and frees the old block
                buf[:] = 1

    interval = sys.getswitchinterval()
    sys.setswitchinterval(1e-6)
    other = threading.Thread(target=churn)
    other.start()
    try:
        for _ in range(2000):
            mod.stat_quantiles(2, "P", qtl, bufres, lres=16)
    finally:
        stop.set()
        other.join()
        sys.setswitchinterval(interval)
    seen = {v for c in engine.calls() for v in c["args"][-1]}  # bufres, as the engine read it
    assert seen == {1}


# An integer array of another type is range-checked, then cast. numpy lets
# go of the interpreter lock while it copies or casts a large array, and
# another thread that writes the array meanwhile must not slip a value past
# the check: whatever reaches the engine is a value the check saw. Here the
# last item flips between node 1 and a value out of range whose cast would
# name no node. The two differ only in bytes where any mix of them is node 1
# or out of range, so that an item read while it is being written (a copy
# may read it in parts) cannot pass as another node either. The engine must
# only ever see node 1, whose pressure lies above 4.0 for the whole run
# (24.0; no node gives 0.0). The items before it name no node, which the
# engine answers at once.
@pytest.mark.parametrize("dtype, bad", [(np.int64, 2**32 + 2**31 + 1), (np.float64, 2.0**32)],
                         ids=["int64", "float64"])
def test_array_values_checked_are_the_values_cast_while_another_thread_writes(sim, dtype, bad):
    import sys
    import threading
    mod, engine = sim
    engine.set_logging(False)
    buf = np.full(100_000, 99, dtype)
    stop = threading.Event()

    def flip():
        while not stop.is_set():
            buf[-1] = bad
            buf[-1] = 1

    interval = sys.getswitchinterval()
    sys.setswitchinterval(1e-6)
    other = threading.Thread(target=flip)
    other.start()
    seen = set()
    try:
        for _ in range(300):
            try:
                seen.add(float(mod.stat_duration(2, "P", ">", 4.0, buf)[-1]))
            except OverflowError:
                pass  # the out-of-range value, refused
    finally:
        stop.set()
        other.join()
        sys.setswitchinterval(interval)
        engine.set_logging(True)
    # Whatever the scheduling (on a loaded machine every call may meet the
    # out-of-range value and be refused), no call gives anything but node 1's.
    assert seen <= {24.0}


class LyingReal(np.ndarray):
    """An array whose `real` is all zeros, whatever it holds."""

    @property
    def real(self):
        return np.zeros(self.shape)


def test_array_values_are_checked_as_held_not_as_the_array_says(sim):
    mod, engine = sim
    value = np.array([3e9 + 0j, 2 + 0j]).view(LyingReal)
    refused_exactly(lambda: mod.stat_duration(2, "P", ">", 1.0, value), engine, OverflowError,
                    bufres_message("stat_duration", "5th"))


class Retyping(np.ndarray):
    """Once armed, the first array of its class made from one retypes that
    one in place (the same bytes read as int64): four int16 5, 0, 256, 0
    become one 2**40 + 5, beyond int32; two float64 become two integers."""

    def __array_finalize__(self, obj):
        if getattr(obj, "armed", False):
            obj.armed = False
            obj.dtype = np.int64


# A conversion makes no instance of the caller's class, whose
# __array_finalize__ could rewrite the source between the range check and
# the cast: the engine gets the values as they were held, whether the type
# casts safely (int16, float64 to float32), needs the range check (int64) or
# only a copy (a strided int32).
@pytest.mark.parametrize("routine, args, entry, seen", [
    ("stat_duration", lambda a: (2, "P", ">", 1.0, a(np.array([5, 0, 256, 0], np.int16))), "cDuree_Cumulee",
     [4, [5, 0, 256, 0]]),
    ("stat_duration", lambda a: (2, "P", ">", 1.0, a(np.array([5, 7], np.int64))), "cDuree_Cumulee", [2, [5, 7]]),
    ("stat_duration", lambda a: (2, "P", ">", 1.0, a(np.array([5, 9, 0, 9], np.int32)[::2])), "cDuree_Cumulee",
     [2, [5, 0]]),
    ("setdensity", lambda a: (a(np.array([1.5, 2.5])), [3.0, 4.0]), "cSetDensity", [2, [1.5, 2.5], [3.0, 4.0]]),
], ids=["int16", "int64", "strided-int32", "float64"])
def test_array_subclass_cannot_rewrite_its_source_during_the_cast(opened, routine, args, entry, seen):
    mod, engine = opened
    sources = []

    def armed(a):
        a = a.view(Retyping)
        a.armed = True
        sources.append(a)
        return a

    getattr(mod, routine)(*args(armed))
    assert only_call(engine, entry)["args"][-len(seen):] == seen
    assert all(a.armed for a in sources)


# ------------------------------------------------------------------ dimension rule

@pytest.mark.parametrize("dval, nbval, count, shape", [([], 0, 1, "0"), ([1.0], 2, 2, "1"), ([[1.0, 2.0]], 0, 1, "1,2")])
def test_dimension_diagnostic_names_the_count_required(sim, dval, nbval, count, shape, capfd):
    mod, engine = sim
    capfd.readouterr()
    refused(lambda: mod.setdensity([1.0, 2.0], dval, nbval), engine, Exception,
            f"failed in converting 2nd argument `dval' of {MOD}.setdensity to C/Fortran array")
    assert capfd.readouterr().err == (
        f"{MOD}.setdensity: `dval' must be a rank-1 array of {count} element(s) but has shape ({shape})\n")
