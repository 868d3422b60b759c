// Model edits (file, density table, single attributes), the SHL table, and
// bulk results and statistics over many elements.
#ifndef BINDING_ADAPT_EDITS_HPP
#define BINDING_ADAPT_EDITS_HPP

#include <cstdint>

#include "adapt_common.hpp"
#include "engine.hpp"
#include "state.hpp"

namespace binding::adapt {

// ---------------------------------------------------------------- model edits

inline void savefile(const char* sfile, const char* sversion, i32* istat, i32 len_sfile, i32 len_sversion) {
    common::save_file(fSaveFile, sfile, sversion, istat, len_sfile, len_sversion);
}

inline void setdensity(const i32* nbval, const float* tval, const float* dval, i32* istat) {
    *istat = 1;
    if (!gate_open(gate::kDensity)) return;
    *istat = cSetDensity(nbval, tval, dval);
}

// The element is looked up by identifier and the attribute by symbol, and
// both indices go to the setter as they come: the engine answers an unknown
// identifier or symbol with its own status. The holder starts at 0 so that a
// look-up that writes nothing hands on "no element" rather than garbage.
template <typename Setter>
inline void set_by_id(Setter set, i32 type, const char* sid, const char* sattr, const float* val, i32* istat,
                      i32 len_sid, i32 len_sattr) {
    i32 index = 0;
    GetElementIndex(&type, sid, &index, len_sid);
    std::int16_t attr = GetIndexAttr(sattr, len_sattr);
    *istat = set(&index, &attr, val);
}

inline void setbranchattrbyid(const char* sid, const char* sattr, const float* val, i32* istat, i32 len_sid,
                              i32 len_sattr) {
    set_by_id(SetBranchAttr, common::kBranchType, sid, sattr, val, istat, len_sid, len_sattr);
}

// Looked up with the node code: under the branch code the engine would find
// a branch of the same identifier and the value would land on it.
inline void setnodeattrbyid(const char* sid, const char* sattr, const float* val, i32* istat, i32 len_sid,
                            i32 len_sattr) {
    set_by_id(SetNodeAttr, common::kNodeType, sid, sattr, val, istat, len_sid, len_sattr);
}

// ---------------------------------------------------------------- SHL table

// Below the gate the status stays at the wrapper's 0.
inline void addshlentry(const char* shlid, const float* shl, const char* comment, i32* istat, i32 len_shlid,
                        i32 len_comment) {
    if (!gate_open(gate::kShlEntry)) return;
    cSHLTableEntry(shlid, shl, comment, istat, len_shlid, len_comment);
}

inline void addsingleshl(const char* sid, const char* shlid, const i32* shl, i32 len_sid, i32 len_shlid) {
    if (gate_open(gate::kDensity)) cAddSHL(sid, shlid, shl, len_sid, len_shlid);
}

inline void updatesingleshl(const char* sid, const char* shlid, const i32* shl, i32 len_sid, i32 len_shlid) {
    if (gate_open(gate::kDensity)) cModSHL(sid, shlid, shl, len_sid, len_shlid);
}

inline void removeshl(const char* sid, const char* shlid, i32 len_sid, i32 len_shlid) {
    if (gate_open(gate::kDensity)) cClearSHL(sid, shlid, len_sid, len_shlid);
}

// ---------------------------------------------------------------- bulk results

inline void getall(const i32* typelt, const char* attr, const i32* nbval, float* vect, i32 len_attr) {
    cGetAll(typelt, attr, nbval, vect, len_attr);
}

// The engine puts each time array before the value array it belongs to and
// the mean last; callers get values first, then the times.
inline void getallminmax(const i32* typelt, const char* attr, const i32* nbval, float* vmin, float* vmax, float* vmoy,
                         float* tmin, float* tmax, i32 len_attr) {
    cGetAllMinMax(typelt, attr, nbval, tmin, vmin, tmax, vmax, vmoy, len_attr);
}

// ---------------------------------------------------------------- statistics
// The engine takes each count just before the array it sizes.

inline void stat_quantiles(const i32* typres, const char* sattr, const float* qtl, const i32* bufres, float* tabres,
                           const i32* lres, const i32* nqtl, i32 len_sattr) {
    cQuantiles(typres, sattr, nqtl, qtl, lres, bufres, tabres, len_sattr);
}

inline void stat_squantiles(const char* sel, const char* sattr, const i32* lres, const float* qtl, float* tabres,
                            const i32* nqtl, i32 len_sel, i32 len_sattr) {
    cSQuantiles(sel, sattr, nqtl, qtl, lres, tabres, len_sel, len_sattr);
}

inline void stat_duration(const i32* typres, const char* sattr, const char* sop, const float* seuil, const i32* bufres,
                          float* tabres, const i32* lres, i32 len_sattr, i32 len_sop) {
    cDuree_Cumulee(typres, sattr, sop, seuil, lres, bufres, tabres, len_sattr, len_sop);
}

inline void stat_sduration(const char* sel, const char* sattr, const char* sop, const float* seuil, const i32* lres,
                           float* tabres, i32 len_sel, i32 len_sattr, i32 len_sop) {
    cSDuree_Cumulee(sel, sattr, sop, seuil, lres, tabres, len_sel, len_sattr, len_sop);
}

}  // namespace binding::adapt

#endif
