// Rules that the current adapters and the earlier engines' adapters
// (binding/earlier) both follow, whichever entry they call: each helper
// takes the engine entry, or a call of it, as an argument. The earlier
// builds are compiled with the older entry set (ORV_OLDER_ENTRIES), so
// nothing here names an entry whose arguments differ between the two sets.
#ifndef BINDING_ADAPT_COMMON_HPP
#define BINDING_ADAPT_COMMON_HPP

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "engine.hpp"
#include "state.hpp"

namespace binding::common {

using i32 = std::int32_t;

// The engine's element type codes, for the look-ups by identifier.
inline constexpr i32 kBranchType = 1;
inline constexpr i32 kNodeType = 2;

// ---------------------------------------------------------------- elements

// By element index: the attribute symbol is first turned into the engine's
// attribute index; only a positive index names an attribute, so anything
// else leaves the result at 0.0 without asking for a value.
template <typename IndexOf, typename Value>
void by_index(IndexOf index_of, Value value, const i32* num, const char* sattr, float* val, i32 len_sattr) {
    std::int16_t k = index_of(sattr, len_sattr);
    if (k <= 0) return;
    value(num, &k, val);
}

// GetTankAttr also returns a value of its own; the one written through the
// argument is the one callers get.
inline void tank_value(const i32* num, const std::int16_t* attr, float* val) { (void)GetTankAttr(num, attr, val); }

// ---------------------------------------------------------------- identifiers and selections

// A result of 0 means the element has no identifier; whatever the entry may
// have left in the field must not be mistaken for one.
template <typename Entry>
void element_id(Entry entry, const i32* typelt, const i32* num, char* sid, i32* id_len, i32 width) {
    *id_len = entry(typelt, num, sid, width);
    if (*id_len == 0) std::memset(sid, ' ', static_cast<std::size_t>(width));
}

// A failed look-up may still have written a count; only the type code is
// kept, so that a caller never fetches a selection that does not exist.
template <typename Entry>
void selection_length(Entry entry, const char* sname, i32* nbelt, i32* typelt, i32 len_sname) {
    if (entry(sname, nbelt, typelt, len_sname) != 0) *nbelt = 0;
}

// ---------------------------------------------------------------- branch geometry

// End points plus bends of the branch at `index`. The engine counts bends
// in 16 bits, so only those count, sign included; an index of 0 or less is
// an unknown branch, whose bends are not asked for.
inline i32 polyline_points(i32 index) { return index > 0 ? static_cast<i32>(GetNbCoudes(&index)) + 2 : 0; }

// ---------------------------------------------------------------- series

// Only a positive interval asks the engine for resampling; 0, -0.0,
// negatives and NaN all mean "the engine's own steps".
inline float positive_or_zero(const float* fixed_interval) {
    return fixed_interval && *fixed_interval > 0.0f ? *fixed_interval : 0.0f;
}

// A result or measured series of one element, by identifier.
template <typename Entry>
void series(Entry entry, const i32* typelt, const char* sid, const char* sattr, const i32* nbval, float* vec_tim,
            float* vec_val, i32* vec_len, const float* fixed_interval, i32 len_sid, i32 len_sattr) {
    float interval = positive_or_zero(fixed_interval);
    *vec_len = entry(typelt, sid, sattr, nbval, vec_tim, vec_val, &interval, len_sid, len_sattr);
}

// Without a symbol the engine is given one blank, never an absent text.
inline void symbol_or_blank(const char*& sattr, i32& len_sattr) {
    if (!sattr) {
        sattr = " ";
        len_sattr = 1;
    }
}

// The engine reads the device attribute as a fixed field of 4 characters.
// The field outlives the call, so it is rewritten whole each time: nothing
// of an earlier, longer symbol may show through.
inline constexpr i32 kSzAcode = 4;
inline char* acode_field(const char* sattr, i32 len_sattr) {
    static char field[kSzAcode];
    std::size_t k = sattr ? static_cast<std::size_t>(std::clamp(len_sattr, i32{0}, kSzAcode)) : 0;
    if (k) std::memcpy(field, sattr, k);
    std::memset(field + k, ' ', kSzAcode - k);
    return field;
}

// ---------------------------------------------------------------- gated routines
// Each sets its own starting values first: below the gate these are the
// whole answer.

template <typename Entry>
void demand_by_code(Entry entry, const char* sid, const char* scode, float* csm, i32* istat, i32 len_sid,
                    i32 len_scode) {
    *csm = 0.0f;
    *istat = 3;
    if (!gate_open(gate::kDemandByCode)) return;
    *istat = entry(sid, scode, csm, len_sid, len_scode);
}

// The engine is told the field's fixed width, not the hidden length (from
// Python the two agree).
template <typename Entry> void next_code_demand(Entry entry, char* scode, float* csm, i32* length) {
    *csm = 0.0f;
    *length = 0;
    if (!gate_open(gate::kDemandByCode)) return;
    entry(scode, csm, length, kSzSid);
}

template <typename Entry>
void save_file(Entry entry, const char* sfile, const char* sversion, i32* istat, i32 len_sfile, i32 len_sversion) {
    *istat = 1;
    if (!gate_open(gate::kSaveFile)) return;
    *istat = entry(sfile, sversion, len_sfile, len_sversion);
}

// The reference date in a field of `width`, as `fetch` has the engine write
// it. A length of 0 means the engine has no reference date: whatever it left
// in the field is not one, so the caller gets blanks.
template <typename Fetch> void reference_date(char* sdate, i32* s_len, i32 width, Fetch fetch) {
    std::memset(sdate, ' ', static_cast<std::size_t>(width));
    if (!gate_open(gate::kRefDate)) return;
    *s_len = fetch();
    if (*s_len == 0) std::memset(sdate, ' ', static_cast<std::size_t>(width));
}

}  // namespace binding::common

namespace binding::adapt {
using common::i32;
}
namespace binding::earlier::adapt {
using common::i32;
}

#endif
