// The current adapters of the four entries whose argument lists changed
// between engine generations: demand and device series counts, the device
// series and the reference date. They sit apart from their families because
// a Windows linker takes an adapter file whole: the older builds use other
// adapters of those families, and must not pull in references to the
// current forms, which their engine's import library does not resolve.
#include "adapt_common.hpp"
#include "adapters.hpp"
#include "engine.hpp"
#include "profiles.hpp"
#include "state.hpp"

namespace binding::adapt {

static_assert(same_date_width(EntrySet::Current, kSzDate), "the reference-date buffer must match the profiles' width");

void demand_tslen(const char* scode, i32* nbval, i32 len_scode) { NBTSDemand(scode, nbval, len_scode); }

void device_tslen(const char* sid, i32* nbval, const char* sattr, i32 len_sid, i32 len_sattr) {
    common::symbol_or_blank(sattr, len_sattr);
    NBTSDevice(sid, sattr, nbval, len_sid, len_sattr);
}

void device_ts(const char* sid, const i32* nbval, float* vec_tim, float* vec_val, i32* vec_len, i32* mode,
               const float* fixed_interval, const char* sattr, i32 len_sid, i32 len_sattr) {
    float interval = common::positive_or_zero(fixed_interval);
    char* acode = common::acode_field(sattr, len_sattr);
    *vec_len = TSDevice(sid, acode, nbval, &interval, vec_tim, vec_val, mode, len_sid, common::kSzAcode);
}

// The width by address, ahead of the field.
void refdate(char* sdate, i32* s_len, i32 /*width*/) {
    common::reference_date(sdate, s_len, kSzDate, [sdate] {
        const i32 width = kSzDate;
        return cGetDateref(&width, sdate);
    });
}

}  // namespace binding::adapt
