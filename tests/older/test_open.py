"""Opening the older engines: each build's own open entry and minimum dates."""
import pytest

from standin import fresh

# build, open entry of iniorv, its minimum date, minimum date of iniorvfld (None: no iniorvfld)
OPEN = [
    ("_pytlvsim2016b", "VBOpenOrvana", 20161124, 20160706),
    ("_pytlv_th2016b", "VBOpenOrvana", 20161124, 20160706),
    ("_pytlvsim2016a", "VBOpenOrvana", 20160706, 20160706),
    ("_pytlv_th2016", "VBOpenOrvana", 20160409, 20160409),
    ("_pytlvsim2015", "cOpenOrvana", 20160115, None),
    ("_pytlv_th2015", "cOpenOrvana", 20160115, None),
    ("_pytlvsim2014", "cOpenOrvana", 20141001, None),
]


@pytest.mark.parametrize("name, entry, minimum, minimum_fld", OPEN)
@pytest.mark.parametrize("shift", [0, -1, 1])
def test_open_status_at_the_builds_minimum_date(name, entry, minimum, minimum_fld, shift):
    mod, engine = fresh(name)
    date = minimum + shift
    engine.set_result(entry, date)
    assert mod.iniorv() == (date if shift >= 0 else -date)
    assert mod.pytlvsim.vers_tlvdll == date
    assert engine.entries() == [entry]
    if minimum_fld is None:
        assert not hasattr(mod, "iniorvfld")
        return
    date = minimum_fld + shift
    engine.set_result("VBOpenOrvanaFld", date)
    assert mod.iniorvfld("work") == (date if shift >= 0 else -date)
    assert mod.pytlvsim.vers_tlvdll == date


@pytest.mark.parametrize("name, entry", [(n, e) for n, e, _, _ in OPEN])
def test_negative_date_comes_back_unchanged(name, entry):
    mod, engine = fresh(name)
    engine.set_result(entry, -5)
    assert mod.iniorv() == -5 and mod.pytlvsim.vers_tlvdll == -5


def test_2014_build_has_vers_tlvdll_alone(b2014):
    mod, _ = b2014
    assert mod.pytlvsim.vers_tlvdll == 0
    assert not hasattr(mod.pytlvsim, "sz_lid") and not hasattr(mod.pytlvsim, "sz_sid")
    assert mod.__doc__.split("\n")[-1] == "  pytlvsim --- vers_tlvdll."
