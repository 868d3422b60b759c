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

    # calibration and units

    # demand codes

    # table and simulation info

    # water quality

    # model edits and SHL

    # bulk results and statistics

}
