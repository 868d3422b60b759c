// The full conversion rules of the scalar and text kinds, and of sizes and
// truth values: what the call path comes to for anything but the exact
// built-in types, and what gives the messages.
#include <cstring>
#include <limits>
#include <type_traits>
#include <utility>

#include "call.hpp"
#include "texts.hpp"

namespace pywrap {

namespace {

// Whether `o` is text to the rule converting to T, which the sequence
// fallback leaves alone: str, bytes, bytearray, and any other object that
// exposes its bytes (memoryview, array.array, mmap...) and is no number to
// that rule (it has none of the slots that int() or float() ask before they
// read an object's bytes as text; a numpy array or scalar has them). Such an
// object's first item is a byte or a piece of its bytes, never the number it
// spells, so it is refused as bytes are.
template <typename T> bool is_text_like(PyObject* o) {
    if (PyBytes_Check(o) || PyUnicode_Check(o) || PyByteArray_Check(o)) return true;
    PyNumberMethods* n = Py_TYPE(o)->tp_as_number;
    bool number = n && (n->nb_index || (std::is_same_v<T, double> ? n->nb_float : n->nb_int));
    return !number && PyObject_CheckBuffer(o);
}

bool absent(PyObject* o) { return o == nullptr || o == Py_None; }

bool absent_optional(const Prepared& p, const Frame& f, int i) {
    return absent(f.obj[i]) && p.row->slots[i].optional;
}

// Whether Python's own conversion failed on the value itself, so that the
// fallbacks may try it another way. What is no Exception (SystemExit,
// KeyboardInterrupt: a script's control flow), MemoryError and
// RecursionError say nothing of the value: they end the conversion as they
// stand.
bool failed_on_value() {
    PyObject* e = PyErr_Occurred();
    return e && PyErr_GivenExceptionMatches(e, PyExc_Exception) && !PyErr_GivenExceptionMatches(e, PyExc_MemoryError) &&
           !PyErr_GivenExceptionMatches(e, PyExc_RecursionError);
}

// An array of one item and one or more dimensions, which float() and int()
// are not asked to convert: numpy 1.25 deprecates that (a DeprecationWarning,
// to become an error, after which the sequence rule would take its first
// row). The fallback below takes its item, which is what they convert: the
// same value on every numpy, and no warning.
bool one_item_array(PyObject* o) {
    auto* a = reinterpret_cast<PyArrayObject*>(o);
    return PyArray_Check(o) && PyArray_NDIM(a) > 0 && PyArray_SIZE(a) == 1;
}

// When Python's own conversion fails: a complex number gives its real part
// and a sequence (not a text) its first item, converted by the same rule;
// a one-item array, which it is not asked about, gives its item.
// A sequence that holds itself would go on for ever: the nesting is bounded
// by the interpreter's recursion limit, as it was before Python 3.12 counted
// C calls apart, so that it ends in RecursionError after as many levels
// (and as quickly) on every version; each level also passes the call path's
// guard (guarded_level), which watches the thread's C stack.
template <typename T, bool (*Convert)(PyObject*, T&, int)>
bool convert_fallback(PyObject* o, T& v, int depth) {
    PyRef item;
    if (one_item_array(o)) {
        auto* a = reinterpret_cast<PyArrayObject*>(o);
        item.reset(PyArray_GETITEM(a, PyArray_BYTES(a)));
    } else if (!failed_on_value()) {
        return false;
    } else if (PyComplex_Check(o)) {
        PyErr_Clear();
        item.reset(PyObject_GetAttrString(o, "real"));
    } else if (!is_text_like<T>(o) && PySequence_Check(o)) {
        PyErr_Clear();
        item.reset(PySequence_GetItem(o, 0));
    }
    if (!item) return false;
    if (depth >= Py_GetRecursionLimit()) {
        texts::set_recursion_exceeded(texts::kWhileConverting);
        return false;
    }
    return guarded_level(texts::kWhileConverting, [&] { return Convert(item.get(), v, depth + 1); });
}

// The int32 rule with its reason pending when the value is outside.
bool long_to_int32(PyObject* o, std::int32_t& v) {
    switch (int32_of(o, v)) {
    case Int32::Ok: return true;
    case Int32::Outside: PyErr_SetString(PyExc_OverflowError, texts::kOutsideInt32); return false;
    default: return false;
    }
}

bool int_from(PyObject* o, std::int32_t& v, int depth = 0) {
    if (PyLong_Check(o)) return long_to_int32(o, v);
    if (one_item_array(o)) return convert_fallback<std::int32_t, int_from>(o, v, depth);
    PyRef n(PyNumber_Long(o));
    if (n) return long_to_int32(n.get(), v);
    return convert_fallback<std::int32_t, int_from>(o, v, depth);
}

bool double_from(PyObject* o, double& v, int depth = 0) {
    if (PyFloat_Check(o)) {
        v = PyFloat_AS_DOUBLE(o);
        return true;
    }
    if (one_item_array(o)) return convert_fallback<double, double_from>(o, v, depth);
    PyRef f(PyNumber_Float(o));
    if (f) {
        v = PyFloat_AsDouble(f.get());
        return !(v == -1.0 && PyErr_Occurred());
    }
    return convert_fallback<double, double_from>(o, v, depth);
}

// The bytes of a character argument: bytes as they are, str as Latin-1,
// numpy arrays as their data (but arrays of references), anything else as
// its str(). `hold` keeps a temporary alive while the bytes are copied.
bool text_bytes(PyObject* o, const char*& data, Py_ssize_t& n, PyRef& hold) {
    if (o == Py_None) {
        data = "";
        n = 0;
        return true;
    }
    if (PyBytes_Check(o)) {
        data = PyBytes_AS_STRING(o);
        n = PyBytes_GET_SIZE(o);
        return true;
    }
    if (PyByteArray_Check(o)) {
        data = PyByteArray_AS_STRING(o);
        n = PyByteArray_GET_SIZE(o);
        return true;
    }
    if (PyArray_Check(o)) {
        auto* a = reinterpret_cast<PyArrayObject*>(o);
        // The bytes of items that are references (objects; numpy 2's
        // variable-width strings, which point into the array's own arena)
        // are addresses, another text every run.
        PyArray_Descr* d = PyArray_DESCR(a);
        if (PyDataType_FLAGCHK(d, NPY_ITEM_REFCOUNT) || PyDataType_FLAGCHK(d, NPY_ITEM_IS_POINTER)) {
            PyErr_SetString(PyExc_TypeError, texts::kArrayOfReferences);
            return false;
        }
        if (!PyArray_ISCONTIGUOUS(a)) {
            PyErr_SetString(PyExc_ValueError, texts::kArrayNotContiguous);
            return false;
        }
        // Exactly the array's own bytes: nothing past its end is read.
        data = static_cast<const char*>(PyArray_DATA(a));
        n = PyArray_NBYTES(a);
        return true;
    }
    if (!PyUnicode_Check(o)) {
        hold.reset(PyObject_Str(o));
        if (!hold) return false;
        o = hold.get();
    }
    PyRef encoded(PyUnicode_AsLatin1String(o));
    if (!encoded) return false;
    hold = std::move(encoded);
    data = PyBytes_AS_STRING(hold.get());
    n = PyBytes_GET_SIZE(hold.get());
    return true;
}

bool number_failed(const Prepared& p, int slot) {
    fail_with(p, texts::number(p, slot));
    return false;
}

}  // namespace

bool store_long_text(const Prepared& p, Frame& f, int i, const char* data, Py_ssize_t n) {
    if (n > std::numeric_limits<std::int32_t>::max() - 1) {
        PyErr_SetString(PyExc_OverflowError, texts::kTextTooLong);
        return text_failed(p, i);
    }
    auto len = static_cast<std::size_t>(n);
    char* copy = f.take(len + 1, i);
    if (!copy) {
        PyErr_NoMemory();
        return text_failed(p, i);
    }
    const void* nul = std::memchr(data, '\0', len);
    std::size_t keep = nul ? static_cast<std::size_t>(static_cast<const char*>(nul) - data) : len;
    std::memcpy(copy, data, keep);
    std::memset(copy + keep, ' ', len - keep);
    copy[len] = '\0';
    f.ptr[i] = copy;
    f.textlen[i] = static_cast<std::int32_t>(n);
    return true;
}

bool text_failed(const Prepared& p, int slot) {
    fail_with(p, texts::character(p, slot));
    return false;
}

bool convert_int(const Prepared& p, Frame& f, int i) {
    if (absent_optional(p, f, i)) return true;
    PyObject* o = f.obj[i] ? f.obj[i] : Py_None;
    if (!run_caller_code(f, [&] { return int_from(o, f.val[i].i); })) return number_failed(p, i);
    return true;
}

bool convert_real(const Prepared& p, Frame& f, int i) {
    if (absent_optional(p, f, i)) return true;
    PyObject* o = f.obj[i] ? f.obj[i] : Py_None;
    bool single = p.row->slots[i].kind == Kind::Real;
    double d = 0.0;
    if (!run_caller_code(f, [&] { return double_from(o, d); })) return number_failed(p, i);
    if (single) f.val[i].f = narrow(d);
    else f.val[i].d = d;
    return true;
}

bool convert_text(const Prepared& p, Frame& f, int i) {
    const char* data = "";
    Py_ssize_t n = 0;
    PyRef hold;
    if (!absent(f.obj[i])) {
        if (!run_caller_code(f, [&] { return text_bytes(f.obj[i], data, n, hold); })) return text_failed(p, i);
    }
    return store_text(p, f, i, data, n);
}

bool convert_size(const Prepared& p, Frame& f, int i) {
    const Slot& s = p.row->slots[i];
    PyObject* o = f.obj[i];
    if (absent(o) && s.optional) {
        if (s.measures >= 0) {
            npy_intp n = PyArray_SIZE(reinterpret_cast<PyArrayObject*>(f.arr[s.measures]));
            if (n > std::numeric_limits<std::int32_t>::max()) {
                PyErr_SetString(PyExc_OverflowError, texts::kArrayTooLongForSize);
                return number_failed(p, i);
            }
            f.val[i].i = static_cast<std::int32_t>(n);
        }
    } else {
        if (!run_caller_code(f, [&] { return int_from(o ? o : Py_None, f.val[i].i); })) return number_failed(p, i);
    }
    return run_checks(p, f, i);
}

bool convert_truth(const Prepared&, Frame& f, int i) {
    PyObject* o = f.obj[i];
    if (absent(o)) return true;
    int t = -1;
    // the truth test's own exception ends the call
    if (!run_caller_code(f, [&] { return (t = PyObject_IsTrue(o)) >= 0; })) return false;
    f.val[i].i = t;
    return true;
}

}  // namespace pywrap
