/*
 * Answers the network's look-ups from fixed tables of nodes, element base values, measured series,
 * attribute symbols and keywords. Element look-ups by identifier or by 1-based number go through
 * element and element_at. Every attribute value is derived the same way: the element's base times
 * the attribute's index. value returns that figure, halved for the mean. series turns it into time
 * and value arrays with a sine added, using the result or the measured step and count, and
 * resamples when an interval is asked. Unknown types, identifiers or symbols give zeros or empty
 * results.
 */
#include "network.hpp"

#include <cmath>

namespace standin {

namespace {

const Node kNodes[] = {
    {"N1", 2500000.123456789, 1100000.987654321, 101.5f, 0.1f},
    {"N2", 2500100.25, 1100050.5, 99.25f, 0.0f},
    {"N3", 2500200.75, 1100000.125, 97.0f, 0.5f},
    {"N4", 2500300.0, 1099950.0, 95.5f, 0.0f},
};
const Element kNodeValues[] = {{"N1", 4.5f}, {"N2", 3.75f}, {"N3", 3.25f}, {"N4", 2.5f}};
const Element kBranches[] = {{"B1", 0.75f}, {"B2", 0.5f}, {"B3", 0.25f}};
const Element kTanks[] = {{"T1", 12.5f}};

// Measured series: element, attribute, number of points.
struct Measured {
    std::int32_t type;
    const char* id;
    const char* attr;
    std::int32_t points;
};
const Measured kMeasured[] = {{kNode, "N1", "P", 12}, {kBranch, "B1", "Q", 6}, {kTank, "T1", "H", 20}};

const char* const kSymbols[] = {"P", "Q", "Z", "V", "H"};
const char* const kKeywords[] = {"NODE", "BRANCH", "TANK", "SIMULATION", "RESULTS", "CALIBRATION"};

// Returns the element and, through k, its 1-based position. k is left alone when nothing matches,
// so a caller must preset it.
template <std::size_t N> const Element* find(const Element (&list)[N], std::string_view id, std::int32_t* k) {
    for (std::size_t i = 0; i < N; ++i)
        if (id == list[i].id) {
            if (k) *k = static_cast<std::int32_t>(i + 1);
            return &list[i];
        }
    return nullptr;
}

const Element* element(std::int32_t type, std::string_view id, std::int32_t* k = nullptr) {
    switch (type) {
    case kNode: return find(kNodeValues, id, k);
    case kBranch: return find(kBranches, id, k);
    case kTank: return find(kTanks, id, k);
    default: return nullptr;
    }
}

// Numbers run from 1 to the table's size; anything else gives nullptr.
const Element* element_at(std::int32_t type, std::int32_t num) {
    auto at = [num](const auto& list) -> const Element* {
        std::size_t n = sizeof(list) / sizeof(list[0]);
        return num >= 1 && static_cast<std::size_t>(num) <= n ? &list[num - 1] : nullptr;
    };
    switch (type) {
    case kNode: return at(kNodeValues);
    case kBranch: return at(kBranches);
    case kTank: return at(kTanks);
    default: return nullptr;
    }
}

// Attribute index k scales the base linearly: N2's base of 3.75 with "Q" (index 2) gives 7.5.
float attribute_value(const Element& e, std::int16_t attr) { return e.base * static_cast<float>(attr); }

}  // namespace

// Returns the symbol's 1-based position, so "V" gives 4. An unknown symbol gives 0, which value
// and series treat as no attribute.
std::int16_t attribute_index(std::string_view symbol) {
    for (std::size_t i = 0; i < sizeof(kSymbols) / sizeof(kSymbols[0]); ++i)
        if (symbol == kSymbols[i]) return static_cast<std::int16_t>(i + 1);
    return 0;
}

std::string_view attribute_symbol(std::int32_t index) {
    if (index < 1 || index > static_cast<std::int32_t>(sizeof(kSymbols) / sizeof(kSymbols[0]))) return {};
    return kSymbols[index - 1];
}

std::string_view keyword_of(std::int32_t number) {
    if (number < 1 || number > static_cast<std::int32_t>(sizeof(kKeywords) / sizeof(kKeywords[0]))) return {};
    return kKeywords[number - 1];
}

// Joins two keywords with a colon: 1 and 5 give "NODE:RESULTS"; either number out of range gives
// an empty string.
std::string module_keyword_of(std::int32_t mprinc, std::int32_t mmodul) {
    std::string_view a = keyword_of(mprinc);
    std::string_view b = keyword_of(mmodul);
    if (a.empty() || b.empty()) return {};
    std::string k;
    k.reserve(a.size() + 1 + b.size());
    k.append(a).append(":").append(b);
    return k;
}

std::int32_t Network::count(std::int32_t type) const {
    switch (type) {
    case kNode: return static_cast<std::int32_t>(sizeof(kNodeValues) / sizeof(kNodeValues[0]));
    case kBranch: return static_cast<std::int32_t>(sizeof(kBranches) / sizeof(kBranches[0]));
    case kTank: return static_cast<std::int32_t>(sizeof(kTanks) / sizeof(kTanks[0]));
    default: return 0;
    }
}

// Positions come from the element-value tables, whose node order matches kNodes, so N3 gives 3 and
// an unknown identifier gives 0.
std::int32_t Network::index(std::int32_t type, std::string_view id) const {
    std::int32_t k = 0;
    return element(type, id, &k) ? k : 0;
}

const Node* Network::node(std::string_view id) const {
    for (const Node& n : kNodes)
        if (id == n.id) return &n;
    return nullptr;
}

float Network::value(std::int32_t type, std::string_view id, std::string_view attr, bool mean) const {
    const Element* e = element(type, id);
    std::int16_t k = attribute_index(attr);
    if (!e || k <= 0) return 0.0f;
    // the mean over the series is half the peak in this network
    return mean ? attribute_value(*e, k) / 2.0f : attribute_value(*e, k);
}

float Network::value_at(std::int32_t type, std::int32_t num, std::int16_t attr) const {
    const Element* e = element_at(type, num);
    return e && attr > 0 ? attribute_value(*e, attr) : 0.0f;
}

std::int32_t Network::measured_count(std::int32_t type, std::string_view id, std::string_view attr) const {
    for (const Measured& m : kMeasured)
        if (m.type == type && id == m.id && attr == m.attr) return m.points;
    return 0;
}

std::int32_t Network::series(std::int32_t type, std::string_view id, std::string_view attr, bool measured,
                             float interval, std::size_t room, float* tim, float* val) const {
    const Element* e = element(type, id);
    std::int16_t k = attribute_index(attr);
    if (!e || k <= 0) return 0;
    // Result series have kSteps points at kStep; a measured series uses the table's count at twice
    // the step, so N1's "P" has 12 points an hour apart.
    std::int32_t points = measured ? measured_count(type, id, attr) : kSteps;
    float step = measured ? 2.0f * kStep : kStep;
    float span = step * static_cast<float>(points - 1);
    if (interval > 0.0f) {  // resampled at the asked interval over the same span
        step = interval;
        // A 48-point result series spans 23.5 hours; an interval of 2 gives floor(11.75) + 1 = 12
        // points, at 0, 2, ..., 22.
        points = static_cast<std::int32_t>(std::floor(span / interval)) + 1;
    }
    std::int32_t n = 0;
    // The loop also stops at room, so a short buffer truncates the series.
    for (; n < points && static_cast<std::size_t>(n) < room; ++n) {
        float t = step * static_cast<float>(n);
        tim[n] = t;
        // The element's attribute value plus a small sine of time, so tests can predict each
        // point.
        val[n] = attribute_value(*e, k) + 0.25f * static_cast<float>(std::sin(t));
    }
    return n;
}

}  // namespace standin
