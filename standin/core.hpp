// Shared parts of the stand-in engine: the call log, the test's overrides
// and the helpers every entry uses to answer within the widths and sizes it
// is given.
#ifndef STANDIN_CORE_HPP
#define STANDIN_CORE_HPP

#define ORV_BUILDING_ENGINE
#include "engine.hpp"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <map>
#include <string>
#include <string_view>

#include "network.hpp"

// The test-only controls are no engine entries: the module-definition
// files leave them out, so on Windows they export themselves.
#ifdef _WIN32
#define STANDIN_API extern "C" __declspec(dllexport)
#else
#define STANDIN_API extern "C" __attribute__((visibility("default")))
#endif

namespace standin {

struct Override {
    bool has_result = false;
    double result = 0.0;
    std::map<int, std::string> writes;  // argument position -> bytes to write
};

// The call log is kept only while a test asks for it (standin_set_logging);
// with it off an entry formats nothing and allocates nothing for the log.
extern bool g_logging;

const Override* override_of(const char* entry);
void log_call(const std::string& record);
std::string number(double v, int digits);
std::string quoted(const char* p, std::int32_t n);

// One record: {"entry": name, "args": [...], "lens": [...]}. Character
// arguments are logged as exactly the bytes within their length; output
// places are logged with the value they held on entry. The switch is read
// once, when the record starts, so a record is either whole or absent.
class Rec {
public:
    explicit Rec(const char* entry) : entry_(entry), on_(g_logging) {}
    ~Rec() {
        if (on_) log_call("{\"entry\":\"" + std::string(entry_) + "\",\"args\":[" + args_ + "],\"lens\":[" + lens_ + "]}");
    }
    Rec& i(const std::int32_t* p) { return on_ ? add(std::to_string(*p)) : *this; }
    Rec& i8(const std::int8_t* p) { return on_ ? add(std::to_string(*p)) : *this; }
    Rec& i16(const std::int16_t* p) { return on_ ? add(std::to_string(*p)) : *this; }
    Rec& f(const float* p) { return on_ ? add(number(*p, 9)) : *this; }
    Rec& d(const double* p) { return on_ ? add(number(*p, 17)) : *this; }
    Rec& s(const char* p, std::int32_t n) { return on_ ? add(n > 0 ? quoted(p, n) : "\"\"") : *this; }
    // a list of n values, for input arrays
    template <typename T> Rec& list(const T* p, std::int32_t n) {
        if (!on_) return *this;
        std::string v = "[";
        for (std::int32_t k = 0; k < n; ++k) v += (k ? "," : "") + item(p[k]);
        return add(v + "]");
    }
    Rec& len(std::int32_t n) {
        if (on_) lens_ += (lens_.empty() ? "" : ",") + std::to_string(n);
        return *this;
    }

private:
    static std::string item(float v) { return number(v, 9); }
    static std::string item(double v) { return number(v, 17); }
    static std::string item(std::int32_t v) { return std::to_string(v); }
    Rec& add(const std::string& v) {
        args_ += (args_.empty() ? "" : ",") + v;
        return *this;
    }
    const char* entry_;
    bool on_;
    std::string args_;
    std::string lens_;
};

template <typename T> T result(const char* entry, T builtin) {
    const Override* o = override_of(entry);
    return o && o->has_result ? static_cast<T>(o->result) : builtin;
}

// Writes the test's bytes for argument `arg` into `place`, cut to
// `capacity`; false when the test set none.
bool apply(const char* entry, int arg, void* place, std::size_t capacity);

// Writes an output place: the test's bytes when it set some (none at all
// leaves the place untouched), otherwise what `builtin` writes.
template <typename F> void put(const char* entry, int arg, void* place, std::size_t capacity, F builtin) {
    if (!apply(entry, arg, place, capacity)) builtin();
}

inline std::size_t cap(std::int32_t n) { return n > 0 ? static_cast<std::size_t>(n) : 0; }

// Text as the engine sees it: the given length, trailing blanks ignored.
// A view of the caller's characters, valid for the call: nothing is copied.
inline std::string_view key(const char* p, std::int32_t n) {
    std::size_t k = cap(n);
    while (k > 0 && p[k - 1] == ' ') --k;
    return {p, k};
}

// Fixed-width field: the text, then blanks up to the width.
inline void fill(char* field, std::int32_t width, std::string_view text) {
    std::size_t w = cap(width);
    std::size_t k = std::min(w, text.size());
    std::memcpy(field, text.data(), k);
    std::memset(field + k, ' ', w - k);
}

extern Network g_net;

// A family of entries that keeps state of its own registers how to forget
// it, so that standin_reset starts every test from the same engine:
//   static ResetHook forget([] { g_table = {}; });
struct ResetHook {
    explicit ResetHook(void (*forget)());
};

}  // namespace standin

#endif
