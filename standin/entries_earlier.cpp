// Stand-in entries of the older engines (2014 to 2016b): only the older
// stand-in carries them. Most run the body of their current counterpart
// under their own name (shared.hpp), from the same built-in data; the rest
// have no current counterpart of the same shape.
#include "core.hpp"
#include "shared.hpp"

#ifdef ORV_OLDER_ENTRIES

using namespace standin;

extern "C" {

// --- opening and closing

int32_t ORV_CALLER cOpenOrvana() { return open_engine("cOpenOrvana", kVersion2015); }

void ORV_CALLER cCloseOrvana() { close_engine("cCloseOrvana"); }

// --- commands

void ORV_CALLER cCmdAddForExec(const char* scmd, int32_t len_scmd) { queue_command("cCmdAddForExec", scmd, len_scmd); }

void ORV_CALLER cCmdGen(const int32_t* mprinc, const int32_t* mmodul, const int32_t* word, const char* scmd,
                        const int32_t* extmode, int32_t len_scmd) {
    generate_command("cCmdGen", mprinc, mmodul, word, scmd, extmode, len_scmd);
}

int32_t ORV_CALLER cCmdCommit(const int32_t* flg) { return commit_commands("cCmdCommit", flg); }

int32_t ORV_CALLER cCmdExec(const char* scmd, int32_t len_scmd) { return run_command("cCmdExec", scmd, len_scmd); }

int32_t ORV_CALLER cExecCmdFileArgs(const char* filename, const char* args, int32_t lf, int32_t la) {
    return run_command_file("cExecCmdFileArgs", filename, args, lf, la);
}

// A file run without arguments: the older engines' own entry.
int32_t ORV_CALLER cExecCmdFile(const char* filename, int32_t lf) {
    Rec("cExecCmdFile").s(filename, lf).len(lf);
    return result("cExecCmdFile", lf > 0 ? 0 : 2);
}

// --- elements

int32_t ORV_CALLER cGetNbObjects(const int32_t* typelt) { return object_count("cGetNbObjects", typelt); }

float ORV_CALLER cNodeValbyID(const char* sid, const char* sattr, int32_t ls, int32_t la) {
    return value_by_id("cNodeValbyID", kNode, sid, sattr, ls, la, false);
}
float ORV_CALLER cBranchValbyID(const char* sid, const char* sattr, int32_t ls, int32_t la) {
    return value_by_id("cBranchValbyID", kBranch, sid, sattr, ls, la, false);
}
float ORV_CALLER cMeanValbyID(const char* sid, const char* sattr, int32_t ls, int32_t la) {
    return value_by_id("cMeanValbyID", kNode, sid, sattr, ls, la, true);
}
float ORV_CALLER cRsvValbyID(const char* sid, const char* sattr, int32_t ls, int32_t la) {
    return value_by_id("cRsvValbyID", kTank, sid, sattr, ls, la, false);
}

int16_t ORV_CALLER cGetIndexAttr(const char* sattr, int32_t len_sattr) {
    return index_of_attribute("cGetIndexAttr", sattr, len_sattr);
}

void ORV_CALLER cNodePosbyID(const char* sid, double* x, double* y, float* z, float* dz, int32_t len_sid) {
    node_position("cNodePosbyID", sid, x, y, z, dz, len_sid);
}

// Returns the index instead of writing it; 0 for an identifier the engine
// does not hold.
int32_t ORV_CALLER cGetIndexElemByID(const int32_t* typelt, const char* sid, int32_t len_sid) {
    Rec("cGetIndexElemByID").i(typelt).s(sid, len_sid).len(len_sid);
    return result("cGetIndexElemByID", g_net.index(*typelt, key(sid, len_sid)));
}

// --- identifiers, string attributes and selections

int32_t ORV_CALLER cGetIdElem(const int32_t* typelt, const int32_t* num, char* sid, int32_t width) {
    return element_id("cGetIdElem", typelt, num, sid, width);
}

int32_t ORV_CALLER cStrAttrbyID(const int32_t* typelt, const char* sid, const char* sattr, char* str, int32_t ls,
                                int32_t la, int32_t width) {
    return string_attribute_by_id("cStrAttrbyID", typelt, sid, sattr, str, ls, la, width);
}

int32_t ORV_CALLEE cStrAttrbyNum(const int32_t* typelt, const int32_t* num, const char* sattr, char* str,
                                 int32_t la, int32_t width) {
    return string_attribute_by_num("cStrAttrbyNum", typelt, num, sattr, str, la, width);
}

int32_t ORV_CALLER cSelectLen(const char* sname, int32_t* nbelt, int32_t* typelt, int32_t len_sname) {
    return select_by_name("cSelectLen", sname, nbelt, typelt, len_sname);
}

void ORV_CALLER cSelection(const int32_t* nbelt, int32_t* selbuf) { fetch_selection("cSelection", nbelt, selbuf); }

// --- branch geometry

int32_t ORV_CALLER cBranchXYZV(const char* sid, const char* attr, const int32_t* nbval, double* xb, double* yb,
                               float* zb, float* vb, int32_t ls, int32_t la) {
    return branch_polyline("cBranchXYZV", false, sid, attr, nbval, xb, yb, zb, vb, ls, la);
}

int32_t ORV_CALLER cBranchXYZDV(const char* sid, const char* attr, const int32_t* nbval, double* xb, double* yb,
                                float* zb, float* vb, int32_t ls, int32_t la) {
    return branch_polyline("cBranchXYZDV", true, sid, attr, nbval, xb, yb, zb, vb, ls, la);
}

void ORV_CALLER cGetBranchNodes(const int32_t* iarc, int32_t* ni, int32_t* nf) {
    branch_end_nodes("cGetBranchNodes", iarc, ni, nf);
}

// --- solver run and series

int32_t ORV_CALLER cSetBatchMode(const int32_t* batch) { return set_batch_mode("cSetBatchMode", batch); }

int32_t ORV_CALLER cSolveH() { return solve("cSolveH"); }

int32_t ORV_CALLER cTSValbyId(const int32_t* typelt, const char* sid, const char* sattr, const int32_t* nbval,
                              float* vec_tim, float* vec_val, const float* interval, int32_t ls, int32_t la) {
    return series_by_id("cTSValbyId", false, typelt, sid, sattr, nbval, vec_tim, vec_val, interval, ls, la);
}

int32_t ORV_CALLER cNbMesbyId(const int32_t* typelt, const char* sid, const char* sattr, int32_t ls, int32_t la) {
    return measured_points("cNbMesbyId", typelt, sid, sattr, ls, la);
}

int32_t ORV_CALLER cTSMesbyId(const int32_t* typelt, const char* sid, const char* sattr, const int32_t* nbval,
                              float* vec_tim, float* vec_val, const float* interval, int32_t ls, int32_t la) {
    return series_by_id("cTSMesbyId", true, typelt, sid, sattr, nbval, vec_tim, vec_val, interval, ls, la);
}

// --- calibration, system variables and units

void ORV_CALLER cGetIndCal(const int32_t* typelt, const char* sid, float* val, int32_t* ival, int32_t len_sid) {
    calibration_indicator("cGetIndCal", typelt, sid, val, ival, len_sid);
}

void ORV_CALLER cGetSysVar(const char* varname, char* sval, int32_t* len_val, int32_t ln, int32_t width) {
    system_variable("cGetSysVar", varname, sval, len_val, ln, width);
}

void ORV_CALLER cGetUnitName(const char* attr, char* att_name, int32_t* len_name, int32_t la, int32_t width) {
    unit_name("cGetUnitName", attr, att_name, len_name, la, width);
}

// --- demand pairs

// Status 0: found; 1: no such node; 2: the node does not carry the code.
// Unlike the current entry, a test's bytes reach the demand in every case.
int32_t ORV_CALLER cCSNodebyID(const char* sid, const char* scode, float* csm, int32_t ls, int32_t lc) {
    Rec("cCSNodebyID").s(sid, ls).s(scode, lc).f(csm).len(ls).len(lc);
    std::string_view node = key(sid, ls);
    float demand = 0.0f;
    bool found = node_demand(node, key(scode, lc), &demand);
    put("cCSNodebyID", 2, csm, sizeof *csm, [&] { if (found) *csm = demand; });
    return result("cCSNodebyID", found ? 0 : g_net.node(node) ? 2 : 1);
}

// Opens the cursor that cGetNextCsmPair steps. An unknown node opens an
// empty cursor and gets no count written.
void ORV_CALLER cGetNbCsmPair(const char* sid, int32_t* nb, int32_t len_sid) {
    Rec("cGetNbCsmPair").s(sid, len_sid).i(nb).len(len_sid);
    std::string_view node = key(sid, len_sid);
    std::size_t count = open_demand_pairs(node);
    put("cGetNbCsmPair", 1, nb, sizeof *nb, [&] {
        if (g_net.node(node)) *nb = static_cast<int32_t>(count);
    });
}

void ORV_CALLER cGetNextCsmPair(char* scode, float* csm, int32_t* length, int32_t width) {
    next_demand_pair("cGetNextCsmPair", scode, csm, length, width);
}

// --- model edits

int32_t ORV_CALLER cSaveFile(const char* sfile, const char* sversion, int32_t lf, int32_t lv) {
    return save_file("cSaveFile", sfile, sversion, lf, lv);
}

// --- older forms of the entries whose argument lists changed

// The count comes back as the result.
int32_t ORV_CALLEE NBTSDemand(const char* scode, int32_t ls) {
    Rec("NBTSDemand").s(scode, ls).len(ls);
    return result("NBTSDemand", demand_points(key(scode, ls)));
}

int32_t ORV_CALLEE NBTSDevice(const char* sid, const char* sattr, int32_t ls, int32_t la) {
    Rec("NBTSDevice").s(sid, ls).s(sattr, la).len(ls).len(la);
    return result("NBTSDevice", device_points(key(sid, ls), key(sattr, la)));
}

// No resampling; the values are whole numbers. Writes at most `nbval`
// points; returns how many it wrote.
int32_t ORV_CALLEE TSDevice(const char* sid, const char* acode, const int32_t* nbval, float* vec_tim,
                            int32_t* vec_val, int32_t* mode, int32_t len_sid, int32_t width_acode) {
    int32_t room = std::max(*nbval, 0);
    Rec("TSDevice").s(sid, len_sid).s(acode, width_acode).i(nbval).list(vec_tim, room).list(vec_val, room).i(mode)
        .len(len_sid).len(width_acode);
    return device_whole_values("TSDevice", 3, key(sid, len_sid), key(acode, width_acode), cap(room), vec_tim,
                               vec_val, mode);
}

// The field first, then its width by value. Returns the length of the date
// it wrote.
int32_t ORV_CALLER cGetDateref(char* sdate, int32_t width) {
    Rec("cGetDateref").s(sdate, width).len(width);
    return reference_date("cGetDateref", 0, sdate, width);
}

}  // extern "C"

#endif
