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

# The builds for the older engines, where a routine calls entries other than
# those above: routine -> release (as in paths.EARLIER_BUILDS) -> entries.
# A routine or release not listed here imports the entries above.
_OLDER = ("2014", "2015", "2016", "2016a", "2016b")
EARLIER_ENTRIES = {
    "iniorv": {"2014": {"cOpenOrvana"}, "2015": {"cOpenOrvana"}},
    "setbatchmode": {r: {"cSetBatchMode"} for r in _OLDER},
    "solveh": {r: {"cSolveH"} for r in _OLDER},
    "getcodedemandinit": {r: {"cGetNbCsmPair"} for r in _OLDER},
    "strattr": {"2014": {"cStrAttrbyID"}},
    "selectlen": {"2014": {"cSelectLen"}},
    "select": {"2014": {"cSelection"}},
    "getcodedemand": {"2014": {"cGetNextCsmPair"}},
    "getcodedemandall": {"2014": {"cGetNextCsmPair"}},
}
