// Routines of the earlier engines that do what their current counterparts do
// through the earlier engine's own entries. Where an older entry hands back a
// value that the current one writes (element index, series counts), the
// adapter takes the result instead; everything else -- gates, fallbacks,
// widths, clamping -- is as in the current adapters, through the same
// helpers (adapt_common.hpp).
#ifndef BINDING_EARLIER_ADAPT_ENTRIES_HPP
#define BINDING_EARLIER_ADAPT_ENTRIES_HPP

#include <cstdint>

#include "../adapt_common.hpp"
#include "../engine.hpp"
#include "../state.hpp"

namespace binding::earlier::adapt {

// ---------------------------------------------------------------- commands

inline void closeorv() { cCloseOrvana(); }

inline void addcmd(const char* scmd, i32 len_scmd) { cCmdAddForExec(scmd, len_scmd); }

inline void gencmd(const i32* mprinc, const i32* mmodul, const i32* word, const char* scmd, const i32* extmode,
                   i32 len_scmd) {
    cCmdGen(mprinc, mmodul, word, scmd, extmode, len_scmd);
}

inline void commit(const i32* flg, i32* istat) { *istat = cCmdCommit(flg); }

inline void cmd(const char* scmd, i32* istat, i32 len_scmd) { *istat = cCmdExec(scmd, len_scmd); }

// The earlier engine has a separate entry for a file run without arguments.
// The wrapper always passes an argument text (empty when omitted), so that
// branch serves C callers only; the build still binds both entries.
inline void cmdfile(const char* filename, const char* args, i32* istat, i32 len_filename, i32 len_args) {
    *istat = args ? cExecCmdFileArgs(filename, args, len_filename, len_args) : cExecCmdFile(filename, len_filename);
}

// ---------------------------------------------------------------- elements

inline void nbobjects(const i32* typelt, i32* nbelt) { *nbelt = cGetNbObjects(typelt); }

inline void nodeattr(const char* sid, const char* sattr, float* val, i32 len_sid, i32 len_sattr) {
    *val = cNodeValbyID(sid, sattr, len_sid, len_sattr);
}

// By element index: the earlier engine turns the symbol into an attribute
// index, the value entries are the current ones.
inline void nnodeattr(const i32* num, const char* sattr, float* val, i32 len_sattr) {
    common::by_index(cGetIndexAttr, GetNodeAttr, num, sattr, val, len_sattr);
}

inline void nodexyz(const char* sid, double* x, double* y, float* z, float* dz, i32 len_sid) {
    cNodePosbyID(sid, x, y, z, dz, len_sid);
}

inline void branchattr(const char* sid, const char* sattr, float* val, i32 len_sid, i32 len_sattr) {
    *val = cBranchValbyID(sid, sattr, len_sid, len_sattr);
}

inline void nlinkattr(const i32* num, const char* sattr, float* val, i32 len_sattr) {
    common::by_index(cGetIndexAttr, GetLinkAttr, num, sattr, val, len_sattr);
}

inline void nodemeanattr(const char* sid, const char* sattr, float* val, i32 len_sid, i32 len_sattr) {
    *val = cMeanValbyID(sid, sattr, len_sid, len_sattr);
}

inline void rsvattr(const char* sid, const char* sattr, float* val, i32 len_sid, i32 len_sattr) {
    *val = cRsvValbyID(sid, sattr, len_sid, len_sattr);
}

inline void ntankattr(const i32* num, const char* sattr, float* val, i32 len_sattr) {
    common::by_index(cGetIndexAttr, common::tank_value, num, sattr, val, len_sattr);
}

// ---------------------------------------------------------------- identifiers and selections
// The engine is told the fields' fixed widths, not the hidden lengths (from
// Python the two agree).

inline void getid(const i32* typelt, const i32* num, char* sid, i32* id_len, i32 /*width*/) {
    common::element_id(cGetIdElem, typelt, num, sid, id_len, kSzLid);
}

inline void strattr(const i32* typelt, const char* sid, const char* sattr, char* str, i32* length, i32 len_sid,
                    i32 len_sattr, i32 /*width*/) {
    *length = cStrAttrbyID(typelt, sid, sattr, str, len_sid, len_sattr, kSzLid);
}

inline void nstrattr(const i32* typelt, const i32* num, const char* sattr, char* str, i32* length, i32 len_sattr,
                     i32 /*width*/) {
    *length = cStrAttrbyNum(typelt, num, sattr, str, len_sattr, kSzLid);
}

inline void getselectlen(const char* sname, i32* nbelt, i32* typelt, i32 len_sname) {
    common::selection_length(cSelectLen, sname, nbelt, typelt, len_sname);
}

inline void getselect(const i32* nbelt, i32* selbuf) { cSelection(nbelt, selbuf); }

// ---------------------------------------------------------------- branch geometry

// The earlier engines' look-up returns the index instead of writing it.
inline void branchxylen(const char* sid, i32* nbval, i32 len_sid) {
    *nbval = common::polyline_points(cGetIndexElemByID(&common::kBranchType, sid, len_sid));
}

inline void branchxyzv(const char* sid, const char* attr, const i32* nbval, double* xb, double* yb, float* zb,
                       float* vb, i32* nbpts, i32 len_sid, i32 len_attr) {
    *nbpts = cBranchXYZV(sid, attr, nbval, xb, yb, zb, vb, len_sid, len_attr);
}

inline void branchxyzdv(const char* sid, const char* attr, const i32* nbval, double* xb, double* yb, float* zb,
                        float* vb, i32* nbpts, i32 len_sid, i32 len_attr) {
    *nbpts = cBranchXYZDV(sid, attr, nbval, xb, yb, zb, vb, len_sid, len_attr);
}

inline void extrnodes(const i32* iarc, i32* ni, i32* nf) { cGetBranchNodes(iarc, ni, nf); }

// ---------------------------------------------------------------- series

inline void ts(const i32* typelt, const char* sid, const char* sattr, const i32* nbval, float* vec_tim, float* vec_val,
               i32* vec_len, const float* fixed_interval, i32 len_sid, i32 len_sattr) {
    common::series(cTSValbyId, typelt, sid, sattr, nbval, vec_tim, vec_val, vec_len, fixed_interval, len_sid,
                   len_sattr);
}

inline void mslen(const i32* typelt, const char* sid, const char* sattr, i32* nbval, i32 len_sid, i32 len_sattr) {
    *nbval = cNbMesbyId(typelt, sid, sattr, len_sid, len_sattr);
}

inline void ms(const i32* typelt, const char* sid, const char* sattr, const i32* nbval, float* vec_tim, float* vec_val,
               i32* vec_len, const float* fixed_interval, i32 len_sid, i32 len_sattr) {
    common::series(cTSMesbyId, typelt, sid, sattr, nbval, vec_tim, vec_val, vec_len, fixed_interval, len_sid,
                   len_sattr);
}

// ---------------------------------------------------------------- calibration and units

inline void getcalind(const i32* typelt, const char* sid, float* val, i32* ival, i32 len_sid) {
    cGetIndCal(typelt, sid, val, ival, len_sid);
}

inline void getvar(const char* varname, char* sval, i32* len_val, i32 len_varname, i32 /*width*/) {
    cGetSysVar(varname, sval, len_val, len_varname, kSzLid);
}

inline void getunit(const char* attr, char* att_name, i32* len_name, i32 len_attr, i32 /*width*/) {
    cGetUnitName(attr, att_name, len_name, len_attr, kSzLid);
}

// ---------------------------------------------------------------- demand codes

inline void getdemandnodebycode(const char* sid, const char* scode, float* csm, i32* istat, i32 len_sid,
                                i32 len_scode) {
    common::demand_by_code(cCSNodebyID, sid, scode, csm, istat, len_sid, len_scode);
}

inline void nextcodedemand(char* scode, float* csm, i32* length, i32 /*width*/) {
    common::next_code_demand(cGetNextCsmPair, scode, csm, length);
}

// ---------------------------------------------------------------- model edits

inline void savefile(const char* sfile, const char* sversion, i32* istat, i32 len_sfile, i32 len_sversion) {
    common::save_file(cSaveFile, sfile, sversion, istat, len_sfile, len_sversion);
}

// Both look-ups go through the older entries and both indices go to the
// setter as they come: the engine answers an unknown identifier or symbol
// with its own status.
inline void setbranchattrbyid(const char* sid, const char* sattr, const float* val, i32* istat, i32 len_sid,
                              i32 len_sattr) {
    i32 index = cGetIndexElemByID(&common::kBranchType, sid, len_sid);
    std::int16_t attr = cGetIndexAttr(sattr, len_sattr);
    *istat = SetBranchAttr(&index, &attr, val);
}

}  // namespace binding::earlier::adapt

#endif
