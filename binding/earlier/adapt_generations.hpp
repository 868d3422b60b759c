// Adapters of the four entries whose argument lists differ between engine
// generations, in the earlier engines' forms: defined only in builds compiled
// for the older entry set (ORV_OLDER_ENTRIES), declared elsewhere for the
// table (see ../adapt_generations.hpp).
#ifndef BINDING_EARLIER_ADAPT_GENERATIONS_HPP
#define BINDING_EARLIER_ADAPT_GENERATIONS_HPP

#include "../adapt_common.hpp"
#include "../engine.hpp"
#include "../profiles.hpp"
#include "../state.hpp"

namespace binding::earlier::adapt {

// The reference date of these engines is 20 characters wide.
inline constexpr std::int16_t kSzDate = 20;
static_assert(same_date_width(EntrySet::Older, kSzDate),
              "the reference-date buffer must match the earlier profiles' width");

#ifdef ORV_OLDER_ENTRIES

// The older forms of the count entries return the count, negative answers included.
inline void demand_tslen(const char* scode, i32* nbval, i32 len_scode) { *nbval = NBTSDemand(scode, len_scode); }

inline void device_tslen(const char* sid, i32* nbval, const char* sattr, i32 len_sid, i32 len_sattr) {
    common::symbol_or_blank(sattr, len_sattr);
    *nbval = NBTSDevice(sid, sattr, len_sid, len_sattr);
}

// These engines neither resample a device series nor give its values as
// reals: no interval is passed and the values come back as the engine wrote
// them.
inline void device_ts(const char* sid, const i32* nbval, float* vec_tim, i32* vec_val, i32* vec_len, i32* mode,
                      const char* sattr, i32 len_sid, i32 len_sattr) {
    char* acode = common::acode_field(sattr, len_sattr);
    *vec_len = TSDevice(sid, acode, nbval, vec_tim, vec_val, mode, len_sid, common::kSzAcode);
}

// The field first, then its width by value: the fixed width, not the hidden
// length (from Python the two agree).
inline void refdate(char* sdate, i32* s_len, i32 /*width*/) {
    common::reference_date(sdate, s_len, kSzDate, [sdate] { return cGetDateref(sdate, kSzDate); });
}

#else

void demand_tslen(const char* scode, i32* nbval, i32 len_scode);
void device_tslen(const char* sid, i32* nbval, const char* sattr, i32 len_sid, i32 len_sattr);
void device_ts(const char* sid, const i32* nbval, float* vec_tim, i32* vec_val, i32* vec_len, i32* mode,
               const char* sattr, i32 len_sid, i32 len_sattr);
void refdate(char* sdate, i32* s_len, i32 width);

#endif

}  // namespace binding::earlier::adapt

#endif
