// The older engines' own argument lists and widths (device series, reference
// date, demand pairs, string attributes of the 2014 engine), and the routines
// that only those engines have.
#include <cstddef>

#include "../adapt_common.hpp"
#include "../engine.hpp"
#include "../profiles.hpp"
#include "../state.hpp"
#include "adapters.hpp"

namespace binding::earlier::adapt {

static_assert(same_date_width(EntrySet::Older, kSzDate),
              "the reference-date buffer must match the older profiles' width");

// ---------------------------------------------------------------- older signatures

// These engines neither resample a device series nor give its values as
// reals: no interval is passed and the values come back as the engine wrote
// them.
void device_ts(const char* sid, const i32* nbval, float* vec_tim, i32* vec_val, i32* vec_len, i32* mode,
               const char* sattr, i32 len_sid, i32 len_sattr) {
    char* acode = common::acode_field(sattr, len_sattr);
    *vec_len = TSDevice(sid, acode, nbval, vec_tim, vec_val, mode, len_sid, common::kSzAcode);
}

// The field first, then its width by value: the fixed width, not the hidden
// length (from Python the two agree).
void refdate(char* sdate, i32* s_len, i32 /*width*/) {
    common::reference_date(sdate, s_len, kSzDate, [sdate] { return cGetDateref(sdate, kSzDate); });
}

// The count alone: these engines do not report the codes' size.
void getcodedemandinit(const char* sid, i32* nb, i32 len_sid) {
    *nb = -1;
    if (!gate_open(gate::kDemandByCode)) return;
    cGetNbCsmPair(sid, nb, len_sid);
}

// The 2014 engine gives string attributes in identifier-wide fields.
void strattr_2014(const i32* typelt, const char* sid, const char* sattr, char* str, i32* length, i32 len_sid,
                  i32 len_sattr, i32 /*width*/) {
    *length = cStrAttrbyID(typelt, sid, sattr, str, len_sid, len_sattr, kSzSid);
}

// ---------------------------------------------------------------- routines of the older builds only

void setbatchmode(const i32* batch, i32* istat) { *istat = cSetBatchMode(batch); }

void solveh(i32* istat) { *istat = cSolveH(); }

void selectlen(const char* sname, i32* nbelt, i32* typelt, i32 len_sname) {
    common::selection_length(cSelectLen, sname, nbelt, typelt, len_sname);
}

void select(const i32* nbelt, i32* selbuf) { cSelection(nbelt, selbuf); }

void getcodedemand(char* scode, float* csm, i32* length, i32 /*width*/) {
    common::next_code_demand(cGetNextCsmPair, scode, csm, length);
}

// Steps the cursor exactly `nbval` times, whatever it holds: codes past its
// end stay as the wrapper made them (zero bytes), demands 0.0. The lengths
// the engine writes are not wanted.
void getcodedemandall(const i32* nbval, char* scode, float* csm) {
    if (!gate_open(gate::kDemandByCode)) return;
    const i32 n = *nbval;  // the arrays' size, whatever the engine does meanwhile
    for (i32 k = 0; k < n; ++k) {
        i32 length = 0;
        cGetNextCsmPair(scode + static_cast<std::size_t>(k) * kSzSid, csm + k, &length, kSzSid);
    }
}

}  // namespace binding::earlier::adapt
