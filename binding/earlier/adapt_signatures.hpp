// The earlier engines' own argument lists and widths (demand pairs, string
// attributes of the 2014 engine), and the routines that only those engines
// have.
#ifndef BINDING_EARLIER_ADAPT_SIGNATURES_HPP
#define BINDING_EARLIER_ADAPT_SIGNATURES_HPP

#include <cstddef>

#include "../adapt_common.hpp"
#include "../engine.hpp"
#include "../state.hpp"

namespace binding::earlier::adapt {

// ---------------------------------------------------------------- older signatures

// The count alone: these engines do not report the codes' size.
inline void getcodedemandinit(const char* sid, i32* nb, i32 len_sid) {
    *nb = -1;
    if (!gate_open(gate::kDemandByCode)) return;
    cGetNbCsmPair(sid, nb, len_sid);
}

// The 2014 engine gives string attributes in identifier-wide fields.
inline void strattr_2014(const i32* typelt, const char* sid, const char* sattr, char* str, i32* length, i32 len_sid,
                         i32 len_sattr, i32 /*width*/) {
    *length = cStrAttrbyID(typelt, sid, sattr, str, len_sid, len_sattr, kSzSid);
}

// ---------------------------------------------------------------- routines of the earlier builds only

inline void setbatchmode(const i32* batch, i32* istat) { *istat = cSetBatchMode(batch); }

inline void solveh(i32* istat) { *istat = cSolveH(); }

inline void selectlen(const char* sname, i32* nbelt, i32* typelt, i32 len_sname) {
    common::selection_length(cSelectLen, sname, nbelt, typelt, len_sname);
}

inline void select(const i32* nbelt, i32* selbuf) { cSelection(nbelt, selbuf); }

inline void getcodedemand(char* scode, float* csm, i32* length, i32 /*width*/) {
    common::next_code_demand(cGetNextCsmPair, scode, csm, length);
}

// Steps the cursor exactly `nbval` times, whatever it holds: codes past its
// end stay as the wrapper made them (zero bytes), demands 0.0. The lengths
// the engine writes are not wanted.
inline void getcodedemandall(const i32* nbval, char* scode, float* csm) {
    if (!gate_open(gate::kDemandByCode)) return;
    const i32 n = *nbval;  // the arrays' size, whatever the engine does meanwhile
    for (i32 k = 0; k < n; ++k) {
        i32 length = 0;
        cGetNextCsmPair(scode + static_cast<std::size_t>(k) * kSzSid, csm + k, &length, kSzSid);
    }
}

}  // namespace binding::earlier::adapt

#endif
