// Demand codes, tables and simulation facts, water-quality vectors: reads
// of what the engine keeps, most of them cursor pairs whose cursor lives in
// the engine.
#ifndef BINDING_ADAPT_CODES_HPP
#define BINDING_ADAPT_CODES_HPP

#include "adapt_common.hpp"
#include "engine.hpp"
#include "state.hpp"

namespace binding::adapt {

// ---------------------------------------------------------------- demand codes
// The three gated routines set their own starting values first: below the
// gate these are the whole answer.

inline void getdemandnodebycode(const char* sid, const char* scode, float* csm, i32* istat, i32 len_sid,
                                i32 len_scode) {
    common::demand_by_code(CSNodebyID, sid, scode, csm, istat, len_sid, len_scode);
}

inline void getcodedemandinit(const char* sid, i32* nb, i32* szcod, i32 len_sid) {
    *nb = -1;
    if (!gate_open(gate::kDemandByCode)) return;
    GetNbCsmPair(sid, nb, szcod, len_sid);
}

inline void nextcodedemand(char* scode, float* csm, i32* length, i32 /*width*/) {
    common::next_code_demand(GetNextCsmPair, scode, csm, length);
}

inline void getcodescount(const i32* used_only, i32* nbc) { GetUsedCodes(used_only, nbc); }

inline void nextcodecsmnodecount(char* code, float* demand, i32* nodecount, i32* lncode, i32 /*width*/) {
    GetNextCodeCSMNodeCount(code, demand, nodecount, lncode, kSzSid);
}

// ------------------------------------------------- tables and simulation facts
// The reference date (refdate) is in adapt_generations.hpp, and in
// earlier/adapt_generations.hpp for the older entry set: its entry takes
// other arguments there.

inline void hstepcount(i32* nbhs) { *nbhs = GetNbTimeSteps(); }

inline void tablecount(const char* table, const i32* ityp, i32* nbc, i32 len_table) {
    GetNbTableEntry(table, ityp, nbc, len_table);
}

inline void nexttableentry(char* item, i32* ncount, i32* lnitem, i32 /*width*/) {
    GetNextTableEntry(item, ncount, lnitem, kSzSid);
}

inline void unstablecount(i32* nbelt) { GetNbSimErrDevice(nbelt); }

inline void nextunstableentry(char* item, i32* typelt, i32* lnitem, i32 /*width*/) {
    GetNextSimErrDevice(item, typelt, lnitem, kSzSid);
}

// ---------------------------------------------------------------- water quality

inline void wqcompmaxcount(i32* nval) { *nval = GetNBMaxWQcomp(); }

// A failed open leaves no vectors to read, whatever count the engine wrote.
inline void wqdatainit(const char* snode, i32* nvec, i32 len_snode) {
    if (GetWQDataInit(snode, nvec, len_snode) < 0) *nvec = 0;
}

inline void wqdata(const i32* nvecx, i32* iret, i32* nvec, float* tvec, float* cvec, char* snode, char* scode,
                   char* attr, i32* lnod, i32* lcod, i32 /*w_snode*/, i32 /*w_scode*/, i32 /*w_attr*/) {
    *iret = GetWQData(nvecx, nvec, tvec, cvec, snode, scode, attr, lnod, lcod, kSzSid, kSzSid, kSzSym);
}

}  // namespace binding::adapt

#endif
