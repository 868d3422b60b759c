"""The routine tables of the builds for the older engines, in docstring order."""
import importlib

import pytest

TABLE_2016B = (
    "iniorv iniorvfld closeorv setbatchmode addcmd gencmd keyword commit cmd cmdfile nbobjects geteltindex "
    "nodeattr nnodeattr nodexyz branchattr nlinkattr nodemeanattr rsvattr ntankattr getid strattr nstrattr "
    "getselectlen getselect branchxylen branchxyzv branchxyzdv solveh tslen tsinterv ts mslen ms demand_tslen "
    "demand_ts device_tslen device_ts defcalind getcalind getvar getunit getall getallminmax extrnodes "
    "getdemandnodebycode getcodedemandinit nextcodedemand refdate savefile setdensity addshlentry addsingleshl "
    "updatesingleshl removeshl setbranchattrbyid getcodescount nextcodecsmnodecount hstepcount tablecount "
    "nexttableentry unstablecount nextunstableentry inv_summary symmetric_node distlink stat_quantiles "
    "stat_squantiles stat_duration stat_sduration"
).split()
# each older build leaves out further routines of the next newer one
LEAVES_OUT = {
    "2016a": "keyword stat_quantiles stat_squantiles stat_duration stat_sduration".split(),
    "2016": "branchxyzdv symmetric_node distlink".split(),
    "2015": "iniorvfld geteltindex nnodeattr nlinkattr ntankattr inv_summary".split(),
}
TABLE_2014 = (
    "iniorv closeorv setbatchmode addcmd gencmd commit cmd cmdfile nbobjects nodeattr branchattr rsvattr getid "
    "strattr selectlen select branchxylen branchxyzv solveh tslen tsinterv ts mslen ms defcalind getcalind getvar "
    "getunit getallminmax extrnodes getdemandnodebycode getcodedemandinit getcodedemand getcodedemandall refdate "
    "savefile"
).split()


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
