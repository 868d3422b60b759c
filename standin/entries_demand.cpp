// Stand-in entries: demand and device series, calibration indicators,
// system variables and units, with the small built-in data they answer from.
#include <cmath>

#include "core.hpp"
#include "shared.hpp"

namespace standin {

namespace {

// A series of `points` values, `step` hours apart, rising by `rise` a point.
struct Series {
    // Number of values in the series; sampled_points takes the span as (points - 1) steps, and
    // count reports this number unchanged.
    std::int32_t points;
    // Hours between source points; deliver also divides an output time by it to find the source
    // point to read.
    float step;
    // Value at time 0; zone_series multiplies it by the zone's share.
    float first;
    // Added once per source point, so point k holds first + k * rise; for IND, point 3 is 250 - 3
    // * 50 = 100.
    float rise;
    // Copied unchanged into the caller's mode argument by deliver; it plays no part in the values.
    std::int32_t mode;
};

// Demands in hundredths of the code's mean, as the engine keeps them.
struct DemandCode {
    // Compared with the trimmed caller string by demand_code.
    const char* code;
    Series series;
};
// DOM gives 24 hourly points 100, 105, ..., 215; IND gives 4 points six hours apart: 250, 200,
// 150, 100.
const DemandCode kDemandCodes[] = {
    {"DOM", {24, 1.0f, 100.0f, 5.0f, 1}},
    {"IND", {4, 6.0f, 250.0f, -50.0f, 0}},
};

// The part of a code's demand that falls in a zone.
struct ZoneShare {
    const char* code;
    const char* zone;
    // Applied to both first and rise, so every point of the zone series is the code's point times
    // share.
    float share;
};
// A code and zone pair missing here yields no series even for a known code; the two DOM shares add
// up to 1.
const ZoneShare kZoneShares[] = {{"DOM", "Z1", 0.75f}, {"DOM", "Z2", 0.25f}, {"IND", "Z1", 1.0f}};

// A device's first attribute is the one given for an empty symbol.
struct DeviceSeries {
    // Several rows may share an id (P1 has Q and ON), so row order decides which attribute an
    // empty symbol selects.
    const char* id;
    const char* attr;
    Series series;
};
// V1 OP runs 100, 80, 60, ... every 4 hours; P1 Q runs 12.5, 15, 17.5, ... every 3 hours; P1 ON
// stays at 1.
const DeviceSeries kDevices[] = {
    {"V1", "OP", {6, 4.0f, 100.0f, -20.0f, 0}},
    {"P1", "Q", {8, 3.0f, 12.5f, 2.5f, 1}},
    {"P1", "ON", {8, 3.0f, 1.0f, 0.0f, 2}},
};

// Matched on both element type and identifier by calibration_indicator.
struct Indicator {
    std::int32_t type;
    const char* id;
    float val;
    std::int32_t ival;
};
// The same id under another type does not match, so asking for N1 as a branch finds nothing.
const Indicator kIndicators[] = {{kNode, "N1", 0.125f, 0}, {kNode, "N2", 0.75f, 1}, {kBranch, "B1", 2.5f, 2},
                                  {kTank, "T1", 0.5f, 1},   {kBranch, "B2", 1.5f, 0}};

// Row of a name lookup: text is copied into the caller's fixed field, and coef is read only by
// GetUnitCoef.
struct Named {
    const char* key;
    const char* text;
    float coef;
};
const Named kSysVars[] = {{"TITLE", "Demo network", 0.0f}, {"UNITS", "SI", 0.0f}, {"VERSION", "2015", 0.0f}};
// GetUnitCoef returns 0, not 1, for an attribute missing from this table.
const Named kUnits[] = {{"P", "m", 1.0f}, {"Q", "l/s", 3.6f}, {"Z", "m", 1.0f}, {"V", "m/s", 1.0f}, {"H", "m", 1.0f}};

// Linear search returning a pointer into the static table, or nullptr for an unknown code.
const DemandCode* demand_code(std::string_view code) {
    for (const DemandCode& d : kDemandCodes)
        if (code == d.code) return &d;
    return nullptr;
}

// The code's series in the zone: its values times the zone's share.
bool zone_series(std::string_view code, std::string_view zone, Series& s) {
    const DemandCode* d = demand_code(code);
    // An unknown code fails here, before the share table is searched.
    if (!d) return false;
    for (const ZoneShare& z : kZoneShares)
        if (code == z.code && zone == z.zone) {
            // Works on a copy, so the shared table keeps its unscaled values.
            s = d->series;
            s.first *= z.share;
            // Scaling rise as well keeps every point proportional: DOM in Z2 gives 0.25 * (100 +
            // 5k) = 25 + 1.25k.
            s.rise *= z.share;
            return true;
        }
    return false;
}

// An empty attr matches any row, so the first row for the id wins; P1 with no symbol gives Q.
const Series* device_series(std::string_view id, std::string_view attr) {
    for (const DeviceSeries& d : kDevices)
        if (id == d.id && (attr.empty() || attr == d.attr)) return &d.series;
    return nullptr;
}

// The array size is a template parameter, so the same search serves kSysVars and kUnits without a
// length argument.
template <std::size_t N> const Named* named(const Named (&list)[N], std::string_view key) {
    for (const Named& n : list)
        if (key == n.key) return &n;
    return nullptr;
}

// Points that a series of `s` delivers; a positive interval resamples it over
// the same span, each time taking the last point at or before it.
std::int32_t sampled_points(const Series& s, float interval) {
    // The negated test also sends NaN, zero and negative intervals to the path without resampling.
    if (!(interval > 0.0f)) return s.points;
    float span = s.step * static_cast<float>(s.points - 1);
    // DOM spans 23 h, so an interval of 2 gives floor(11.5) + 1 = 12 points at 0, 2, ..., 22 h; an
    // interval longer than the span gives a single point.
    return static_cast<std::int32_t>(std::floor(span / interval)) + 1;
}

// Writes the series into the two arrays (positions `tim_arg` and the next
// one) and the mode, never more than `room` points; the test's bytes go over
// the built-in ones. Values of a whole-number type drop their fraction.
// Returns the number of points delivered.
template <typename Value>
std::int32_t deliver(const char* entry, int tim_arg, const Series* s, float interval, std::size_t room, float* tim,
                     Value* val, std::int32_t* mode) {
    // With no series the count is 0, so both fill loops do nothing and s is never dereferenced.
    std::int32_t points = s ? sampled_points(*s, interval) : 0;
    // Clamping to room keeps every write inside the caller's arrays.
    auto n = static_cast<std::int32_t>(std::min(room, cap(points)));
    // Output spacing is the resampling interval when one is given, otherwise the series' own step,
    // or 0 when there is no series.
    float step = interval > 0.0f ? interval : (s ? s->step : 0.0f);
    put(entry, tim_arg, tim, room * sizeof(float), [&] {
        for (std::int32_t k = 0; k < n; ++k) tim[k] = step * static_cast<float>(k);
    });
    put(entry, tim_arg + 1, val, room * sizeof(Value), [&] {
        for (std::int32_t k = 0; k < n; ++k) {
            // Index of the last source point at or before the output time; V1 resampled every 3 h
            // gives, at k = 3, t = 9, floor(9 / 4) = 2, value 60.
            auto at = static_cast<float>(std::floor(step * static_cast<float>(k) / s->step));
            // For a whole-number Value the cast truncates, so 12.5 becomes 12.
            val[k] = static_cast<Value>(s->first + s->rise * at);
        }
    });
    // Mode sits at tim_arg + 2; with no series the lambda leaves it as it was.
    put(entry, tim_arg + 2, mode, sizeof *mode, [&] {
        if (s) *mode = s->mode;
    });
    return result(entry, n);
}

void count(const char* entry, int arg, std::int32_t* nbval, const Series* s) {
    // Reports the full stored length, never a resampled count.
    put(entry, arg, nbval, sizeof *nbval, [&] { *nbval = s ? s->points : 0; });
}

// A text answer in a fixed field and its length beside it; nothing is
// written for a name the engine does not hold.
void text_answer(const char* entry, const Named* found, char* field, std::int32_t width, std::int32_t* length) {
    put(entry, 1, field, cap(width), [&] { if (found) fill(field, width, found->text); });
    put(entry, 2, length, sizeof *length, [&] {
        // The length is capped at the width to match a shortened copy: "Demo network" (12
        // characters) in an 8-wide field reports 8.
        if (found) *length = static_cast<std::int32_t>(std::min(cap(width), std::strlen(found->text)));
    });
}

}  // namespace

// Backs the older NBTSDemand form, which returns the count instead of writing it.
std::int32_t demand_points(std::string_view code) {
    const DemandCode* d = demand_code(code);
    return d ? d->series.points : 0;
}

// An empty attr counts the device's first listed attribute.
std::int32_t device_points(std::string_view id, std::string_view attr) {
    const Series* s = device_series(id, attr);
    return s ? s->points : 0;
}

std::int32_t device_whole_values(const char* entry, int tim_arg, std::string_view id, std::string_view attr,
                                 std::size_t room, float* tim, std::int32_t* val, std::int32_t* mode) {
    // An interval of 0 turns resampling off, and int32_t values drop their fraction.
    return deliver(entry, tim_arg, device_series(id, attr), 0.0f, room, tim, val, mode);
}

void calibration_indicator(const char* entry, const std::int32_t* typelt, const char* sid, float* val,
                           std::int32_t* ival, std::int32_t len_sid) {
    // The arguments are recorded before the lookup, for known and unknown elements alike.
    Rec(entry).i(typelt).s(sid, len_sid).f(val).i(ival).len(len_sid);
    const Indicator* found = nullptr;
    for (const Indicator& c : kIndicators)
        if (c.type == *typelt && key(sid, len_sid) == c.id) found = &c;
    // Positions 2 and 3 are val and ival; when nothing matches, the lambdas write nothing.
    put(entry, 2, val, sizeof *val, [&] { if (found) *val = found->val; });
    put(entry, 3, ival, sizeof *ival, [&] { if (found) *ival = found->ival; });
}

void system_variable(const char* entry, const char* varname, char* sval, std::int32_t* len_val, std::int32_t ln,
                     std::int32_t width) {
    Rec(entry).s(varname, ln).s(sval, width).i(len_val).len(ln).len(width);
    text_answer(entry, named(kSysVars, key(varname, ln)), sval, width, len_val);
}

void unit_name(const char* entry, const char* attr, char* att_name, std::int32_t* len_name, std::int32_t la,
               std::int32_t width) {
    Rec(entry).s(attr, la).s(att_name, width).i(len_name).len(la).len(width);
    text_answer(entry, named(kUnits, key(attr, la)), att_name, width, len_name);
}

}  // namespace standin

using namespace standin;

extern "C" {

// ---- demand and device series

// The older engine generation has other argument lists under these names.
#ifndef ORV_OLDER_ENTRIES
void ORV_CALLEE NBTSDemand(const char* scode, int32_t* nbval, int32_t ls) {
    Rec("NBTSDemand").s(scode, ls).i(nbval).len(ls);
    const DemandCode* d = demand_code(key(scode, ls));
    // The count goes to argument position 1 (nbval); an unknown code counts as 0.
    count("NBTSDemand", 1, nbval, d ? &d->series : nullptr);
}

void ORV_CALLEE NBTSDevice(const char* sid, const char* sattr, int32_t* nbval, int32_t ls, int32_t la) {
    Rec("NBTSDevice").s(sid, ls).s(sattr, la).i(nbval).len(ls).len(la);
    // nbval is argument position 2 here, after the id and the attribute.
    count("NBTSDevice", 2, nbval, device_series(key(sid, ls), key(sattr, la)));
}

int32_t ORV_CALLEE TSDevice(const char* sid, const char* acode, const int32_t* nbval, const float* interval,
                            float* vec_tim, float* vec_val, int32_t* mode, int32_t ls, int32_t wa) {
    // A negative nbval becomes 0 room, so nothing lands in the arrays.
    std::int32_t room = std::max(*nbval, 0);
    Rec("TSDevice").s(sid, ls).s(acode, wa).i(nbval).f(interval).list(vec_tim, room).list(vec_val, room).i(mode)
        .len(ls).len(wa);
    // Only this current device entry passes the caller's interval on for resampling; its arrays
    // start at argument position 4.
    return deliver("TSDevice", 4, device_series(key(sid, ls), key(acode, wa)), *interval, cap(room), vec_tim,
                   vec_val, mode);
}
#endif

void ORV_CALLEE NBTSDemandCZ(const char* scode, const char* szone, int32_t* nbval, int32_t ls, int32_t lz) {
    Rec("NBTSDemandCZ").s(scode, ls).s(szone, lz).i(nbval).len(ls).len(lz);
    // Zero-initialised, so s holds no table data when zone_series fails.
    Series s{};
    bool known = zone_series(key(scode, ls), key(szone, lz), s);
    // When the pair is unknown, count receives nullptr and offers 0.
    count("NBTSDemandCZ", 2, nbval, known ? &s : nullptr);
}

int32_t ORV_CALLEE TSDemand(const char* scode, const int32_t* nbval, float* vec_tim, float* vec_val, int32_t* mode,
                            int32_t ls) {
    std::int32_t room = std::max(*nbval, 0);
    Rec("TSDemand").s(scode, ls).i(nbval).list(vec_tim, room).list(vec_val, room).i(mode).len(ls);
    const DemandCode* d = demand_code(key(scode, ls));
    // vec_tim is argument position 2, because this entry takes no zone.
    return deliver("TSDemand", 2, d ? &d->series : nullptr, 0.0f, cap(room), vec_tim, vec_val, mode);
}

int32_t ORV_CALLEE TSDemandCZ(const char* scode, const char* szone, const int32_t* nbval, float* vec_tim,
                              float* vec_val, int32_t* mode, int32_t ls, int32_t lz) {
    std::int32_t room = std::max(*nbval, 0);
    Rec("TSDemandCZ").s(scode, ls).s(szone, lz).i(nbval).list(vec_tim, room).list(vec_val, room).i(mode)
        .len(ls).len(lz);
    Series s{};
    bool known = zone_series(key(scode, ls), key(szone, lz), s);
    // The zone shifts the arrays to argument position 3.
    return deliver("TSDemandCZ", 3, known ? &s : nullptr, 0.0f, cap(room), vec_tim, vec_val, mode);
}

// ---- calibration and units

void ORV_CALLER cSetIndCal(const float* seuilb, const float* seuiln, const float* seuilr) {
    // Only records the three thresholds; nothing is stored or written back.
    Rec("cSetIndCal").f(seuilb).f(seuiln).f(seuilr);
}

void ORV_CALLEE GetIndCal(const int32_t* typelt, const char* sid, float* val, int32_t* ival, int32_t ls) {
    calibration_indicator("GetIndCal", typelt, sid, val, ival, ls);
}

void ORV_CALLEE Umbrix_Summary(int32_t* iter, int32_t* iter100, float* fobjmin, float* fobj100, float* fobj0,
                               float* flambda) {
    Rec("Umbrix_Summary").i(iter).i(iter100).f(fobjmin).f(fobj100).f(fobj0).f(flambda);
    // Each figure is a fixed built-in value offered through put at its own argument position, 0 to
    // 5.
    put("Umbrix_Summary", 0, iter, sizeof *iter, [&] { *iter = 14; });
    put("Umbrix_Summary", 1, iter100, sizeof *iter100, [&] { *iter100 = 9; });
    put("Umbrix_Summary", 2, fobjmin, sizeof *fobjmin, [&] { *fobjmin = 0.125f; });
    put("Umbrix_Summary", 3, fobj100, sizeof *fobj100, [&] { *fobj100 = 0.25f; });
    put("Umbrix_Summary", 4, fobj0, sizeof *fobj0, [&] { *fobj0 = 3.5f; });
    put("Umbrix_Summary", 5, flambda, sizeof *flambda, [&] { *flambda = 0.0625f; });
}

void ORV_CALLEE sGetSysVar(const char* varname, char* sval, int32_t* len_val, int32_t ln, int32_t width) {
    system_variable("sGetSysVar", varname, sval, len_val, ln, width);
}

void ORV_CALLEE GetUnitName(const char* attr, char* att_name, int32_t* len_name, int32_t la, int32_t width) {
    unit_name("GetUnitName", attr, att_name, len_name, la, width);
}

float ORV_CALLEE GetUnitCoef(const char* attr, int32_t la) {
    Rec("GetUnitCoef").s(attr, la).len(la);
    const Named* u = named(kUnits, key(attr, la));
    // An unknown attribute returns 0.
    return result("GetUnitCoef", u ? u->coef : 0.0f);
}

}  // extern "C"
