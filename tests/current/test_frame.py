"""Module frame of every current build: docstrings, routine set and order,
module exception, parse errors and the module variables."""
import ctypes

import numpy as np
import pytest

from checks import logged, parser_message, refused
from paths import CURRENT_BUILDS
from standin import fresh, load

BUILDS = list(CURRENT_BUILDS)
REF = "_pytlvsim2021"

# Every routine of the full reference build, in table order. A build keeps
# this order and leaves out what it lacks.
TABLE_ORDER = """
iniorv iniorvfld closeorv batchmode cwfold
addcmd gencmd keyword modulekeyword attrkeyword commit cmd cmdfile
nbobjects geteltindex nodeattr nnodeattr nodexyz branchattr nlinkattr nodemeanattr rsvattr ntankattr
getid strattr nstrattr getselectlen getselect
branchxylen branchxyzv bbox branchxyzdv
simulh tslen tsinterv wqtsinfo ts mslen ms
demand_tslen demandcz_tslen demand_ts demandcz_ts device_tslen device_ts
defcalind getcalind getvar getunit getunitval
getall getallminmax
extrnodes
getdemandnodebycode getcodedemandinit nextcodedemand
refdate
savefile setdensity addshlentry addsingleshl updatesingleshl removeshl setbranchattrbyid setnodeattrbyid
getcodescount nextcodecsmnodecount
hstepcount tablecount nexttableentry unstablecount nextunstableentry
inv_summary
symmetric_node distlink
wqcompmaxcount
stat_quantiles stat_squantiles stat_duration stat_sduration
shearstr
wqdatainit wqdata
""".split()

_2020 = {"demandcz_tslen", "demandcz_ts"}
_2018B = _2020 | {"wqtsinfo", "setnodeattrbyid", "wqdatainit", "wqdata"}
_2018 = _2018B | {"wqcompmaxcount"}
_2017B = _2018 | {"bbox"}
LACKS = {
    "_pytlvsim2021": set(), "_pytlv_th2021": set(), "_pytlvsim": set(), "_pytlv_th": set(),
    "_pytlvsim2020": _2020, "_pytlvsim2018b": _2018B, "_pytlvsim2018": _2018, "_pytlv_th2018": _2018,
    "_pytlvsim2017b": _2017B, "_pytlvsim2017": _2017B | {"cwfold", "getunitval"},
}

# Lines of the module docstring, optional arguments written name=default.
DOC_LINES = {
    "iniorv": "istat = iniorv()",
    "iniorvfld": "istat = iniorvfld(folder='')",
    "closeorv": "closeorv()",
    "batchmode": "istat = batchmode(batch)",
    "cwfold": "exists = cwfold(folder)",
    "addcmd": "addcmd(scmd)",
    "gencmd": "gencmd(mprinc,mmodul,word=,scmd='',extmode=)",
    "keyword": "ln,sout = keyword(dict)",
    "modulekeyword": "ln,sout = modulekeyword(mprinc,mmodul)",
    "attrkeyword": "sout = attrkeyword(isym)",
    "commit": "istat = commit(flg=)",
    "cmd": "istat = cmd(scmd)",
    "cmdfile": "istat = cmdfile(filename,args='')",
    "nbobjects": "nbelt = nbobjects(typelt)",
    "geteltindex": "num = geteltindex(typelt,sid)",
    "nodeattr": "val = nodeattr(sid,sattr)",
    "nnodeattr": "rval = nnodeattr(num,sattr)",
    "nodexyz": "x,y,z,dz = nodexyz(sid)",
    "branchattr": "val = branchattr(sid,sattr)",
    "nlinkattr": "val = nlinkattr(num,sattr)",
    "nodemeanattr": "val = nodemeanattr(sid,sattr)",
    "rsvattr": "val = rsvattr(sid,sattr)",
    "ntankattr": "val = ntankattr(num,sattr)",
    "simulh": "istat = simulh()",
    "tslen": "nbval = tslen()",
    "tsinterv": "tmin,tmax,nbval = tsinterv()",
    "wqtsinfo": "nbval,tmax = wqtsinfo(typelt)",
    "ts": "vec_tim,vec_val,vec_len = ts(typelt,sid,sattr,nbval,fixed_interval=)",
    "mslen": "nbval = mslen(typelt,sid,sattr)",
    "ms": "vec_tim,vec_val,vec_len = ms(typelt,sid,sattr,nbval,fixed_interval=)",
    "device_ts": "vec_tim,vec_val,vec_len,mode = device_ts(sid,nbval,fixed_interval=,sattr='')",
    "setdensity": "istat = setdensity(tval,dval,nbval=len(tval))",
    "stat_quantiles": "tabres = stat_quantiles(typres,sattr,qtl,bufres,lres=len(bufres),nqtl=len(qtl))",
}


@pytest.fixture(params=BUILDS)
def build(request):
    mod, engine = load(request.param)
    mod.pytlvsim.vers_tlvdll = 0
    yield request.param, mod, engine
    mod.pytlvsim.vers_tlvdll = 0
    engine.reset()


def routine_names(mod):
    """The routine objects of a module, in the order the module holds them."""
    kind = type(mod.iniorv)
    return [k for k, v in vars(mod).items() if type(v) is kind]


# ------------------------------------------------------------------ surface

def test_routines_follow_table_order_and_lack_what_the_build_lacks(build):
    name, mod, _ = build
    names = routine_names(mod)
    assert set(names) <= set(TABLE_ORDER)
    assert names == [n for n in TABLE_ORDER if n in names]
    assert not set(names) & LACKS[name]
    ref = load(REF)[0]
    assert set(names) == set(routine_names(ref)) - LACKS[name]


def test_module_docstring(build):
    name, mod, _ = build
    names = routine_names(mod)
    lines = mod.__doc__.split("\n")
    assert lines[:2] == [f"This module '{name}' is auto-generated with f2py (version:2).", "Functions:"]
    assert lines[-2:] == ["Fortran 90/95 modules:", "  pytlvsim --- vers_tlvdll,sz_lid,sz_sid."]
    functions = lines[2:-2]
    assert len(functions) == len(names)
    for line, routine in zip(functions, names):
        if routine in DOC_LINES:
            assert line == "  " + DOC_LINES[routine]
        else:
            assert line.startswith("  ") and f" {routine}(" in line
    assert not mod.__doc__.endswith("\n")


def test_version_and_no_error_attribute(build):
    _, mod, _ = build
    assert mod.__version__ == "$Revision: $"
    assert not hasattr(mod, "error")
    assert "error" not in vars(mod)


def test_routine_objects_carry_capsules_of_distinct_adapters(build):
    _, mod, _ = build
    get = ctypes.pythonapi.PyCapsule_GetPointer
    get.restype, get.argtypes = ctypes.c_void_p, [ctypes.py_object, ctypes.c_char_p]
    names = routine_names(mod)
    capsules = [getattr(mod, n)._cpointer for n in names]
    assert all(type(c).__name__ == "PyCapsule" for c in capsules)
    addresses = [get(c, None) for c in capsules]
    assert all(addresses) and len(set(addresses)) == len(names)


ROUTINE_DOCS = {
    "iniorv": "istat = iniorv()\n\nWrapper for ``iniorv``.\n\nReturns\n-------\nistat : int",
    "iniorvfld": "istat = iniorvfld([folder])\n\nWrapper for ``iniorvfld``.\n\nOther Parameters\n"
                 "----------------\nfolder : input string(len=-1)\n\nReturns\n-------\nistat : int",
    "closeorv": "closeorv()\n\nWrapper for ``closeorv``.\n",
    "batchmode": "istat = batchmode(batch)\n\nWrapper for ``batchmode``.\n\nParameters\n----------\n"
                 "batch : input int\n\nReturns\n-------\nistat : int",
    "cwfold": "exists = cwfold(folder)\n\nWrapper for ``cwfold``.\n\nParameters\n----------\n"
              "folder : input string(len=-1)\n\nReturns\n-------\nexists : int",
}


@pytest.mark.parametrize("routine", ROUTINE_DOCS)
def test_routine_docstring_shown_with_one_more_line_end(sim, routine):
    mod, _ = sim
    assert getattr(mod, routine).__doc__ == ROUTINE_DOCS[routine] + "\n"


# ------------------------------------------------------- module exception

def module_error(mod):
    with pytest.raises(Exception) as e:
        mod.nodeattr("\u20ac", "P")
    return e.value


def test_each_build_has_its_own_exception_class():
    classes = {}
    for name in BUILDS:
        mod = load(name)[0]
        exc = module_error(mod)
        cls = type(exc)
        assert f"{cls.__module__}.{cls.__name__}" == name + ".error"
        assert cls.__bases__ == (Exception,)
        assert str(exc) == f"string_from_pyobj failed in converting 1st argument `sid' of {name}.nodeattr to C string"
        # the same class on every failure of the build
        with pytest.raises(cls):
            mod.iniorvfld("\u20ac")
        classes[name] = cls
    assert len(set(classes.values())) == len(BUILDS)


# Calls that the module's own matching does not take get the interpreter's
# parser messages, naming the module-qualified routine: those texts are the
# running interpreter's own, found by asking its parser the same question.
PARSE_ERRORS = [
    ("batchmode", "batch", (1, 2), {}),
    ("batchmode", "batch", (1,), {"batch": 2}),
    ("batchmode", "batch", (), {}),
    ("iniorv", "", (1,), {}),
    ("iniorvfld", "| folder", (), {"fold": "x"}),
    ("gencmd", "mprinc mmodul | word scmd extmode", (1, 2), {"mprinc": 1}),
]


@pytest.mark.parametrize("routine, signature, args, kwargs", PARSE_ERRORS)
def test_parse_errors_name_the_build(build, routine, signature, args, kwargs):
    name, mod, engine = build
    refused(lambda: getattr(mod, routine)(*args, **kwargs), engine, TypeError,
            parser_message(f"{name}.{routine}", signature, args, kwargs))


class Name(str):
    pass


# Ways of naming the same arguments: each must reach the engine as the
# positional call does, whether or not the names are the interned ones.
SAME_CALL = [
    ("positional", lambda m: m.gencmd(1, 2, 3, "x")),
    ("keywords", lambda m: m.gencmd(1, 2, scmd="x", word=3)),
    ("keywords for required ones", lambda m: m.gencmd(mmodul=2, scmd="x", word=3, mprinc=1)),
    ("names built at run time", lambda m: m.gencmd(1, 2, **{"".join(["sc", "md"]): "x", "".join(["wo", "rd"]): 3})),
    ("str subclass names", lambda m: m.gencmd(1, 2, **{Name("scmd"): "x", Name("word"): 3})),
    ("tuple and dictionary", lambda m: type(m.gencmd).__call__(m.gencmd, 1, 2, scmd="x", word=3)),
]


@pytest.mark.parametrize("how, call", SAME_CALL, ids=[c[0] for c in SAME_CALL])
def test_arguments_match_by_position_or_any_equal_name(sim, how, call):
    mod, engine = sim
    call(mod)
    assert engine.calls() == [logged("CmdGen", [1, 2, 3, "x", 0], [1])]


class OwnHash(str):
    def __hash__(self):
        return 12345


class NeverEqual(str):
    __hash__ = str.__hash__

    def __eq__(self, other):
        return False


# A keyword name is the name that the interpreter's own parser finds, by its
# hash and equality: a str subclass that redefines them does not name the
# argument its characters spell.
@pytest.mark.parametrize("name", [OwnHash, NeverEqual])
def test_keyword_names_match_as_the_parser_matches_them(build, name):
    module, mod, engine = build
    kwargs = {name("scmd"): "X"}
    refused(lambda: mod.addcmd(**kwargs), engine, TypeError,
            parser_message(f"{module}.addcmd", "scmd", (), kwargs))


# A name's __eq__ may reach the parser's own dictionary and put in a value
# that only that dictionary holds (and a second name's __eq__ replace it
# again): the call still converts only objects it holds, the caller's own.
def test_keyword_names_that_change_the_parsers_dictionary(build):
    module, mod, engine = build
    import gc
    kw = {}

    def make(spelled, put):
        class K(str):
            __hash__ = str.__hash__

            def __eq__(self, other):
                for d in gc.get_referrers(self):
                    if type(d) is dict and d is not kw:
                        for key in list(d):
                            if str.__eq__(key, put):
                                d[key] = tuple(range(100))
                return str.__eq__(self, other)
        return K(spelled)

    kw.update({make("sid", "sid"): "N1", make("sattr", "sid"): "P"})
    assert mod.nodeattr(**kw) == 4.5
    assert [(c["entry"], c["args"]) for c in engine.calls()] == [("NodeValbyID", ["N1", "P"])]


def test_conversion_messages_name_the_build(build):
    name, mod, engine = build
    refused(lambda: mod.batchmode(None), engine, TypeError,
            f"{name}.batchmode() 1st argument (batch) can't be converted to int")


# ------------------------------------------------------- module variables

def test_module_variables_start_as_specified(build):
    _, mod, _ = build
    v = mod.pytlvsim
    for var, value in [("vers_tlvdll", 0), ("sz_lid", 48), ("sz_sid", 18)]:
        a = getattr(v, var)
        assert type(a) is np.ndarray and a.dtype == np.int32 and a.shape == () and a == value


def test_vers_tlvdll_is_a_view_in_place(sim):
    mod, engine = sim
    saved = mod.pytlvsim.vers_tlvdll
    engine.set_result("VBOpenOrvana", 20200101)
    mod.iniorv()
    assert saved == 20200101
    mod.pytlvsim.vers_tlvdll = 5
    assert saved == 5
    mod.pytlvsim.vers_tlvdll[()] = 6
    assert saved == 6 and mod.pytlvsim.vers_tlvdll == 6
    saved[...] = 7
    assert mod.pytlvsim.vers_tlvdll == 7


def test_assigned_vers_tlvdll_is_what_the_next_open_overwrites(sim):
    mod, engine = sim
    mod.pytlvsim.vers_tlvdll = 20150526
    assert mod.pytlvsim.vers_tlvdll == 20150526
    engine.set_result("VBOpenOrvanaFld", 20170101)
    mod.iniorvfld("w")
    assert mod.pytlvsim.vers_tlvdll == 20170101


def test_each_build_keeps_its_own_vers_tlvdll():
    a, engine = load("_pytlvsim2021")
    b, _ = load("_pytlvsim2020")
    try:
        a.pytlvsim.vers_tlvdll = 0
        b.pytlvsim.vers_tlvdll = 0
        engine.set_result("VBOpenOrvana", 20190101)
        a.iniorv()
        assert a.pytlvsim.vers_tlvdll == 20190101 and b.pytlvsim.vers_tlvdll == 0
        b.pytlvsim.vers_tlvdll = 3
        assert a.pytlvsim.vers_tlvdll == 20190101
    finally:
        a.pytlvsim.vers_tlvdll = 0
        b.pytlvsim.vers_tlvdll = 0
        engine.reset()


@pytest.mark.parametrize("value, stored", [
    (2**31 - 1, 2**31 - 1), (-2**31, -2**31), (True, 1), (np.int64(20161124), 20161124), (3.7, 3), ("12", 12),
    # as numpy assigns into the variable's own array
    (np.array(20210315.0), 20210315), (np.array([20210315]), 20210315), (np.array([[7.9]], np.float32), 7),
    (np.array(20161124, np.uint64), 20161124), (np.float64(5.5), 5),
])
def test_vers_tlvdll_assignment_converts_to_int32(sim, value, stored):
    mod, _ = sim
    mod.pytlvsim.vers_tlvdll = value
    assert mod.pytlvsim.vers_tlvdll == stored


@pytest.mark.parametrize("value, exc", [
    (2**31, OverflowError), (-2**31 - 1, OverflowError), (np.int64(2**40), OverflowError),
    (float("nan"), ValueError), (None, TypeError), ("x", ValueError),
    (3e9, OverflowError), ("3000000000", OverflowError), (1e20, OverflowError),
    (np.array(3e9), OverflowError), (np.array([2**64 - 1], np.uint64), OverflowError),
    (np.array([2**31], np.int64), OverflowError), (np.array([1, 2]), ValueError),
])
def test_vers_tlvdll_assignment_out_of_int32_is_refused(sim, value, exc):
    mod, _ = sim
    mod.pytlvsim.vers_tlvdll = 20210315
    with pytest.raises(exc):
        mod.pytlvsim.vers_tlvdll = value
    assert mod.pytlvsim.vers_tlvdll == 20210315


@pytest.mark.parametrize("var, value", [("sz_lid", 48), ("sz_sid", 18)])
def test_width_constants_cannot_be_changed(sim, var, value):
    mod, _ = sim
    v = mod.pytlvsim
    a = getattr(v, var)
    attempts = [
        lambda: setattr(v, var, 1),
        lambda: a.__setitem__((), 1),
        lambda: np.copyto(a, 1),
        lambda: a.setflags(write=True),
        lambda: np.ndarray((), np.int32, buffer=a.base).__setitem__((), 1),
        lambda: delattr(v, var),
    ]
    for attempt in attempts:
        with pytest.raises((AttributeError, ValueError, TypeError)):
            attempt()
        assert getattr(v, var) == value and a == value


def test_module_variables_cannot_be_deleted(sim):
    mod, _ = sim
    mod.pytlvsim.vers_tlvdll = 9
    with pytest.raises(AttributeError):
        del mod.pytlvsim.vers_tlvdll
    assert mod.pytlvsim.vers_tlvdll == 9
    with pytest.raises(AttributeError):
        mod.pytlvsim.other = 1


def test_only_the_exact_name_assigns_a_module_variable(sim):
    mod, _ = sim
    mod.pytlvsim.vers_tlvdll = 9
    with pytest.raises(AttributeError):
        setattr(mod.pytlvsim, "vers_tlvdll\0x", 5)
    assert mod.pytlvsim.vers_tlvdll == 9


# The slot wrappers (`__setattr__`, `__delattr__`, `__getattribute__` taken
# from the type) hand on names of any type, where setattr() and getattr()
# check them first: every object a module exposes, and its type, must refuse
# such a name as the interpreter's own attribute access does.
NOT_NAMES = [12345, 1.5, b"vers_tlvdll", None, ("vers_tlvdll",), [], 2**70, np.int32(1)]


def exposed(mod):
    """Every object `mod` shows a script, and the types of its own."""
    routine = next(v for v in vars(mod).values() if type(v).__name__ == "routine")
    objects = [mod, routine, mod.pytlvsim] if hasattr(mod, "pytlvsim") else [mod, routine]
    return objects + [type(o) for o in objects[1:]]


@pytest.mark.parametrize("module", [REF, "_pytlvutl"])
def test_names_of_any_type_through_the_slot_wrappers_are_refused(module):
    mod = fresh(module)[0] if module == REF else __import__(module)
    calls = [
        lambda o, n: type(o).__setattr__(o, n, 1),
        lambda o, n: type(o).__delattr__(o, n),
        lambda o, n: type(o).__getattribute__(o, n),
        lambda o, n: object.__setattr__(o, n, 1),
    ]
    for obj in exposed(mod):
        for name in NOT_NAMES:
            for call in calls:
                with pytest.raises(TypeError):
                    call(obj, name)
    if module == REF:
        assert mod.pytlvsim.vers_tlvdll == 0 and mod.pytlvsim.sz_lid == 48
        with pytest.raises(TypeError, match="attribute name must be string, not 'float'"):
            type(mod.pytlvsim).__setattr__(mod.pytlvsim, 1.5, 1)
