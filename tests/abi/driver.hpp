// The ABI driver's cases call routine adapters through the trampoline
// (trampoline.S), exactly as a module calls them, and describe what each
// call must give: a transcript of its results and the stand-in's log.
#ifndef ABI_DRIVER_HPP
#define ABI_DRIVER_HPP

#include <cstdint>
#include <cstring>
#include <string>
#include <type_traits>

namespace abi {

using i32 = std::int32_t;

// Calls `fn` with `n` argument words through the trampoline and checks the
// stack and the callee-saved registers afterwards.
void call_words(const void* fn, const std::uint32_t* words, int n);

template <typename P> std::uint32_t word(P v) {
    static_assert(sizeof(P) == 4 && (std::is_pointer_v<P> || std::is_integral_v<P>),
                  "adapters take addresses and int32 lengths");
    if constexpr (std::is_pointer_v<P>)
        return static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(v));
    else
        return static_cast<std::uint32_t>(v);
}

// One adapter call; each argument is converted to the adapter's own
// parameter type first, so a case cannot pass what a module would not.
template <typename... P, typename... A> void via(void (*fn)(P...), A... a) {
    static_assert(sizeof...(P) == sizeof...(A), "one argument per parameter");
    const std::uint32_t words[sizeof...(P) + 1] = {word<P>(static_cast<P>(a))..., 0};
    call_words(reinterpret_cast<const void*>(fn), words, static_cast<int>(sizeof...(P)));
}

// Transcript pieces: numbers at full precision, texts as their bytes.
std::string F(float v);
std::string D(double v);
std::string I(std::int64_t v);
std::string S(const char* p, i32 n);
inline std::string item(float v) { return F(v); }
inline std::string item(double v) { return D(v); }
inline std::string item(i32 v) { return I(v); }
template <typename T> std::string L(const T* p, i32 n) {
    std::string s = "[";
    for (i32 k = 0; k < n; ++k) s += (k ? " " : "") + item(p[k]);
    return s + "]";
}

// An output field as the wrapper hands it over: zero bytes.
struct Field {
    char b[64] = {};
    std::string text(i32 n) const { return S(b, n); }
};

// Each case starts from a reset stand-in with every version gate open. The
// log is JSON, with a run of n zero bytes written \u0000*n.
struct Case {
    const char* name;
    std::string (*run)();
    const char* result;
    const char* log;
};

// Each file of cases registers its table; a driver runs the tables of the
// files it is built from.
struct Cases {
    template <int N> explicit Cases(const Case (&cases)[N]) : list(cases), count(N) { add(this); }
    const Case* list;
    int count;
    static void add(const Cases* table);
};

}  // namespace abi

#endif
