// A routine is declared once, as a constexpr row: its name, its slots in
// the adapter's argument order (inputs and outputs as the engine side sees
// them), the conversion order of the wrapper, optional declared checks,
// and its bindings: the adapter each build calls. Everything else --
// keyword list, parse format, result format, docstrings, check texts -- is
// derived from the row.
#ifndef PYWRAP_ROUTINE_HPP
#define PYWRAP_ROUTINE_HPP

#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <tuple>
#include <type_traits>
#include <utility>

namespace pywrap {

// The most slots (arguments plus outputs) of any routine; the per-call frame
// is sized by it so that a call needs no heap for its bookkeeping.
inline constexpr std::size_t kMaxSlots = 12;

enum class Kind : std::uint8_t {
    Int,       // int32 argument
    Truth,     // truth value, handed on as an int32 holding 0 or 1
    Real,      // float32 argument
    Double,    // float64 argument
    Text,      // character argument: blank-padded copy plus hidden length
    Size,      // int32 extent of arrays; optional ones default to len(measured array)
    InArray,   // rank-1 input array
    Out,       // output scalar, zero before the call
    Buffer,    // hidden output buffer of fixed width, blanks before the call
    OutArray,  // hidden output array, zero-filled, column-major
};

// Element type as the adapter sees it through a pointer.
enum class Elem : std::uint8_t { None, I8, I32, F32, F64, Char };

// One extent of an array: the slot of the size argument that gives it, or a
// fixed number.
struct Extent {
    std::int8_t slot = -1;
    std::int16_t fixed = 0;
};

struct Slot {
    const char* name = nullptr;
    Kind kind = Kind::Int;
    Elem elem = Elem::None;
    bool optional = false;
    std::int16_t width = 0;            // Buffer, and OutArray of strings: the width
    std::int8_t rank = 0;              // InArray / OutArray
    std::array<Extent, 2> dim{};       // InArray / OutArray
    std::int8_t measures = -1;         // Size: the array whose length is the default

    constexpr bool is_input() const {
        return kind != Kind::Out && kind != Kind::Buffer && kind != Kind::OutArray;
    }
    constexpr bool is_result() const { return !is_input(); }
    constexpr bool has_length() const { return kind == Kind::Text || kind == Kind::Buffer; }
    constexpr Elem pointee() const {
        switch (kind) {
        case Kind::Int: case Kind::Truth: case Kind::Size: return Elem::I32;
        case Kind::Real: return Elem::F32;
        case Kind::Double: return Elem::F64;
        case Kind::Text: case Kind::Buffer: return Elem::Char;
        default: return elem;
        }
    }
};

// A condition on a size argument, tested right after its conversion. When
// it fails, the module exception's text is derived from the rule, the two
// names and the argument's position (texts.cpp).
enum class CheckRule : std::uint8_t {
    None,
    LenAtLeast,  // len(array) >= size: the engine reads `size` elements
    WithinLen,   // 1 <= size <= len(array): `size` names an element
};
struct Check {
    CheckRule rule = CheckRule::None;
    const char* size_name = nullptr;
    const char* array_name = nullptr;
    std::int8_t size = -1;   // the size argument tested (resolved from its name)
    std::int8_t array = -1;  // the array whose length bounds it
};

// --- adapters -------------------------------------------------------------
// An adapter is a plain function taking every slot by pointer, in slot order,
// then the hidden lengths by value. The thunk unpacks the wrapper's frame
// into it; `types` lets the table check the signature against the row at
// compile time.
using Thunk = void (*)(void* const* args, const std::int32_t* lengths);

struct Adapter {
    Thunk call = nullptr;
    const void* (*address)() = nullptr;  // the adapter's own address, for `_cpointer`
    std::uint8_t pointers = 0;
    std::uint8_t lengths = 0;
    std::array<Elem, kMaxSlots> types{};
};

namespace detail {
template <typename T> constexpr Elem elem_of() {
    using U = std::remove_cv_t<std::remove_pointer_t<T>>;
    if constexpr (std::is_same_v<U, std::int8_t>) return Elem::I8;
    else if constexpr (std::is_same_v<U, std::int32_t>) return Elem::I32;
    else if constexpr (std::is_same_v<U, float>) return Elem::F32;
    else if constexpr (std::is_same_v<U, double>) return Elem::F64;
    else if constexpr (std::is_same_v<U, char>) return Elem::Char;
    else return Elem::None;
}

template <auto F> struct Bind;
template <typename... A, void (*F)(A...)> struct Bind<F> {
    static constexpr std::size_t kPointers = (std::size_t{0} + ... + (std::is_pointer_v<A> ? 1 : 0));
    static_assert(kPointers <= kMaxSlots, "an adapter takes at most kMaxSlots slots");

    template <std::size_t I> static decltype(auto) arg(void* const* p, const std::int32_t* n) {
        using T = std::tuple_element_t<I, std::tuple<A...>>;
        if constexpr (std::is_pointer_v<T>) {
            static_assert(I < kPointers, "hidden lengths come after every slot");
            return static_cast<T>(p[I]);
        } else {
            static_assert(std::is_same_v<T, std::int32_t>, "hidden lengths are int32 by value");
            return n[I - kPointers];
        }
    }
    template <std::size_t... I>
    static void invoke([[maybe_unused]] void* const* p, [[maybe_unused]] const std::int32_t* n,
                       std::index_sequence<I...>) {
        F(arg<I>(p, n)...);
    }
    static void call(void* const* p, const std::int32_t* n) {
        invoke(p, n, std::index_sequence_for<A...>{});
    }
    static const void* address() { return reinterpret_cast<const void*>(F); }
    static constexpr Adapter make() {
        Adapter a{};
        a.call = &call;
        a.address = &address;
        a.pointers = static_cast<std::uint8_t>(kPointers);
        a.lengths = static_cast<std::uint8_t>(sizeof...(A) - kPointers);
        const Elem t[] = {elem_of<A>()..., Elem::None};
        for (std::size_t i = 0; i < kPointers; ++i) a.types[i] = t[i];
        return a;
    }
};
}  // namespace detail

template <auto F> inline constexpr Adapter adapter = detail::Bind<F>::make();

// An adapter and the builds that bind it (a mask of build profiles; 0 where
// a module has one build). A row lists one binding per engine generation
// whose adapter differs, all behind the same wrapper.
struct Binding {
    Adapter adapter{};
    std::uint64_t builds = 0;
};
inline constexpr std::size_t kMaxBindings = 2;
template <auto F> constexpr Binding bind(std::uint64_t builds = 0) { return {adapter<F>, builds}; }

// --- rows -------------------------------------------------------------------
struct Routine {
    const char* name = nullptr;
    std::array<Slot, kMaxSlots> slots{};
    std::uint8_t nslots = 0;
    std::array<std::int8_t, kMaxSlots> order{};  // conversion order: slot indices
    std::uint8_t norder = 0;
    std::array<Check, 2> checks{};  // declared checks, by size argument
    std::uint8_t nchecks = 0;
    std::array<Binding, kMaxBindings> bindings{};
    std::uint8_t nbindings = 0;
    std::uint64_t builds = 0;  // every build that has this row: the union of its bindings' builds
    Adapter adapter{};           // the adapter of the build the row is taken into (the only one if one)
};

namespace detail {
constexpr std::size_t length(const char* s) {
    std::size_t n = 0;
    while (s[n]) ++n;
    return n;
}
constexpr bool same(const char* a, const char* b) {
    while (*a && *a == *b) { ++a; ++b; }
    return *a == *b;
}
constexpr int find_slot(const Routine& r, const char* name, std::size_t len) {
    for (int i = 0; i < r.nslots; ++i) {
        const char* s = r.slots[i].name;
        std::size_t k = 0;
        while (k < len && s[k] && s[k] == name[k]) ++k;
        if (k == len && s[k] == '\0') return i;
    }
    return -1;
}
constexpr bool converted(const Slot& s) {
    return s.is_input() || s.kind == Kind::Buffer || s.kind == Kind::OutArray;
}
[[noreturn]] inline void bad_row(const char*) { throw 0; }  // reached only at compile time
}  // namespace detail

// Slot builders: they read like the signature.
constexpr Slot int32(const char* n) { return {n, Kind::Int}; }
constexpr Slot truth(const char* n) { return {n, Kind::Truth}; }
constexpr Slot real(const char* n) { return {n, Kind::Real}; }
constexpr Slot real64(const char* n) { return {n, Kind::Double}; }
constexpr Slot text(const char* n) { return {n, Kind::Text}; }
constexpr Slot size(const char* n) { return {n, Kind::Size}; }
constexpr Slot opt(Slot s) { s.optional = true; return s; }
constexpr Slot out(Elem e, const char* n) { return {n, Kind::Out, e}; }
constexpr Slot buffer(const char* n, std::int16_t width) {
    Slot s{n, Kind::Buffer, Elem::Char};
    s.width = width;
    return s;
}
constexpr Slot in_array(Elem e, const char* n) { Slot s{n, Kind::InArray, e}; s.rank = 1; return s; }
// Rank-1 array of fixed-width byte strings (numpy 'S'), one after the other.
constexpr Slot out_strings(const char* n, std::int16_t width) {
    Slot s{n, Kind::OutArray, Elem::Char};
    s.width = width;
    s.rank = 1;
    return s;
}
constexpr Slot out_array(Elem e, const char* n, std::int8_t rank) {
    Slot s{n, Kind::OutArray, e};
    s.rank = rank;
    return s;
}

// Checks: the engine reads `size` elements of `array`; `size` names an
// element of `array`.
constexpr Check len_at_least(const char* size, const char* array) { return {CheckRule::LenAtLeast, size, array}; }
constexpr Check within_len(const char* size, const char* array) { return {CheckRule::WithinLen, size, array}; }

// The Python signature of a row: its inputs, required ones first, then the
// optional ones, each group in slot order. The one rule of argument order:
// calls, the default conversion order, the parser and the docstrings all
// read it from here.
struct Signature {
    std::array<std::int8_t, kMaxSlots> arg_slot{};  // Python argument position -> slot
    std::array<std::int8_t, kMaxSlots> ordinal{};   // slot -> 1-based among required or optional
    std::uint8_t nargs = 0;
    std::uint8_t required = 0;

    constexpr bool is_required(int position) const { return position < required; }
};

constexpr Signature signature_of(const Routine& r) {
    Signature g{};
    int optional = 0;
    for (int pass = 0; pass < 2; ++pass)
        for (int i = 0; i < r.nslots; ++i) {
            const Slot& s = r.slots[i];
            if (!s.is_input() || s.optional != (pass == 1)) continue;
            g.arg_slot[g.nargs++] = static_cast<std::int8_t>(i);
            g.ordinal[i] = static_cast<std::int8_t>(s.optional ? ++optional : ++g.required);
        }
    return g;
}

// Extents and defaults are given by name and resolved here, so that a
// misspelt name stops the build.
struct Bound {
    const char* array;
    const char* extents;  // blank-separated size names or fixed numbers
};
struct Default {
    const char* size;
    const char* measured;  // the array whose length is the default
};

// Whether input array `slot` takes any length: the size giving its extent
// defaults to that length, so the array is what the size is measured from.
constexpr bool free_extent(const Routine& r, int slot) {
    const Extent& e = r.slots[slot].dim[0];
    return r.slots[slot].kind == Kind::InArray && e.slot >= 0 && r.slots[e.slot].measures == slot;
}

constexpr Routine routine(const char* name, std::initializer_list<Binding> bindings,
                          std::initializer_list<Slot> slots, const char* order = "",
                          std::initializer_list<Bound> bounds = {},
                          std::initializer_list<Default> defaults = {}, std::initializer_list<Check> checks = {}) {
    Routine r{};
    r.name = name;
    for (const Binding& b : bindings) {
        if (r.nbindings == kMaxBindings) detail::bad_row("too many bindings");
        if (r.builds & b.builds) detail::bad_row("a build binds one adapter per routine");
        r.bindings[r.nbindings++] = b;
        r.builds |= b.builds;
    }
    if (r.nbindings == 0) detail::bad_row("a routine binds an adapter");
    r.adapter = r.bindings[0].adapter;
    for (const Slot& s : slots) {
        if (r.nslots == kMaxSlots) detail::bad_row("too many slots");
        // an absent array would leave the adapter a null pointer to read
        if (s.kind == Kind::InArray && s.optional) detail::bad_row("an input array is not optional");
        r.slots[r.nslots++] = s;
    }
    for (const Bound& b : bounds) {
        int ai = detail::find_slot(r, b.array, detail::length(b.array));
        if (ai < 0) detail::bad_row("bound of an unknown array");
        Slot& arr = r.slots[ai];
        const char* p = b.extents;
        int k = 0;
        while (*p) {
            const char* q = p;
            while (*q && *q != ' ') ++q;
            if (k == 2) detail::bad_row("arrays have rank 1 or 2");
            if (*p >= '0' && *p <= '9') {
                std::int16_t v = 0;
                for (const char* c = p; c != q; ++c) v = static_cast<std::int16_t>(v * 10 + (*c - '0'));
                arr.dim[k].fixed = v;
            } else {
                int si = detail::find_slot(r, p, static_cast<std::size_t>(q - p));
                if (si < 0 || r.slots[si].kind != Kind::Size) detail::bad_row("extent is not a size");
                arr.dim[k].slot = static_cast<std::int8_t>(si);
            }
            ++k;
            p = *q ? q + 1 : q;
        }
        if (k != arr.rank) detail::bad_row("extents do not match the rank");
    }
    for (const Default& d : defaults) {
        int si = detail::find_slot(r, d.size, detail::length(d.size));
        int ai = detail::find_slot(r, d.measured, detail::length(d.measured));
        if (si < 0 || ai < 0 || r.slots[si].kind != Kind::Size || r.slots[ai].kind != Kind::InArray)
            detail::bad_row("bad default");
        // The default frees the measured array's length; on a size the
        // caller must give, it would only do that.
        if (!r.slots[si].optional) detail::bad_row("a defaulted size is optional");
        r.slots[si].measures = static_cast<std::int8_t>(ai);
    }
    if (*order == '\0') {
        // signature order, then hidden outputs
        const Signature g = signature_of(r);
        for (int k = 0; k < g.nargs; ++k) r.order[r.norder++] = g.arg_slot[k];
        for (int i = 0; i < r.nslots; ++i)
            if (r.slots[i].kind == Kind::Buffer || r.slots[i].kind == Kind::OutArray)
                r.order[r.norder++] = static_cast<std::int8_t>(i);
    } else {
        const char* p = order;
        while (*p) {
            const char* q = p;
            while (*q && *q != ' ') ++q;
            int si = detail::find_slot(r, p, static_cast<std::size_t>(q - p));
            if (si < 0 || !detail::converted(r.slots[si])) detail::bad_row("unknown name in order");
            for (int k = 0; k < r.norder; ++k)
                if (r.order[k] == si) detail::bad_row("name twice in order");
            r.order[r.norder++] = static_cast<std::int8_t>(si);
            p = *q ? q + 1 : q;
        }
        int need = 0;
        for (int i = 0; i < r.nslots; ++i) need += detail::converted(r.slots[i]) ? 1 : 0;
        if (need != r.norder) detail::bad_row("order must name every converted slot once");
    }
    for (Check c : checks) {
        int si = detail::find_slot(r, c.size_name, detail::length(c.size_name));
        int ai = detail::find_slot(r, c.array_name, detail::length(c.array_name));
        if (si < 0 || ai < 0 || r.slots[si].kind != Kind::Size || r.slots[ai].kind != Kind::InArray)
            detail::bad_row("a check bounds a size argument by an input array");
        if (r.nchecks == r.checks.size()) detail::bad_row("too many checks");
        c.size = static_cast<std::int8_t>(si);
        c.array = static_cast<std::int8_t>(ai);
        r.checks[r.nchecks++] = c;
    }
    // What a slot's conversion reads must be converted before it: the size
    // that gives an array's declared extent, the array a size defaults to
    // the length of or is checked against. A row that broke this would read
    // a zeroed slot.
    auto before = [&r](int first, int then) {
        for (int k = 0; k < r.norder; ++k) {
            if (r.order[k] == first) return true;
            if (r.order[k] == then) return false;
        }
        return false;
    };
    for (int i = 0; i < r.nslots; ++i) {
        const Slot& s = r.slots[i];
        if (s.measures >= 0 && !before(s.measures, i)) detail::bad_row("an array comes before the size it defaults");
        if (s.kind != Kind::InArray && s.kind != Kind::OutArray) continue;
        for (int k = 0; k < s.rank; ++k) {
            int size = s.dim[k].slot;
            if (size >= 0 && !(k == 0 && free_extent(r, i)) && !before(size, i))
                detail::bad_row("a size comes before the arrays it shapes");
        }
    }
    for (int k = 0; k < r.nchecks; ++k)
        if (!before(r.checks[k].array, r.checks[k].size)) detail::bad_row("a checked array comes before its size");
    // An array of free length is only as long as the caller made it: a size
    // given in place of its default must be checked against it, or the
    // engine reads past its end.
    for (int i = 0; i < r.nslots; ++i) {
        if (r.slots[i].measures < 0) continue;
        bool bounded = false;
        for (int k = 0; k < r.nchecks; ++k)
            bounded = bounded || (r.checks[k].size == i && r.checks[k].array == r.slots[i].measures);
        if (!bounded) detail::bad_row("a defaulted size is checked against the array it measures");
    }
    // every adapter's signature must match the row
    int lengths = 0;
    for (int i = 0; i < r.nslots; ++i) lengths += r.slots[i].has_length() ? 1 : 0;
    for (int k = 0; k < r.nbindings; ++k) {
        const Adapter& a = r.bindings[k].adapter;
        for (int i = 0; i < r.nslots; ++i)
            if (r.slots[i].pointee() != a.types[i]) detail::bad_row("adapter parameter type differs from the slot");
        if (a.pointers != r.nslots || a.lengths != lengths) detail::bad_row("adapter arity differs from the row");
    }
    return r;
}

}  // namespace pywrap

#endif
