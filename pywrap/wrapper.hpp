// The call path, instantiated once per row of a module's constexpr table.
// The code is written once; the compiler sees the row, so a two-slot routine
// converts, hands over and releases two slots and runs no loop over the
// widest row, and a kind's branch exists only where a row has that kind.
// Exact built-in types take the short way, through the same rules' helpers
// (call.hpp); every other value goes through the full rules out of line
// (convert.cpp, arrays.cpp), which give the messages.
#ifndef PYWRAP_WRAPPER_HPP
#define PYWRAP_WRAPPER_HPP

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <limits>
#include <new>
#include <type_traits>
#include <utility>

#include "call.hpp"
#include "module.hpp"

namespace pywrap {

namespace detail {

// f(integral_constant<0>), ..., f(integral_constant<N-1>), each a constant
// the body can use as a template argument. Inlined into the call path, so
// that it reaches the frame at fixed places rather than through a closure.
template <typename F, int... K> [[gnu::always_inline]] inline void each(F&& f, std::integer_sequence<int, K...>) {
    (f(std::integral_constant<int, K>{}), ...);
}
template <int N, typename F> [[gnu::always_inline]] inline void each(F&& f) {
    each(f, std::make_integer_sequence<int, N>{});
}

// The same, stopping at the first false.
template <typename F, int... K> [[gnu::always_inline]] inline bool all(F&& f, std::integer_sequence<int, K...>) {
    return (f(std::integral_constant<int, K>{}) && ...);
}
template <int N, typename F> [[gnu::always_inline]] inline bool all(F&& f) {
    return all(f, std::make_integer_sequence<int, N>{});
}

// What the call path needs of a row besides its slots: the slots that the
// adapter takes a hidden length for and the ones the call returns (each in
// slot order), whether it takes input arrays, and where its texts go.
struct Layout {
    std::array<std::int8_t, kMaxSlots> lengths{};
    std::uint8_t nlengths = 0;
    std::array<std::int8_t, kMaxSlots> results{};
    std::uint8_t nresults = 0;
    bool in_arrays = false;
    // Each short text and hidden buffer has a place of its own in the
    // call's pool, fixed here; `placed` bytes in all.
    std::array<std::int16_t, kMaxSlots> place{};
    std::size_t placed = 0;
};
constexpr Layout layout_of(const Routine& r) {
    Layout l{};
    for (int i = 0; i < r.nslots; ++i) {
        if (r.slots[i].has_length()) l.lengths[l.nlengths++] = static_cast<std::int8_t>(i);
        if (r.slots[i].is_result()) l.results[l.nresults++] = static_cast<std::int8_t>(i);
        l.in_arrays = l.in_arrays || r.slots[i].kind == Kind::InArray;
        if (r.slots[i].kind == Kind::Text || r.slots[i].kind == Kind::Buffer) {
            l.place[i] = static_cast<std::int16_t>(l.placed);
            l.placed += r.slots[i].kind == Kind::Text ? kShortText + 1 : static_cast<std::size_t>(r.slots[i].width) + 1;
        }
    }
    return l;
}

// A str whose characters all fit one byte stores exactly its Latin-1 bytes.
inline bool one_byte_text(PyObject* o) {
#if PY_VERSION_HEX < 0x030C0000
    if (!PyUnicode_IS_READY(o)) return false;
#endif
    return PyUnicode_KIND(o) == PyUnicode_1BYTE_KIND;
}

}  // namespace detail

template <const auto& Table, std::size_t I> struct Wrapper {
    static constexpr const Routine& R = Table[I];
    static constexpr Signature G = signature_of(R);
    static constexpr detail::Layout L = detail::layout_of(R);
    // Whether the row's short texts and buffers have places of their own in
    // the call's stack (never under a sanitizer).
    static constexpr bool kPlaced = kPlaceTexts && L.placed > 0;

    // Where the interpreter calls in. Nothing on the call path throws (its
    // failures build their messages without the heap); the only unwinding
    // through it is that of a thread the interpreter ends at exit.
    static PyObject* vectorcall(PyObject* self, PyObject* const* args, std::size_t nargsf, PyObject* kwnames) {
        const Prepared& p = *reinterpret_cast<RoutineObject*>(self)->prepared;
        const Py_ssize_t n = PyVectorcall_NARGS(nargsf);
        PyObject* o[kMaxSlots];
        if (!regular(p, args, n, kwnames, o) && !match_arguments(p, args, n, kwnames, o)) return nullptr;
        return run(p, o);
    }

private:
    // The usual calls: a count within the signature, keywords by the names
    // interned when the module loaded, none twice. Anything else is left to
    // match_arguments.
    [[gnu::always_inline]] static bool regular(const Prepared& p, PyObject* const* args, Py_ssize_t n,
                                               PyObject* kwnames, PyObject** o) {
        return place_arguments(args, n, kwnames, o, G.nargs, G.required,
                               [&p](PyObject* name) { return interned_position(p, G.nargs, name); });
    }

    [[gnu::always_inline]] static PyObject* run(const Prepared& p, PyObject* const* o) {
        Frame f;
        alignas(8) char pool[kPlaced ? L.placed : 1];
        // Outputs start at zero, and so do optional inputs left out.
        std::memset(f.val, 0, sizeof(Frame::Value) * R.nslots);
        detail::each<R.nslots>([&](auto i) { f.ptr[i] = &f.val[i]; });
        detail::each<G.nargs>([&](auto k) { f.obj[G.arg_slot[k]] = o[k]; });

        if (!detail::all<R.norder>([&](auto k) { return convert<R.order[k]>(p, f, pool); })) return nullptr;
        if constexpr (L.in_arrays) {
            if (f.stale && !revalidate_arrays(p, f)) return nullptr;
        }

        std::int32_t lengths[L.nlengths > 0 ? L.nlengths : 1];
        detail::each<L.nlengths>([&](auto k) {
            constexpr int s = L.lengths[k];
            lengths[k] = R.slots[s].kind == Kind::Text ? f.textlen[s] : R.slots[s].width;
        });
        // Adapters make no Python calls: nothing can be pending after one.
        R.adapter.call(f.ptr, lengths);
        PyObject* out = results(f);
        f.done();
        return out;
    }

    [[gnu::always_inline]] static PyObject* results(const Frame& f) {
        if constexpr (L.nresults == 0) {
            Py_RETURN_NONE;
        } else if constexpr (L.nresults == 1) {
            return result<L.results[0]>(f);
        } else {
            PyObject* t = PyTuple_New(L.nresults);
            if (!t) return nullptr;
            bool ok = detail::all<L.nresults>([&](auto k) {
                PyObject* v = result<L.results[k]>(f);
                PyTuple_SET_ITEM(t, k, v);
                return v != nullptr;
            });
            if (ok) return t;
            Py_DECREF(t);
            return nullptr;
        }
    }

    // Whether a declared check tests size argument `slot`.
    static constexpr bool checked(int slot) {
        for (int k = 0; k < R.nchecks; ++k)
            if (R.checks[k].size == slot) return true;
        return false;
    }

    template <int S> [[gnu::always_inline]] static bool convert(const Prepared& p, Frame& f, char* pool) {
        constexpr const Slot& s = R.slots[S];
        if constexpr (s.kind == Kind::Int) {
            PyObject* o = f.obj[S];
            if (o && PyLong_CheckExact(o) && int32_of(o, f.val[S].i) == Int32::Ok) return true;
            return convert_int(p, f, S);
        } else if constexpr (s.kind == Kind::Real || s.kind == Kind::Double) {
            PyObject* o = f.obj[S];
            double d;
            if (o && PyFloat_CheckExact(o)) {
                d = PyFloat_AS_DOUBLE(o);
            } else if (o && PyLong_CheckExact(o)) {
                d = PyLong_AsDouble(o);
                if (d == -1.0 && PyErr_Occurred()) {
                    PyErr_Clear();  // the full rules report it
                    return convert_real(p, f, S);
                }
            } else {
                return convert_real(p, f, S);
            }
            if constexpr (s.kind == Kind::Real) f.val[S].f = narrow(d);
            else f.val[S].d = d;
            return true;
        } else if constexpr (s.kind == Kind::Text) {
            PyObject* o = f.obj[S];
            char* place = kPlaced ? pool + L.place[S] : nullptr;
            if (o && PyUnicode_CheckExact(o) && detail::one_byte_text(o))
                return store_text(p, f, S, static_cast<const char*>(PyUnicode_DATA(o)), PyUnicode_GET_LENGTH(o),
                                  place);
            if (o && PyBytes_CheckExact(o))
                return store_text(p, f, S, PyBytes_AS_STRING(o), PyBytes_GET_SIZE(o), place);
            return convert_text(p, f, S);
        } else if constexpr (s.kind == Kind::Buffer) {
            char* b = kPlaced ? pool + L.place[S] : f.take(static_cast<std::size_t>(s.width) + 1, S);
            if (!b) {
                PyErr_NoMemory();
                return text_failed(p, S);
            }
            std::memset(b, ' ', static_cast<std::size_t>(s.width));
            b[s.width] = '\0';
            f.ptr[S] = b;
            return true;
        } else if constexpr (s.kind == Kind::Out) {
            return true;
        } else if constexpr (s.kind == Kind::Size) {
            PyObject* o = f.obj[S];
            if (o && PyLong_CheckExact(o) && int32_of(o, f.val[S].i) == Int32::Ok)
                return !checked(S) || run_checks(p, f, S);
            return convert_size(p, f, S);
        } else if constexpr (s.kind == Kind::Truth) {
            return convert_truth(p, f, S);
        } else if constexpr (s.kind == Kind::InArray) {
            return convert_in_array(p, f, S);
        } else {
            static_assert(s.kind == Kind::OutArray, "every kind of slot has its conversion");
            return create_out_array(p, f, S);
        }
    }

    template <int S> static PyObject* result(const Frame& f) {
        constexpr const Slot& s = R.slots[S];
        if constexpr (s.kind == Kind::Out) {
            static_assert(s.elem == Elem::I32 || s.elem == Elem::I8 || s.elem == Elem::F32 || s.elem == Elem::F64,
                          "an output scalar is int8, int32, float32 or float64");
            if constexpr (s.elem == Elem::I32) return PyLong_FromLong(f.val[S].i);
            else if constexpr (s.elem == Elem::I8) return PyLong_FromLong(f.val[S].b);
            else if constexpr (s.elem == Elem::F32) return PyFloat_FromDouble(static_cast<double>(f.val[S].f));
            else return PyFloat_FromDouble(f.val[S].d);
        } else if constexpr (s.kind == Kind::Buffer) {
            const char* b = static_cast<const char*>(f.ptr[S]);
            return PyUnicode_DecodeLatin1(b, static_cast<Py_ssize_t>(strnlen(b, static_cast<std::size_t>(s.width))),
                                          nullptr);
        } else {
            static_assert(s.kind == Kind::OutArray, "a result is an output scalar, buffer or array");
            PyObject* a = f.arr[S];
            Py_INCREF(a);  // the frame gives its own reference back
            return a;
        }
    }
};

// The call paths of a table, by row: what each routine object calls.
template <const auto& Table, std::size_t... I>
constexpr std::array<vectorcallfunc, sizeof...(I)> entries_of(std::index_sequence<I...>) {
    return {{&Wrapper<Table, I>::vectorcall...}};
}
template <const auto& Table>
inline constexpr auto kEntries = entries_of<Table>(std::make_index_sequence<std::size(Table)>{});

// A module's rows and their call paths, taken from one table.
template <const auto& Table>
ModuleSpec module_spec(PyModuleDef* def, const ModuleVar* vars = nullptr, std::size_t nvars = 0) {
    return {def, std::data(Table), std::size(Table), kEntries<Table>.data(), vars, nvars};
}

}  // namespace pywrap

#endif
