// The generic call machinery's inside: the routine object, the per-call
// frame, the rules shared by the fast path (wrapper.hpp) and the full rules,
// and what the units of this folder run out of line: matching (match.cpp),
// conversions (convert.cpp), arrays (arrays.cpp), failures and the frame's
// release (call.cpp), module set-up (module.cpp). What a routine derives
// from its row when the module loads is in prepared.hpp, which the texts
// read too; every text is in texts.cpp.
#ifndef PYWRAP_CALL_HPP
#define PYWRAP_CALL_HPP

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>

#include "prepared.hpp"
#include "python.hpp"
#include "routine.hpp"
#include "texts.hpp"

#ifndef PYWRAP_SANITIZE
#define PYWRAP_SANITIZE 0
#endif

namespace pywrap {

// The routine object: `vectorcall` is the call path instantiated for its row.
struct RoutineObject {
    PyObject_HEAD
    const Prepared* prepared;
    vectorcallfunc vectorcall;
    PyObject* doc;
    PyObject* cpointer;
};

// ------------------------------------------------------------------ frame

// Whether short texts and hidden buffers have places of their own in the
// call's stack, as many bytes as its row needs (wrapper.hpp); longer texts
// are heap blocks of their own. Under a sanitizer (PYWRAP_SANITIZE=1) every
// text copy and hidden buffer is a heap block of its own exact size, so that
// an overrun meets a red zone instead of the next copy.
inline constexpr bool kPlaceTexts = !PYWRAP_SANITIZE;

// Bookkeeping of one call. The constructor sets only the masks and the flag
// below the arrays: a call initialises the slots its row has, and the masks
// say what it must give back, so a two-slot routine touches two slots. A
// hook that calls a routine again stacks one frame per level: it holds no
// more than the slots' states.
struct Frame {
    union Value {
        std::int32_t i;
        float f;
        double d;
        std::int8_t b;
        // An input array's slot has no value of its own (the adapter gets
        // the array's data), so it keeps what the re-check of a view needs:
        // where the data of the array holding the view's data lay when the
        // call took it (arrays.cpp, taken_array).
        const void* held_at;
    };
    static_assert(sizeof(Value) == sizeof(double), "a slot's value is no wider than a double");
    Value val[kMaxSlots];
    void* ptr[kMaxSlots];        // what the adapter gets; a text's heap block is owned through it
    std::int32_t textlen[kMaxSlots];
    PyObject* obj[kMaxSlots];    // the caller's objects, borrowed; NULL when absent
    PyObject* arr[kMaxSlots];    // arrays converted or created for this call, owned
    std::uint16_t arrays = 0;    // slots of `arr` to release
    std::uint16_t texts = 0;     // slots whose `ptr` is a heap block to free
    // Whether other Python code may have run since an input array was
    // taken, so that the array may have changed: a conversion ran code of
    // the caller's objects (__index__, __float__, __str__, __array__...), or
    // numpy let go of the interpreter lock (allocating or casting an array).
    bool stale = false;

    Frame() = default;
    static_assert(kMaxSlots <= 16, "the release masks are 16 bits wide");

    Frame(const Frame&) = delete;
    Frame& operator=(const Frame&) = delete;
    // What the call holds, given back on its way out with a result, where
    // this thread surely holds the interpreter lock.
    void done() {
        if (arrays | texts) release(false);
    }
    // Any other way out: a failure, or the unwinding of a thread ended at
    // interpreter exit (python.hpp, holds_lock). Not noexcept, as ~PyRef.
    ~Frame() noexcept(false) {
        if (arrays | texts) release(true);
    }

    void hold(int slot, PyObject* a) {
        arr[slot] = a;
        arrays = static_cast<std::uint16_t>(arrays | 1u << slot);
    }
    // n bytes of the heap for slot's text or buffer, which becomes its `ptr`;
    // NULL when memory runs out.
    char* take(std::size_t n, int slot);

private:
    void release(bool unwinding);
};

// ------------------------------------------------------------ the int32 rule
// Every integer a routine takes (scalars, sizes, module variables) is an int
// within the signed 32-bit range; outside it the value is refused, never
// wrapped: a wrapped index or count would reach the engine as a different,
// valid-looking number. The call path's fast path and the full rules both
// end in int32_of, so the two cannot disagree.

constexpr bool within_int32(long long x) {
    return x >= std::numeric_limits<std::int32_t>::min() && x <= std::numeric_limits<std::int32_t>::max();
}

enum class Int32 : std::uint8_t { Ok, Outside, Failed };

// The value of int object `o` (an int or a subclass). One-digit ints (the
// usual indices and codes; a digit always fits int32) are read in place, as
// the interpreter itself does. Failed: an exception is pending.
inline Int32 int32_of(PyObject* o, std::int32_t& v) {
#if PY_VERSION_HEX < 0x030C0000
    Py_ssize_t size = Py_SIZE(o);
    if (size >= -1 && size <= 1) {
        auto digit = static_cast<std::int32_t>(reinterpret_cast<PyLongObject*>(o)->ob_digit[0]);
        v = size < 0 ? -digit : size == 0 ? 0 : digit;
        return Int32::Ok;
    }
#endif
    int overflow = 0;
    long long x = PyLong_AsLongLongAndOverflow(o, &overflow);
    if (x == -1 && PyErr_Occurred()) return Int32::Failed;
    if (overflow != 0 || !within_int32(x)) return Int32::Outside;
    v = static_cast<std::int32_t>(x);
    return Int32::Ok;
}

// ------------------------------------------------------------ caller code

// One level of a recursion that runs through the modules, asked before the
// level starts: the caller's code run by a conversion, and the sequence
// fallback's own descent into an item (convert.cpp). The interpreter's
// recursion guard counts each level as it counts a call of a builtin, so
// that a hook that recurses through a routine, or a sequence that holds
// itself, ends in RecursionError (with `where` in its message) instead of
// overflowing the C stack. `body` never throws (failure paths build their
// messages without the heap), so the guard is always closed.
//
// The interpreter's guard cannot be relied on to look at the stack: 3.11
// counts only the recursion limit, which a thread smaller than the main one
// reaches long after its stack is gone, 3.12 and 3.13 count C calls apart,
// against a fixed number of levels, and 3.14, which watches the stack, takes
// its bounds once per thread, so that a stack limit lowered later is not
// seen. Each level stacks our call path on top of the interpreter's frames,
// so each level looks at the room left on this thread's stack itself.
// Whether this thread's stack is nearly used up; RecursionError is then set.
bool stack_exhausted(const char* where);

template <typename Body> bool guarded_level(const char* where, Body&& body) {
    if (stack_exhausted(where)) return false;
    if (Py_EnterRecursiveCall(where)) return false;
    bool ok = body();
    Py_LeaveRecursiveCall();
    return ok;
}

// Runs `body`, which may run the caller's own Python code (__index__,
// __float__, __str__, __bool__, __array__, a keyword's __hash__...) and so
// call a routine again, or let go of the interpreter lock and wait for it:
// the thread's state is noted first (python.hpp, holds_lock).
template <typename Body> bool run_caller_code(Body&& body) {
    note_thread_state();
    return guarded_level(texts::kWhileCallingCode, body);
}

// The same inside a call: other Python code may have run since an input
// array was taken, so the frame is marked `stale`.
template <typename Body> bool run_caller_code(Frame& f, Body&& body) {
    f.stale = true;
    return run_caller_code(body);
}

// ------------------------------------------------------- argument matching

// The argument position keyword `name` takes by pointer among the names
// interned when the module loaded, or -1. The interpreter interns the
// keywords of a call written in source, so this is the usual match.
inline int interned_position(const Prepared& p, int nargs, PyObject* name) {
    for (int k = 0; k < nargs; ++k)
        if (p.names[k] == name) return k;
    return -1;
}

// Places positional arguments and keywords: o[k] becomes the k-th Python
// argument, NULL when absent. False when the call is irregular (too many or
// too few arguments, a keyword that `position` does not place, one given
// twice); o is then partly filled. The one rule of matching: the call path
// passes the interned names, match_arguments those and then equal names.
template <typename Position>
[[gnu::always_inline]] inline bool place_arguments(PyObject* const* args, Py_ssize_t n, PyObject* kwnames,
                                                   PyObject** o, int nargs, int required, Position position) {
    const Py_ssize_t nk = kwnames ? PyTuple_GET_SIZE(kwnames) : 0;
    if (n + nk > nargs || n + nk < required) return false;
    for (int k = 0; k < nargs; ++k) o[k] = k < n ? args[k] : nullptr;
    if (nk == 0) return true;
    for (Py_ssize_t j = 0; j < nk; ++j) {
        int at = position(PyTuple_GET_ITEM(kwnames, j));
        if (at < 0 || o[at]) return false;
        o[at] = args[n + j];
    }
    for (int k = 0; k < required; ++k)
        if (!o[k]) return false;
    return true;
}

// Matches a call that the row's fast matching does not take: keywords are
// compared by pointer, then by value; whatever is still irregular goes to
// the interpreter's own parser, so callers get its messages. The objects in
// `o` are borrowed from the caller (match.cpp).
bool match_arguments(const Prepared& p, PyObject* const* args, Py_ssize_t n, PyObject* kwnames, PyObject** o);

// ------------------------------------------------------------- conversions

// The full conversion rules of each kind (convert.cpp); the call path tries
// the exact built-in types first and comes here for everything else.
bool convert_int(const Prepared& p, Frame& f, int slot);
bool convert_real(const Prepared& p, Frame& f, int slot);
bool convert_text(const Prepared& p, Frame& f, int slot);
// Kinds without a fast path: sizes (given, or the length of the array they
// measure; then their checks) and truth values.
bool convert_size(const Prepared& p, Frame& f, int slot);
bool convert_truth(const Prepared& p, Frame& f, int slot);

// Arrays (arrays.cpp). Takes every input array's data pointer afresh and
// applies its rules again, right before the adapter runs (see there why).
bool revalidate_arrays(const Prepared& p, Frame& f);
bool convert_in_array(const Prepared& p, Frame& f, int slot);
bool create_out_array(const Prepared& p, Frame& f, int slot);
// The declared checks on size argument `slot` (every one when `slot` < 0).
bool run_checks(const Prepared& p, const Frame& f, int slot);

// Sets `message` as the failure of a conversion, keeping the type of the
// exception the conversion left pending where it can (call.cpp).
[[gnu::cold]] void fail_with(const Prepared& p, const texts::Message& message);

// double to float32, rounded to nearest; beyond the float32 range the
// result is the nearest of FLT_MAX and infinity, as IEEE rounding gives it,
// without leaving that to an out-of-range conversion.
inline float narrow(double d) {
    constexpr double kRoundsToInf = 0x1.ffffffp+127;  // FLT_MAX plus half an ulp
    if (std::fabs(d) <= static_cast<double>(std::numeric_limits<float>::max()) || std::isnan(d))
        return static_cast<float>(d);
    float big = std::fabs(d) < kRoundsToInf ? std::numeric_limits<float>::max() : std::numeric_limits<float>::infinity();
    return std::copysign(big, static_cast<float>(d > 0 ? 1.0f : -1.0f));
}

// Texts up to this length (identifiers, symbols, short commands) are copied
// inline; longer ones out of line.
inline constexpr std::size_t kShortText = 32;

// Sets the routine's conversion message for a text or buffer slot; false.
[[gnu::cold]] bool text_failed(const Prepared& p, int slot);

// store_text for texts longer than kShortText (or no memory left).
bool store_long_text(const Prepared& p, Frame& f, int slot, const char* data, Py_ssize_t n);

// Copies text of n bytes into slot's frame place (`place` when the call path
// fixed one for a short text): the caller's characters up to the first NUL,
// then blanks (the engine reads the whole hidden length), then a NUL.
[[gnu::always_inline]] inline bool store_text(const Prepared& p, Frame& f, int slot, const char* data,
                                              Py_ssize_t n, char* place = nullptr) {
    auto len = static_cast<std::size_t>(n);
    char* copy = len > kShortText ? nullptr : place ? place : f.take(len + 1, slot);
    if (copy) {
        // identifiers and symbols: a plain loop costs less than three calls
        std::size_t keep = 0;
        while (keep < len && data[keep] != '\0') {
            copy[keep] = data[keep];
            ++keep;
        }
        for (std::size_t k = keep; k < len; ++k) copy[k] = ' ';
        copy[len] = '\0';
        f.ptr[slot] = copy;
        f.textlen[slot] = static_cast<std::int32_t>(len);
        return true;
    }
    return store_long_text(p, f, slot, data, n);
}

}  // namespace pywrap

#endif
