// The only values that the binding keeps between calls.
#ifndef BINDING_STATE_HPP
#define BINDING_STATE_HPP

#include <cstdint>

namespace binding {

// Engine version date (yyyymmdd) that the last open call returned, raw;
// 0 until the first open. Scripts may assign it through `pytlvsim`.
extern std::int32_t vers_tlvdll;

// Widths of the engine's fixed character fields.
inline constexpr std::int16_t kSzLid = 48;
inline constexpr std::int16_t kSzSid = 18;
inline constexpr std::int16_t kSzKw = 24;
inline constexpr std::int16_t kSzSym = 2;

// Open-status rule: a date below the minimum comes back negated; a negative
// date is already a failure and comes back as it is (negating INT32_MIN
// would overflow).
constexpr std::int32_t open_status(std::int32_t v, std::int32_t minimum) {
    if (v >= minimum) return v;
    return v < 0 ? v : -v;
}

// Engine version gates: a gated routine calls its entry only when the
// recorded engine date has reached the date of its gate; otherwise it
// returns its fallback untouched.
namespace gate {
inline constexpr std::int32_t kDemandByCode = 20140617;  // getdemandnodebycode, getcodedemandinit, nextcodedemand
inline constexpr std::int32_t kRefDate = 20140816;       // refdate
inline constexpr std::int32_t kSaveFile = 20141001;      // savefile
inline constexpr std::int32_t kDensity = 20150527;       // setdensity, addsingleshl, updatesingleshl, removeshl
inline constexpr std::int32_t kShlEntry = 20150610;      // addshlentry
}  // namespace gate

inline bool gate_open(std::int32_t date) { return vers_tlvdll >= date; }

}  // namespace binding

#endif
