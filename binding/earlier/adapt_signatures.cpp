// The older engines' own argument lists and widths (device series, reference
// date, demand pairs, string attributes of the 2014 engine), and the routines
// that only those engines have.
#include <algorithm>
#include <cstring>

#include "../engine.hpp"
#include "../profiles.hpp"
#include "../state.hpp"
#include "adapters.hpp"

namespace binding::earlier::adapt {

namespace {

// Every older build reads the reference date at the same width; the row's
// buffer is sized by this constant.
constexpr bool older_date_width() {
    for (const Profile& p : kProfiles)
        if (p.entries == EntrySet::Older && p.sz_date != kSzDate) return false;
    return true;
}
static_assert(older_date_width(), "the reference-date buffer must match the older profiles' width");

// The engine reads the device attribute as a fixed field of 4 characters,
// kept for the module's lifetime and rewritten whole at every call, so that
// nothing of an earlier, longer symbol shows through.
constexpr i32 kSzAcode = 4;
char g_acode[kSzAcode];

}  // namespace

// ---------------------------------------------------------------- older signatures

// These engines neither resample a device series nor give its values as
// reals: no interval is passed and the values come back as the engine wrote
// them.
void device_ts(const char* sid, const i32* nbval, float* vec_tim, i32* vec_val, i32* vec_len, i32* mode,
               const char* sattr, i32 len_sid, i32 len_sattr) {
    std::size_t k = sattr ? static_cast<std::size_t>(std::clamp(len_sattr, i32{0}, kSzAcode)) : 0;
    if (k) std::memcpy(g_acode, sattr, k);
    std::memset(g_acode + k, ' ', kSzAcode - k);
    *vec_len = TSDevice(sid, g_acode, nbval, vec_tim, vec_val, mode, len_sid, kSzAcode);
}

// A length of 0 means the engine has no reference date: whatever it left in
// the field is not one. The engine is told the fixed width, not the hidden
// length (from Python the two agree).
void refdate(char* sdate, i32* s_len, i32 /*width*/) {
    std::memset(sdate, ' ', kSzDate);
    if (!gate_open(gate::kRefDate)) return;
    *s_len = cGetDateref(sdate, kSzDate);
    if (*s_len == 0) std::memset(sdate, ' ', kSzDate);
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

// A failed look-up may still have written a count; only the type code is
// kept, so that a caller never fetches a selection that does not exist.
void selectlen(const char* sname, i32* nbelt, i32* typelt, i32 len_sname) {
    if (cSelectLen(sname, nbelt, typelt, len_sname) != 0) *nbelt = 0;
}

void select(const i32* nbelt, i32* selbuf) { cSelection(nbelt, selbuf); }

void getcodedemand(char* scode, float* csm, i32* length, i32 /*width*/) {
    *csm = 0.0f;
    *length = 0;
    if (!gate_open(gate::kDemandByCode)) return;
    cGetNextCsmPair(scode, csm, length, kSzSid);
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
