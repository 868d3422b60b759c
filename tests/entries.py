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

    # branch geometry

    # branch and node queries

    # demand and device series

    # calibration and units

    # demand codes

    # table and simulation info

    # water quality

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
