// Stand-in engine: answers the engine entries from a small built-in network,
// records every call as the engine sees it, and lets tests choose what an
// entry returns or writes. It never writes past a width or size it is given.
// The entries live in entries_*.cpp by family; this file holds the log and
// the test-only controls.
#include <cmath>
#include <cstdio>
#include <vector>

#include "core.hpp"

namespace standin {

namespace {
// The records, comma-separated, in one buffer: a reset hands it back whole,
// where a million small records would stay behind in the allocator's free
// lists.
std::string g_log;
// Keyed lookups from an entry's name compare in place: no string is built
// per call.
std::map<std::string, Override, std::less<>> g_overrides;
}  // namespace

bool g_logging = false;
Network g_net;

namespace {
std::vector<void (*)()>& reset_hooks() {
    static std::vector<void (*)()> hooks;  // filled while the library loads
    return hooks;
}
}  // namespace

ResetHook::ResetHook(void (*forget)()) { reset_hooks().push_back(forget); }

void log_call(const std::string& record) {
    if (!g_log.empty()) g_log += ',';
    g_log += record;
}

const Override* override_of(const char* entry) {
    if (g_overrides.empty()) return nullptr;
    auto it = g_overrides.find(entry);
    return it == g_overrides.end() ? nullptr : &it->second;
}

bool apply(const char* entry, int arg, void* place, std::size_t capacity) {
    const Override* o = override_of(entry);
    if (!o) return false;
    auto it = o->writes.find(arg);
    if (it == o->writes.end()) return false;
    std::memcpy(place, it->second.data(), std::min(capacity, it->second.size()));
    return true;
}

std::string number(double v, int digits) {
    if (std::isnan(v)) return "NaN";
    if (std::isinf(v)) return v > 0 ? "Infinity" : "-Infinity";
    char b[40];
    std::snprintf(b, sizeof b, "%.*g", digits, v);
    std::string s = b;
    if (s.find_first_of(".e") == std::string::npos) s += ".0";
    return s;
}

std::string quoted(const char* p, std::int32_t n) {
    std::string s = "\"";
    for (std::int32_t i = 0; i < n; ++i) {
        auto c = static_cast<unsigned char>(p[i]);
        if (c == '"' || c == '\\') {
            s += '\\';
            s += static_cast<char>(c);
        } else if (c < 0x20 || c >= 0x7f) {
            char b[8];
            std::snprintf(b, sizeof b, "\\u%04x", c);
            s += b;
        } else {
            s += static_cast<char>(c);
        }
    }
    return s + "\"";
}

}  // namespace standin

using namespace standin;

// ------------------------------------------------------------ test controls (bound by no module)

// Gives the log's memory back: a long test run must not keep the largest
// log it ever held.
STANDIN_API void standin_reset() {
    std::string().swap(g_log);
    g_overrides.clear();
    g_net = standin::Network();
    for (auto forget : reset_hooks()) forget();
}

// Off when the library loads, so that only the tests pay for the log.
// Turning it off keeps what was logged.
STANDIN_API void standin_set_logging(std::int32_t on) { g_logging = on != 0; }

// The log as a JSON array; returns the size it needs (with the NUL) and
// writes only when `cap` is enough.
STANDIN_API std::int32_t standin_log(char* buf, std::int32_t capacity) {
    std::string all = "[" + g_log + "]";
    auto need = static_cast<std::int32_t>(all.size() + 1);
    if (buf && capacity >= need) std::memcpy(buf, all.c_str(), all.size() + 1);
    return need;
}

STANDIN_API void standin_set_result(const char* entry, double value) {
    Override& o = g_overrides[entry];
    o.has_result = true;
    o.result = value;
}

// `arg` counts the entry's arguments from 0, as the log lists them.
STANDIN_API void standin_set_write(const char* entry, std::int32_t arg, const char* bytes, std::int32_t n) {
    g_overrides[entry].writes[arg] = std::string(bytes, cap(n));
}

