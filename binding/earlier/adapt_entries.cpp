// Routines of the older engines that do what their current counterparts do
// through the older engine's own entries. Where an older entry hands back a
// value that the current one writes (element index, series counts), the
// adapter takes the result instead; everything else -- gates, fallbacks,
// widths, clamping -- is as in the current adapters, through the same
// helpers (adapt_common.hpp).
#include <cstdint>

#include "../adapt_common.hpp"
#include "../engine.hpp"
#include "../routines.hpp"
#include "../state.hpp"
#include "adapters.hpp"

namespace binding::earlier::adapt {

// ---------------------------------------------------------------- commands

void closeorv() { cCloseOrvana(); }

void addcmd(const char* scmd, i32 len_scmd) { cCmdAddForExec(scmd, len_scmd); }

void gencmd(const i32* mprinc, const i32* mmodul, const i32* word, const char* scmd, const i32* extmode,
            i32 len_scmd) {
    cCmdGen(mprinc, mmodul, word, scmd, extmode, len_scmd);
}

void commit(const i32* flg, i32* istat) { *istat = cCmdCommit(flg); }

void cmd(const char* scmd, i32* istat, i32 len_scmd) { *istat = cCmdExec(scmd, len_scmd); }

// The older engine has a separate entry for a file run without arguments.
// The wrapper always passes an argument text (empty when omitted), so that
// branch serves C callers only; the build still binds both entries.
void cmdfile(const char* filename, const char* args, i32* istat, i32 len_filename, i32 len_args) {
    *istat = args ? cExecCmdFileArgs(filename, args, len_filename, len_args) : cExecCmdFile(filename, len_filename);
}

// ---------------------------------------------------------------- elements

void nbobjects(const i32* typelt, i32* nbelt) { *nbelt = cGetNbObjects(typelt); }

void nodeattr(const char* sid, const char* sattr, float* val, i32 len_sid, i32 len_sattr) {
    *val = cNodeValbyID(sid, sattr, len_sid, len_sattr);
}

// By element index: the older engine turns the symbol into an attribute
// index, the value entries are the current ones.
void nnodeattr(const i32* num, const char* sattr, float* val, i32 len_sattr) {
    common::by_index(cGetIndexAttr, GetNodeAttr, num, sattr, val, len_sattr);
}

void nodexyz(const char* sid, double* x, double* y, float* z, float* dz, i32 len_sid) {
    cNodePosbyID(sid, x, y, z, dz, len_sid);
}

void branchattr(const char* sid, const char* sattr, float* val, i32 len_sid, i32 len_sattr) {
    *val = cBranchValbyID(sid, sattr, len_sid, len_sattr);
}

void nlinkattr(const i32* num, const char* sattr, float* val, i32 len_sattr) {
    common::by_index(cGetIndexAttr, GetLinkAttr, num, sattr, val, len_sattr);
}

void nodemeanattr(const char* sid, const char* sattr, float* val, i32 len_sid, i32 len_sattr) {
    *val = cMeanValbyID(sid, sattr, len_sid, len_sattr);
}

void rsvattr(const char* sid, const char* sattr, float* val, i32 len_sid, i32 len_sattr) {
    *val = cRsvValbyID(sid, sattr, len_sid, len_sattr);
}

void ntankattr(const i32* num, const char* sattr, float* val, i32 len_sattr) {
    common::by_index(cGetIndexAttr, common::tank_value, num, sattr, val, len_sattr);
}

// ---------------------------------------------------------------- identifiers and selections
// The engine is told the fields' fixed widths, not the hidden lengths (from
// Python the two agree).

void getid(const i32* typelt, const i32* num, char* sid, i32* id_len, i32 /*width*/) {
    common::element_id(cGetIdElem, typelt, num, sid, id_len, kSzLid);
}

void strattr(const i32* typelt, const char* sid, const char* sattr, char* str, i32* length, i32 len_sid,
             i32 len_sattr, i32 /*width*/) {
    *length = cStrAttrbyID(typelt, sid, sattr, str, len_sid, len_sattr, kSzLid);
}

void nstrattr(const i32* typelt, const i32* num, const char* sattr, char* str, i32* length, i32 len_sattr,
              i32 /*width*/) {
    *length = cStrAttrbyNum(typelt, num, sattr, str, len_sattr, kSzLid);
}

void getselectlen(const char* sname, i32* nbelt, i32* typelt, i32 len_sname) {
    common::selection_length(cSelectLen, sname, nbelt, typelt, len_sname);
}

void getselect(const i32* nbelt, i32* selbuf) { cSelection(nbelt, selbuf); }

// ---------------------------------------------------------------- branch geometry

// The older look-up returns the index instead of writing it.
void branchxylen(const char* sid, i32* nbval, i32 len_sid) {
    *nbval = common::polyline_points(cGetIndexElemByID(&common::kBranchType, sid, len_sid));
}

void branchxyzv(const char* sid, const char* attr, const i32* nbval, double* xb, double* yb, float* zb, float* vb,
                i32* nbpts, i32 len_sid, i32 len_attr) {
    *nbpts = cBranchXYZV(sid, attr, nbval, xb, yb, zb, vb, len_sid, len_attr);
}

void branchxyzdv(const char* sid, const char* attr, const i32* nbval, double* xb, double* yb, float* zb,
                 float* vb, i32* nbpts, i32 len_sid, i32 len_attr) {
    *nbpts = cBranchXYZDV(sid, attr, nbval, xb, yb, zb, vb, len_sid, len_attr);
}

void extrnodes(const i32* iarc, i32* ni, i32* nf) { cGetBranchNodes(iarc, ni, nf); }

// ---------------------------------------------------------------- series

void ts(const i32* typelt, const char* sid, const char* sattr, const i32* nbval, float* vec_tim, float* vec_val,
        i32* vec_len, const float* fixed_interval, i32 len_sid, i32 len_sattr) {
    common::series(cTSValbyId, typelt, sid, sattr, nbval, vec_tim, vec_val, vec_len, fixed_interval, len_sid,
                   len_sattr);
}

void mslen(const i32* typelt, const char* sid, const char* sattr, i32* nbval, i32 len_sid, i32 len_sattr) {
    *nbval = cNbMesbyId(typelt, sid, sattr, len_sid, len_sattr);
}

void ms(const i32* typelt, const char* sid, const char* sattr, const i32* nbval, float* vec_tim, float* vec_val,
        i32* vec_len, const float* fixed_interval, i32 len_sid, i32 len_sattr) {
    common::series(cTSMesbyId, typelt, sid, sattr, nbval, vec_tim, vec_val, vec_len, fixed_interval, len_sid,
                   len_sattr);
}

// The older count entries return the count, negative answers included.
void demand_tslen(const char* scode, i32* nbval, i32 len_scode) { *nbval = NBTSDemand(scode, len_scode); }

void device_tslen(const char* sid, i32* nbval, const char* sattr, i32 len_sid, i32 len_sattr) {
    common::symbol_or_blank(sattr, len_sattr);
    *nbval = NBTSDevice(sid, sattr, len_sid, len_sattr);
}

// ---------------------------------------------------------------- calibration and units

void getcalind(const i32* typelt, const char* sid, float* val, i32* ival, i32 len_sid) {
    cGetIndCal(typelt, sid, val, ival, len_sid);
}

void getvar(const char* varname, char* sval, i32* len_val, i32 len_varname, i32 /*width*/) {
    cGetSysVar(varname, sval, len_val, len_varname, kSzLid);
}

void getunit(const char* attr, char* att_name, i32* len_name, i32 len_attr, i32 /*width*/) {
    cGetUnitName(attr, att_name, len_name, len_attr, kSzLid);
}

// ---------------------------------------------------------------- demand codes

void getdemandnodebycode(const char* sid, const char* scode, float* csm, i32* istat, i32 len_sid, i32 len_scode) {
    common::demand_by_code(cCSNodebyID, sid, scode, csm, istat, len_sid, len_scode);
}

void nextcodedemand(char* scode, float* csm, i32* length, i32 /*width*/) {
    common::next_code_demand(cGetNextCsmPair, scode, csm, length);
}

// ---------------------------------------------------------------- model edits

void savefile(const char* sfile, const char* sversion, i32* istat, i32 len_sfile, i32 len_sversion) {
    common::save_file(cSaveFile, sfile, sversion, istat, len_sfile, len_sversion);
}

// Both look-ups go through the older entries and both indices go to the
// setter as they come: the engine answers an unknown identifier or symbol
// with its own status.
void setbranchattrbyid(const char* sid, const char* sattr, const float* val, i32* istat, i32 len_sid,
                       i32 len_sattr) {
    i32 index = cGetIndexElemByID(&common::kBranchType, sid, len_sid);
    std::int16_t attr = cGetIndexAttr(sattr, len_sattr);
    *istat = SetBranchAttr(&index, &attr, val);
}

}  // namespace binding::earlier::adapt

// ---------------------------------------------------------------- the rows' wrappers
// Each row above changes the adapter only: its wrapper must be the current
// row's, slot for slot, in the same conversion order. nnodeattr alone names
// its result differently.
namespace binding::earlier {
namespace {

constexpr bool same_slot(const Slot& a, const Slot& b, bool name) {
    bool dims = a.dim[0].slot == b.dim[0].slot && a.dim[0].fixed == b.dim[0].fixed &&
                a.dim[1].slot == b.dim[1].slot && a.dim[1].fixed == b.dim[1].fixed;
    return (!name || detail::same(a.name, b.name)) && a.kind == b.kind && a.elem == b.elem &&
           a.optional == b.optional && a.width == b.width && a.rank == b.rank && dims && a.measures == b.measures;
}

constexpr bool current_wrapper(const Routine& older, bool renamed_results = false) {
    for (const Routine& r : kRoutines) {
        if (!(r.profiles & kCurrent) || !detail::same(r.name, older.name)) continue;
        if (r.nslots != older.nslots || r.norder != older.norder || r.nchecks != older.nchecks) return false;
        for (int i = 0; i < r.nslots; ++i)
            if (!same_slot(r.slots[i], older.slots[i], !(renamed_results && r.slots[i].is_result()))) return false;
        for (int i = 0; i < r.norder; ++i)
            if (r.order[i] != older.order[i]) return false;
        return true;
    }
    return false;
}

static_assert(current_wrapper(closeorv) && current_wrapper(addcmd) && current_wrapper(gencmd) &&
              current_wrapper(commit) && current_wrapper(cmd) && current_wrapper(cmdfile) &&
              current_wrapper(nbobjects) && current_wrapper(nodeattr) && current_wrapper(nnodeattr, true) &&
              current_wrapper(nodexyz) && current_wrapper(branchattr) && current_wrapper(nlinkattr) &&
              current_wrapper(nodemeanattr) && current_wrapper(rsvattr) && current_wrapper(ntankattr) &&
              current_wrapper(getid) && current_wrapper(strattr) && current_wrapper(nstrattr) &&
              current_wrapper(getselectlen) && current_wrapper(getselect) && current_wrapper(branchxylen) &&
              current_wrapper(branchxyzv) && current_wrapper(branchxyzdv) && current_wrapper(extrnodes) &&
              current_wrapper(ts) && current_wrapper(mslen) && current_wrapper(ms) &&
              current_wrapper(demand_tslen) && current_wrapper(device_tslen) && current_wrapper(getcalind) &&
              current_wrapper(getvar) && current_wrapper(getunit) && current_wrapper(getdemandnodebycode) &&
              current_wrapper(nextcodedemand) && current_wrapper(savefile) && current_wrapper(setbranchattrbyid),
              "an older row's wrapper differs from the current row's");

}  // namespace
}  // namespace binding::earlier
