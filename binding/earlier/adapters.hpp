// Routine adapters of the builds for the older engines (2014 to 2016b):
// the same slots as their current counterparts, other engine entries.
// Compiled with the older entry set's declarations (ORV_OLDER_ENTRIES).
#ifndef BINDING_EARLIER_ADAPTERS_HPP
#define BINDING_EARLIER_ADAPTERS_HPP

#include <cstdint>

namespace binding::earlier::adapt {

using i32 = std::int32_t;

// --- opening and closing
void iniorv(i32* istat);

// --- older entry set: commands, elements and series

// --- older entry set: demand codes, units and edits

// --- older signatures
// The reference date of these engines is 20 characters wide.
inline constexpr std::int16_t kSzDate = 20;
void device_ts(const char* sid, const i32* nbval, float* vec_tim, i32* vec_val, i32* vec_len, i32* mode,
               const char* sattr, i32 len_sid, i32 len_sattr);
void refdate(char* sdate, i32* s_len, i32 width);
void getcodedemandinit(const char* sid, i32* nb, i32 len_sid);
void strattr_2014(const i32* typelt, const char* sid, const char* sattr, char* str, i32* length, i32 len_sid,
                  i32 len_sattr, i32 width);

// --- routines of the older builds only
void setbatchmode(const i32* batch, i32* istat);
void solveh(i32* istat);
void selectlen(const char* sname, i32* nbelt, i32* typelt, i32 len_sname);
void select(const i32* nbelt, i32* selbuf);
void getcodedemand(char* scode, float* csm, i32* length, i32 width);
void getcodedemandall(const i32* nbval, char* scode, float* csm);

}  // namespace binding::earlier::adapt

#endif
