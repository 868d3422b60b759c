"""Engine control: opening with the open-status rule and vers_tlvdll,
closing, batch mode and the working folder."""
import pytest

from checks import refused
from paths import CURRENT_BUILDS
from standin import load

INT32_MIN = -2**31

# engine's date -> istat, for the minimum dates 20161124 (iniorv) and
# 20160706 (iniorvfld)
INIORV = [
    (20161124, 20161124), (20210315, 20210315), (2**31 - 1, 2**31 - 1), (20161123, -20161123),
    (20160706, -20160706), (1, -1), (0, 0), (-3, -3), (INT32_MIN, INT32_MIN),
]
INIORVFLD = [
    (20160706, 20160706), (20161123, 20161123), (20160705, -20160705), (19990101, -19990101),
    (0, 0), (-3, -3), (INT32_MIN, INT32_MIN),
]


@pytest.mark.parametrize("date, istat", INIORV)
def test_iniorv_open_status(sim, date, istat):
    mod, engine = sim
    engine.set_result("VBOpenOrvana", date)
    assert mod.iniorv() == istat
    assert mod.pytlvsim.vers_tlvdll == date
    assert engine.calls() == [{"entry": "VBOpenOrvana", "args": [], "lens": []}]


@pytest.mark.parametrize("date, istat", INIORVFLD)
def test_iniorvfld_open_status(sim, date, istat):
    mod, engine = sim
    engine.set_result("VBOpenOrvanaFld", date)
    assert mod.iniorvfld("C:\\w") == istat
    assert mod.pytlvsim.vers_tlvdll == date
    assert engine.calls() == [{"entry": "VBOpenOrvanaFld", "args": ["C:\\w"], "lens": [4]}]


@pytest.mark.parametrize("build", CURRENT_BUILDS)
def test_every_build_has_the_same_minimum_dates(build):
    mod, engine = load(build)
    try:
        engine.set_result("VBOpenOrvana", 20161123)
        engine.set_result("VBOpenOrvanaFld", 20160706)
        assert mod.iniorv() == -20161123
        assert mod.iniorvfld() == 20160706
        assert mod.pytlvsim.vers_tlvdll == 20160706
    finally:
        mod.pytlvsim.vers_tlvdll = 0
        engine.reset()


@pytest.mark.parametrize("args, kwargs", [((), {}), ((None,), {}), ((), {"folder": None})])
def test_iniorvfld_without_folder_passes_empty_text(sim, args, kwargs):
    mod, engine = sim
    mod.iniorvfld(*args, **kwargs)
    assert engine.calls() == [{"entry": "VBOpenOrvanaFld", "args": [""], "lens": [0]}]


def test_closeorv_leaves_vers_tlvdll(sim):
    mod, engine = sim
    engine.set_result("VBOpenOrvana", 20190101)
    mod.iniorv()
    assert mod.closeorv() is None
    assert mod.pytlvsim.vers_tlvdll == 20190101
    assert engine.entries() == ["VBOpenOrvana", "VBCloseOrvana"]


def test_batchmode_passes_value_and_returns_engine_status(sim):
    mod, engine = sim
    engine.set_result("SetBatchMode", -7)
    assert mod.batchmode(True) == -7
    assert mod.batchmode(batch=3) == -7
    assert [c["args"] for c in engine.calls()] == [[1], [3]]


def test_batchmode_none_is_refused(sim):
    mod, engine = sim
    refused(lambda: mod.batchmode(None), engine, TypeError,
            "_pytlvsim2021.batchmode() 1st argument (batch) can't be converted to int")


@pytest.mark.parametrize("written, exists", [(b"\xff", -1), (b"", 0), (b"\x01", 1), (b"\x7f", 127), (b"\x80", -128)])
def test_cwfold_returns_engine_byte_signed(sim, written, exists):
    mod, engine = sim
    engine.set_write("cChangeWorkFolder", 1, written)
    assert mod.cwfold("D:\\data") == exists
    # exists is 0 when the engine gets it
    assert engine.calls() == [{"entry": "cChangeWorkFolder", "args": ["D:\\data", 0], "lens": [7]}]
