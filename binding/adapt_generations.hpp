// Adapters of the four entries whose argument lists differ between engine
// generations (NBTSDemand, NBTSDevice, TSDevice, cGetDateref), in their
// current forms. engine.hpp declares one form of each, chosen by the entry
// set a build is compiled for (ORV_OLDER_ENTRIES for the older one), so these
// adapters are defined only in builds of the current set; builds of the older
// set see them declared, for the table, and never call them: a row that did
// would leave the adapter undefined and the module would not link.
#ifndef BINDING_ADAPT_GENERATIONS_HPP
#define BINDING_ADAPT_GENERATIONS_HPP

#include "adapt_common.hpp"
#include "engine.hpp"
#include "profiles.hpp"
#include "state.hpp"

namespace binding::adapt {

// Width of the reference date in the current entry set; the row's buffer
// and the width told to the engine are both this one.
inline constexpr std::int16_t kSzDate = 26;
static_assert(same_date_width(EntrySet::Current, kSzDate), "the reference-date buffer must match the profiles' width");

#ifndef ORV_OLDER_ENTRIES

inline void demand_tslen(const char* scode, i32* nbval, i32 len_scode) { NBTSDemand(scode, nbval, len_scode); }

inline void device_tslen(const char* sid, i32* nbval, const char* sattr, i32 len_sid, i32 len_sattr) {
    common::symbol_or_blank(sattr, len_sattr);
    NBTSDevice(sid, sattr, nbval, len_sid, len_sattr);
}

inline void device_ts(const char* sid, const i32* nbval, float* vec_tim, float* vec_val, i32* vec_len, i32* mode,
                      const float* fixed_interval, const char* sattr, i32 len_sid, i32 len_sattr) {
    float interval = common::positive_or_zero(fixed_interval);
    char* acode = common::acode_field(sattr, len_sattr);
    *vec_len = TSDevice(sid, acode, nbval, &interval, vec_tim, vec_val, mode, len_sid, common::kSzAcode);
}

// The width by address, ahead of the field.
inline void refdate(char* sdate, i32* s_len, i32 /*width*/) {
    common::reference_date(sdate, s_len, kSzDate, [sdate] {
        const i32 width = kSzDate;
        return cGetDateref(&width, sdate);
    });
}

#else

void demand_tslen(const char* scode, i32* nbval, i32 len_scode);
void device_tslen(const char* sid, i32* nbval, const char* sattr, i32 len_sid, i32 len_sattr);
void device_ts(const char* sid, const i32* nbval, float* vec_tim, float* vec_val, i32* vec_len, i32* mode,
               const float* fixed_interval, const char* sattr, i32 len_sid, i32 len_sattr);
void refdate(char* sdate, i32* s_len, i32 width);

#endif

}  // namespace binding::adapt

#endif
