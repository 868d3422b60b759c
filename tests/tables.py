"""Routine tables of the builds for the older engines, in docstring order."""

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
