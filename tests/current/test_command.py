"""Command routines: what reaches the engine's command entries and what comes
back from its keyword lookups."""
import pytest

from checks import MOD, Undecidable, Unprintable, answers, only_call, refused, signature_line

BLANKS24 = " " * 24


# ------------------------------------------------------------------ the calls

# routine, arguments, overrides (entry -> result), entry, args seen, lens, result
CALLS = [
    ("addcmd", ("RUN ALL",), {}, "CmdAddForExec", ["RUN ALL"], [7], None),
    ("gencmd", (3, 4, 5, "X Y", 2), {}, "CmdGen", [3, 4, 5, "X Y", 1], [3], None),
    ("keyword", (2,), {}, "cOrvKeyword", [2, 0, BLANKS24], [24], (6, "BRANCH" + " " * 18)),
    ("modulekeyword", (1, 3), {}, "cOrvModuleKW", [1, 3, 0, BLANKS24], [24], (9, "NODE:TANK" + " " * 15)),
    ("attrkeyword", (4,), {}, "GetAttr", [4, "  "], [2], "V "),
    ("commit", (True,), {"CmdCommit": 7}, "CmdCommit", [1], [], 7),
    # str arguments reach the engine as Latin-1 bytes, one per character
    ("cmd", ("CALC \xe9T\xc9",), {"CmdExec": -3}, "CmdExec", ["CALC \xe9T\xc9"], [8], -3),
    ("cmdfile", ("run.cmd", "a b"), {"ReadExecCmdFile": 5}, "ReadExecCmdFile", ["run.cmd", "a b"], [7, 3], 5),
]


@pytest.mark.parametrize("routine, args, results, entry, seen, lens, expected", CALLS, ids=[c[0] for c in CALLS])
def test_call_reaches_engine_and_result_comes_back(sim, routine, args, results, entry, seen, lens, expected):
    _, engine = sim
    for name, value in results.items():
        engine.set_result(name, value)
    answers(sim, routine, args, expected, (entry, seen, lens))


def test_keyword_result_is_latin1_text(sim):
    mod, engine = sim
    engine.set_write("cOrvKeyword", 2, b"\xe9T\xe9")
    assert mod.keyword(1) == (4, "\xe9T\xe9" + " " * 21)


@pytest.mark.parametrize("dict_", [2**31, -(2**31) - 1, 2**63])
def test_int_outside_int32_is_refused(sim, dict_):
    mod, engine = sim
    refused(lambda: mod.keyword(dict_), engine, OverflowError,
            f"{MOD}.keyword() 1st argument (dict) can't be converted to int")


@pytest.mark.parametrize("dict_", [2**31 - 1, -(2**31)])
def test_int32_limits_pass_unchanged(sim, dict_):
    mod, engine = sim
    assert mod.keyword(dict_) == (0, BLANKS24)
    assert only_call(engine, "cOrvKeyword")["args"][0] == dict_


# ------------------------------------------------------------------ gencmd

@pytest.mark.parametrize(
    "args, kwargs",
    [
        ((1, 2), {}),
        ((1, 2, None, None, None), {}),
        ((), {"mprinc": 1, "mmodul": 2, "word": None, "scmd": None, "extmode": None}),
        ((), {"mmodul": 2, "mprinc": 1}),
    ],
    ids=["omitted", "none-positional", "none-keywords", "keywords-only"],
)
def test_gencmd_defaults(sim, args, kwargs):
    mod, engine = sim
    assert mod.gencmd(*args, **kwargs) is None
    assert only_call(engine, "CmdGen") == {"entry": "CmdGen", "args": [1, 2, 0, "", 0], "lens": [0]}


def test_gencmd_number_given_for_scmd_is_its_text(sim):
    mod, engine = sim
    mod.gencmd(1, 2, 7.9, 12)
    assert only_call(engine, "CmdGen") == {"entry": "CmdGen", "args": [1, 2, 7, "12", 0], "lens": [2]}


# Conversion order word, scmd, extmode, mmodul, mprinc: with several bad
# arguments the first of them in that order names the failure.
GENCMD_ORDER = [
    (("a", "b"), ValueError, "2nd argument (mmodul) can't be converted to int"),
    (("a", 2), ValueError, "1st argument (mprinc) can't be converted to int"),
    ((None, None), TypeError, "2nd argument (mmodul) can't be converted to int"),
    (("a", "b", "w", 12), ValueError, "1st keyword (word) can't be converted to int"),
    (("a", "b", "w", Unprintable()), ValueError, "1st keyword (word) can't be converted to int"),
    (("a", "b", [], None), IndexError, "1st keyword (word) can't be converted to int"),
    (("a", "b", 0, Unprintable(), Undecidable()), RuntimeError,
     "string_from_pyobj failed in converting 2nd keyword `scmd' of _pytlvsim2021.gencmd to C string"),
]


@pytest.mark.parametrize("args, exc, message", GENCMD_ORDER)
def test_gencmd_conversion_order(sim, args, exc, message):
    mod, engine = sim
    if not message.startswith("string_from_pyobj"):
        message = f"{MOD}.gencmd() {message}"
    refused(lambda: mod.gencmd(*args), engine, exc, message)


def test_gencmd_extmode_truth_test_comes_before_the_numbers(sim):
    mod, engine = sim
    refused(lambda: mod.gencmd("a", "b", 0, "x", Undecidable()), engine, ZeroDivisionError, "no truth")


# ------------------------------------------------------------ truth values

TRUTH = [
    (True, 1), (False, 0), (2, 1), (0, 0), (-1, 1), (0.0, 0), ("x", 1), ("", 0), ([], 0), ([0], 1),
]


@pytest.mark.parametrize("value, flag", TRUTH)
def test_truth_values_reach_engine_as_0_or_1(sim, value, flag):
    mod, engine = sim
    mod.commit(value)
    mod.gencmd(1, 2, 0, "", value)
    assert [c["args"] for c in engine.calls()] == [[flag], [1, 2, 0, "", flag]]


@pytest.mark.parametrize("args, kwargs", [((), {}), ((None,), {}), ((), {"flg": None})])
def test_commit_flag_defaults_to_0(sim, args, kwargs):
    mod, engine = sim
    assert mod.commit(*args, **kwargs) == 0
    assert only_call(engine, "CmdCommit")["args"] == [0]


def test_commit_truth_test_raising_ends_call(sim):
    mod, engine = sim
    refused(lambda: mod.commit(Undecidable()), engine, ZeroDivisionError, "no truth")


# ------------------------------------------------------------ texts

@pytest.mark.parametrize("routine, entry", [("cmd", "CmdExec"), ("addcmd", "CmdAddForExec")])
def test_embedded_nul_gives_blanks_to_full_length(sim, routine, entry):
    mod, engine = sim
    getattr(mod, routine)("AB\0CD\0")
    assert only_call(engine, entry) == {"entry": entry, "args": ["AB    "], "lens": [6]}


@pytest.mark.parametrize("routine, entry", [("cmd", "CmdExec"), ("addcmd", "CmdAddForExec")])
@pytest.mark.parametrize("text", ["", None, b""])
def test_empty_command_has_length_0(sim, routine, entry, text):
    mod, engine = sim
    getattr(mod, routine)(text)
    assert only_call(engine, entry) == {"entry": entry, "args": [""], "lens": [0]}


@pytest.mark.parametrize("n_file, n_args", [(511, 0), (300, 300), (10, 4000), (5000, 5000)])
def test_long_texts_reach_engine_whole(sim, n_file, n_args):
    mod, engine = sim
    filename = ("f:\\" + "d" * n_file)[:n_file]
    args = ("x\0" + "a" * n_args)[:n_args]
    mod.cmdfile(filename, args)
    assert only_call(engine, "ReadExecCmdFile") == {
        "entry": "ReadExecCmdFile", "args": [filename, args.replace("\0", " ").replace("a", " ")],
        "lens": [n_file, n_args]}


def test_text_outside_latin1_is_refused(sim):
    mod, engine = sim
    refused(lambda: mod.cmd("\u20ac"), engine, Exception,
            f"string_from_pyobj failed in converting 1st argument `scmd' of {MOD}.cmd to C string")


@pytest.mark.parametrize(
    "args, kwargs", [(("x.cmd",), {}), (("x.cmd", None), {}), (("x.cmd",), {"args": None}), (("x.cmd", ""), {})]
)
def test_cmdfile_without_args_passes_empty_text(sim, args, kwargs):
    mod, engine = sim
    assert mod.cmdfile(*args, **kwargs) == 0
    assert only_call(engine, "ReadExecCmdFile") == {
        "entry": "ReadExecCmdFile", "args": ["x.cmd", ""], "lens": [5, 0]}


@pytest.mark.parametrize(
    "args, message",
    [
        ((Unprintable(), "a b"), "1st argument `filename'"),
        ((Unprintable(), Unprintable()), "1st keyword `args'"),
        (("x.cmd", Unprintable()), "1st keyword `args'"),
    ],
)
def test_cmdfile_conversion_order(sim, args, message):
    mod, engine = sim
    refused(lambda: mod.cmdfile(*args), engine, RuntimeError,
            f"string_from_pyobj failed in converting {message} of {MOD}.cmdfile to C string")


# ------------------------------------------------------------ keyword buffers

FULL = b"ABCDEFGHIJKLMNOPQRSTUVWX"

# writes (position offset from ln -> bytes), expected (ln, sout)
BUFFER_CASES = [
    pytest.param({0: (24).to_bytes(4, "little"), 1: FULL}, (24, FULL.decode()), id="full-width-no-nul"),
    pytest.param({0: (7).to_bytes(4, "little"), 1: b"RES\0LTS"}, (7, "RES"), id="early-nul"),
    pytest.param({0: (2).to_bytes(4, "little"), 1: b"NODE"}, (2, "NODE" + " " * 20), id="not-cut-to-ln"),
    pytest.param({0: b"", 1: b""}, (0, BLANKS24), id="nothing-written"),
    pytest.param({0: b"", 1: b"\0"}, (0, ""), id="nul-first"),
]


@pytest.mark.parametrize("writes, expected", BUFFER_CASES)
@pytest.mark.parametrize(
    "routine, args, entry, ln_pos",
    [("keyword", (1,), "cOrvKeyword", 1), ("modulekeyword", (1, 2), "cOrvModuleKW", 2)],
    ids=["keyword", "modulekeyword"],
)
def test_keyword_buffer(sim, routine, args, entry, ln_pos, writes, expected):
    mod, engine = sim
    for offset, data in writes.items():
        engine.set_write(entry, ln_pos + offset, data)
    assert getattr(mod, routine)(*args) == expected
    call = only_call(engine, entry)
    assert call["args"][ln_pos:] == [0, BLANKS24] and call["lens"] == [24]


@pytest.mark.parametrize("number", [0, 99, -1])
def test_keyword_unknown_number_gives_0_and_blanks(sim, number):
    mod, _ = sim
    assert mod.keyword(number) == (0, BLANKS24)
    assert mod.modulekeyword(number, 1) == (0, BLANKS24)


@pytest.mark.parametrize(
    "write, expected",
    [(None, "Z "), (b"QZ", "QZ"), (b"P\0", "P"), (b"\0Z", ""), (b"", "  ")],
    ids=["engine", "two-letters", "nul-second", "nul-first", "nothing-written"],
)
def test_attrkeyword_returns_two_characters_and_no_length(sim, write, expected):
    mod, engine = sim
    if write is not None:
        engine.set_write("GetAttr", 1, write)
    assert mod.attrkeyword(3) == expected
    assert only_call(engine, "GetAttr") == {"entry": "GetAttr", "args": [3, "  "], "lens": [2]}


# ------------------------------------------------------------ docstrings

@pytest.mark.parametrize(
    "routine, first_line",
    [
        ("addcmd", "addcmd(scmd)"),
        ("gencmd", "gencmd(mprinc,mmodul,[word,scmd,extmode])"),
        ("keyword", "ln,sout = keyword(dict)"),
        ("modulekeyword", "ln,sout = modulekeyword(mprinc,mmodul)"),
        ("attrkeyword", "sout = attrkeyword(isym)"),
        ("commit", "istat = commit([flg])"),
        ("cmd", "istat = cmd(scmd)"),
        ("cmdfile", "istat = cmdfile(filename,[args])"),
    ],
)
def test_signature_line(sim, routine, first_line):
    mod, _ = sim
    assert signature_line(mod, routine) == first_line


def test_docstrings_of_optional_and_buffer_kinds(sim):
    mod, _ = sim
    assert mod.gencmd.__doc__ == (
        "gencmd(mprinc,mmodul,[word,scmd,extmode])\n\nWrapper for ``gencmd``.\n\n"
        "Parameters\n----------\nmprinc : input int\nmmodul : input int\n\n"
        "Other Parameters\n----------------\nword : input int\nscmd : input string(len=-1)\nextmode : input int\n"
    )
    assert mod.attrkeyword.__doc__.endswith("Returns\n-------\nsout : string(len=2)\n")
    assert mod.keyword.__doc__.endswith("Returns\n-------\nln : int\nsout : string(len=24)\n")
