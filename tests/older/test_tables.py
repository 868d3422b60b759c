"""The routine tables of the builds for the older engines, in docstring order."""
import importlib

import pytest

from tables import LEAVES_OUT, TABLE_2014, TABLE_2016B

NEWEST_FIRST = ["2016b", "2016a", "2016", "2015"]


def table(release):
    if release == "2014":
        return TABLE_2014
    names = TABLE_2016B
    for r in NEWEST_FIRST[1:NEWEST_FIRST.index(release) + 1]:
        names = [n for n in names if n not in LEAVES_OUT[r]]
    return names


@pytest.mark.parametrize("name, release", [
    ("_pytlvsim2016b", "2016b"), ("_pytlv_th2016b", "2016b"), ("_pytlvsim2016a", "2016a"),
    ("_pytlv_th2016", "2016"), ("_pytlvsim2015", "2015"), ("_pytlv_th2015", "2015"), ("_pytlvsim2014", "2014"),
])
def test_routine_table_in_docstring_order(name, release):
    mod = importlib.import_module(name)
    lines = mod.__doc__.split("\n")
    listed = [line.split("(")[0].split()[-1] for line in lines[2:-2]]
    assert listed == table(release)
    assert lines[0] == f"This module '{name}' is auto-generated with f2py (version:2)."
    routine = type(mod.iniorv)
    assert sorted(n for n, v in vars(mod).items() if type(v) is routine) == sorted(listed)
