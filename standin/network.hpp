// The stand-in engine's built-in network: a few nodes, branches and a tank,
// result series of some dozens of steps and measured series for a few
// elements. Values are simple functions of the element and the step so that
// tests can predict them.
#ifndef STANDIN_NETWORK_HPP
#define STANDIN_NETWORK_HPP

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace standin {

inline constexpr std::int32_t kBranch = 1;
inline constexpr std::int32_t kNode = 2;
inline constexpr std::int32_t kTank = 3;

inline constexpr std::int32_t kVersion = 20210315;  // engine version date
inline constexpr std::int32_t kVersion2015 = 20160120;  // what the older engines' own open entry returns
inline constexpr std::int32_t kSteps = 48;           // result values per series
inline constexpr float kStep = 0.5f;                 // hours between results
inline constexpr std::int32_t kWqSteps = 24;         // water-quality values

struct Node {
    const char* id;
    double x, y;  // need more than float32 precision
    float z, dz;
};

struct Element {
    const char* id;
    float base;  // the value of attribute index 1; index k gives base * k
};

// Attribute symbols and their indices: 1 "P", 2 "Q", 3 "Z", 4 "V", 5 "H".
std::int16_t attribute_index(std::string_view symbol);
std::string_view attribute_symbol(std::int32_t index);
std::string_view keyword_of(std::int32_t number);
std::string module_keyword_of(std::int32_t mprinc, std::int32_t mmodul);

struct Network {
    bool open = false;
    bool solved = false;
    std::int32_t batch = 0;
    std::string folder;
    std::vector<std::string> queued;

    std::int32_t count(std::int32_t type) const;
    std::int32_t index(std::int32_t type, std::string_view id) const;  // 1-based, 0 unknown
    const Node* node(std::string_view id) const;
    float value(std::int32_t type, std::string_view id, std::string_view attr, bool mean) const;
    float value_at(std::int32_t type, std::int32_t num, std::int16_t attr) const;
    // Writes at most `room` points; returns how many it wrote.
    std::int32_t series(std::int32_t type, std::string_view id, std::string_view attr, bool measured,
                        float interval, std::size_t room, float* tim, float* val) const;
    std::int32_t measured_count(std::int32_t type, std::string_view id, std::string_view attr) const;
};

}  // namespace standin

#endif
