"""The engine entries each routine's adapter calls, in the current entry set.

A build must import exactly the entries of the routines it has.
"""
ROUTINE_ENTRIES = {
    # engine control
    "iniorv": {"VBOpenOrvana"},
    "iniorvfld": {"VBOpenOrvanaFld"},
    "closeorv": {"VBCloseOrvana"},
    "batchmode": {"SetBatchMode"},
    "cwfold": {"cChangeWorkFolder"},
    # command language
    "addcmd": {"CmdAddForExec"},
    "gencmd": {"CmdGen"},
    "keyword": {"cOrvKeyword"},
    "modulekeyword": {"cOrvModuleKW"},
    "attrkeyword": {"GetAttr"},
    "commit": {"CmdCommit"},
    "cmd": {"CmdExec"},
    "cmdfile": {"ReadExecCmdFile"},
    # element attributes
    "nbobjects": {"GetNbObjects"},
    "geteltindex": {"GetElementIndex"},
    "nodeattr": {"NodeValbyID"},
    "nnodeattr": {"GetIndexAttr", "GetNodeAttr"},
    "nodexyz": {"NodePosbyID"},
    "branchattr": {"LinkValbyID"},
    "nlinkattr": {"GetIndexAttr", "GetLinkAttr"},
    "nodemeanattr": {"MeanValbyID"},
    "rsvattr": {"TankValbyID"},
    "ntankattr": {"GetIndexAttr", "GetTankAttr"},
    # simulation run and result series
    "simulh": {"SolveH"},
    "tslen": {"GetNbValProfilResultat"},
    "tsinterv": {"GetDateMinMax"},
    "wqtsinfo": {"GetWQTSInfo"},
    "ts": {"TSValbyId"},
    "mslen": {"NbMesbyId"},
    "ms": {"TSMesbyId"},

    # identifiers and selections
    "getid": {"GetIdElem"},
    "strattr": {"StrAttrbyID"},
    "nstrattr": {"StrAttrbyNum"},
    "getselectlen": {"SelectLen"},
    "getselect": {"Selection"},

    # branch geometry
    "branchxylen": {"GetElementIndex", "GetNbCoudes"},
    "branchxyzv": {"LinkXYZV"},
    "bbox": {"LinkBBox"},
    "branchxyzdv": {"LinkXYZDV"},

    # branch and node queries
    "extrnodes": {"cGetLinkNodes"},
    "symmetric_node": {"GetSymmetricNodeID"},
    "distlink": {"GetDistLink"},
    "shearstr": {"cShearStr"},

    # demand and device series
    "demand_tslen": {"NBTSDemand"},
    "demandcz_tslen": {"NBTSDemandCZ"},
    "demand_ts": {"TSDemand"},
    "demandcz_ts": {"TSDemandCZ"},
    "device_tslen": {"NBTSDevice"},
    "device_ts": {"TSDevice"},

    # calibration and units
    "defcalind": {"cSetIndCal"},
    "getcalind": {"GetIndCal"},
    "getvar": {"sGetSysVar"},
    "getunit": {"GetUnitName"},
    "getunitval": {"GetUnitCoef"},
    "inv_summary": {"Umbrix_Summary"},

    # demand codes
    "getdemandnodebycode": {"CSNodebyID"},
    "getcodedemandinit": {"GetNbCsmPair"},
    "nextcodedemand": {"GetNextCsmPair"},
    "getcodescount": {"GetUsedCodes"},
    "nextcodecsmnodecount": {"GetNextCodeCSMNodeCount"},

    # table and simulation info
    "refdate": {"cGetDateref"},
    "hstepcount": {"GetNbTimeSteps"},
    "tablecount": {"GetNbTableEntry"},
    "nexttableentry": {"GetNextTableEntry"},
    "unstablecount": {"GetNbSimErrDevice"},
    "nextunstableentry": {"GetNextSimErrDevice"},

    # water quality
    "wqcompmaxcount": {"GetNBMaxWQcomp"},
    "wqdatainit": {"GetWQDataInit"},
    "wqdata": {"GetWQData"},

    # model edits and SHL
    "savefile": {"fSaveFile"},
    "setdensity": {"cSetDensity"},
    "addshlentry": {"cSHLTableEntry"},
    "addsingleshl": {"cAddSHL"},
    "updatesingleshl": {"cModSHL"},
    "removeshl": {"cClearSHL"},
    "setbranchattrbyid": {"GetElementIndex", "GetIndexAttr", "SetBranchAttr"},
    "setnodeattrbyid": {"GetElementIndex", "GetIndexAttr", "SetNodeAttr"},

    # bulk results and statistics
    "getall": {"cGetAll"},
    "getallminmax": {"cGetAllMinMax"},
    "stat_quantiles": {"cQuantiles"},
    "stat_squantiles": {"cSQuantiles"},
    "stat_duration": {"cDuree_Cumulee"},
    "stat_sduration": {"cSDuree_Cumulee"},

}

# The builds for the older engines: the entries of the routines whose adapter
# calls other entries there, by release. A routine or release not listed runs
# the entries of ROUTINE_ENTRIES.
_E = ("2014", "2015", "2016", "2016a", "2016b")  # every older release
_F15 = _E[1:]  # 2015 to 2016b
_F16 = _E[2:]  # 2016 to 2016b


def _older(releases, *entries):
    return {r: set(entries) for r in releases}


EARLIER_ENTRIES = {
    # opening
    "iniorv": _older(("2014", "2015"), "cOpenOrvana"),
    # older entry set: commands, elements and series
    "closeorv": _older(_E, "cCloseOrvana"),
    "addcmd": _older(_E, "cCmdAddForExec"),
    "gencmd": _older(_E, "cCmdGen"),
    "commit": _older(_E, "cCmdCommit"),
    "cmd": _older(_E, "cCmdExec"),
    # the entry for a file without arguments is bound although no call reaches it
    "cmdfile": _older(_E, "cExecCmdFileArgs", "cExecCmdFile"),
    "nbobjects": _older(_E, "cGetNbObjects"),
    "nodeattr": _older(_E, "cNodeValbyID"),
    "nnodeattr": _older(_F16, "cGetIndexAttr", "GetNodeAttr"),
    "nodexyz": _older(_F15, "cNodePosbyID"),
    "branchattr": _older(_E, "cBranchValbyID"),
    "nlinkattr": _older(_F16, "cGetIndexAttr", "GetLinkAttr"),
    "nodemeanattr": _older(_F15, "cMeanValbyID"),
    "rsvattr": _older(_E, "cRsvValbyID"),
    "ntankattr": _older(_F16, "cGetIndexAttr", "GetTankAttr"),
    "getid": _older(_E, "cGetIdElem"),
    "strattr": _older(_E, "cStrAttrbyID"),
    "nstrattr": _older(("2015",), "cStrAttrbyNum"),
    "getselectlen": _older(_F15, "cSelectLen"),
    "getselect": _older(_F15, "cSelection"),
    "branchxylen": _older(_E, "cGetIndexElemByID", "GetNbCoudes"),
    "branchxyzv": _older(_E, "cBranchXYZV"),
    "branchxyzdv": _older(("2016a", "2016b"), "cBranchXYZDV"),
    "extrnodes": _older(_E, "cGetBranchNodes"),
    "ts": _older(_E, "cTSValbyId"),
    "mslen": _older(_E, "cNbMesbyId"),
    "ms": _older(_E, "cTSMesbyId"),
    # same names as the current entries, older argument lists
    "demand_tslen": _older(_F15, "NBTSDemand"),
    "device_tslen": _older(_F15, "NBTSDevice"),
    # older entry set: demand codes, units and edits
    "getcalind": _older(_E, "cGetIndCal"),
    "getvar": _older(_E, "cGetSysVar"),
    "getunit": _older(_E, "cGetUnitName"),
    "getdemandnodebycode": _older(_E, "cCSNodebyID"),
    "nextcodedemand": _older(_F15, "cGetNextCsmPair"),
    "savefile": _older(_E, "cSaveFile"),
    "setbranchattrbyid": _older(_F15, "cGetIndexElemByID", "cGetIndexAttr", "SetBranchAttr"),
    # older signatures
    "getcodedemandinit": _older(_E, "cGetNbCsmPair"),
    # routines of the older builds only
    "setbatchmode": _older(_E, "cSetBatchMode"),
    "solveh": _older(_E, "cSolveH"),
    "selectlen": _older(("2014",), "cSelectLen"),
    "select": _older(("2014",), "cSelection"),
    "getcodedemand": _older(("2014",), "cGetNextCsmPair"),
    "getcodedemandall": _older(("2014",), "cGetNextCsmPair"),
}


def entries_of(release, routine):
    """The entries of `routine` in a build of `release` (None for the builds
    that run the current code)."""
    by_release = EARLIER_ENTRIES.get(routine, {})
    assert release in by_release or routine in ROUTINE_ENTRIES, f"tests/entries.py lacks the entries of {routine}"
    return by_release.get(release, ROUTINE_ENTRIES.get(routine))
