// The out-of-line half of the one wrapper: argument matching that the fast
// path leaves over, the full conversion rules, arrays, and the messages.
#include "call.hpp"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <new>
#include <utility>

namespace pywrap {

namespace {

// ---------------------------------------------------------------- messages
// Messages are only built on failure paths.

const char* ordinal_suffix(int n) {
    switch (n) {
    case 1: return "st";
    case 2: return "nd";
    case 3: return "rd";
    default: return "th";
    }
}

// "1st argument" / "2nd keyword"
std::string position(const Prepared& p, int slot) {
    const Slot& s = p.row->slots[slot];
    int n = p.sig.ordinal[slot];
    return std::to_string(n) + ordinal_suffix(n) + (s.optional ? " keyword" : " argument");
}

std::string number_message(const Prepared& p, int slot, const char* what) {
    return std::string(p.ctx->module) + "." + p.row->name + "() " + position(p, slot) + " (" +
           p.row->slots[slot].name + ") can't be converted to " + what;
}

std::string text_message(const Prepared& p, int slot) {
    const Slot& s = p.row->slots[slot];
    std::string where = s.is_input() ? position(p, slot) : std::string("hidden");
    return "string_from_pyobj failed in converting " + where + " `" + s.name + "' of " + p.ctx->module + "." +
           p.row->name + " to C string";
}

std::string array_message(const Prepared& p, int slot) {
    const Slot& s = p.row->slots[slot];
    std::string where = s.is_input() ? position(p, slot) : std::string("hidden");
    return "failed in converting " + where + " `" + s.name + "' of " + p.ctx->module + "." + p.row->name +
           " to C/Fortran array";
}

// Sets `message` as the failure of a conversion. The exception type that the
// failed conversion left pending is kept when it can be built from a message
// alone (TypeError, ValueError, OverflowError...); types that cannot (the
// Unicode errors) and conversions that left nothing pending give the module
// exception.
[[gnu::cold]] [[gnu::noinline]] void fail_with(const Prepared& p, const std::string& message) {
    PyObject* type = nullptr;
    PyObject* value = nullptr;
    PyObject* tb = nullptr;
    PyErr_Fetch(&type, &value, &tb);
    Py_XDECREF(value);
    Py_XDECREF(tb);
    PyRef pending(type);
    PyRef text(PyUnicode_DecodeLatin1(message.data(), static_cast<Py_ssize_t>(message.size()), nullptr));
    if (!text) return;
    if (pending && PyExceptionClass_Check(pending.get())) {
        PyRef exc(PyObject_CallOneArg(pending.get(), text.get()));
        if (exc && PyExceptionInstance_Check(exc.get())) {
            PyErr_SetObject(pending.get(), exc.get());
            return;
        }
        PyErr_Clear();
    }
    PyErr_SetObject(p.ctx->error, text.get());
}

// -------------------------------------------------------------- conversions

bool is_text_like(PyObject* o) { return PyBytes_Check(o) || PyUnicode_Check(o) || PyByteArray_Check(o); }

// When Python's own conversion fails: a complex number gives its real part
// and a sequence (not a text) its first item, converted by the same rule.
// A sequence that holds itself would recurse forever; the recursion guard
// turns that into RecursionError.
template <typename T, bool (*Convert)(PyObject*, T&)>
bool convert_fallback(PyObject* o, T& v) {
    PyRef item;
    if (PyComplex_Check(o)) {
        PyErr_Clear();
        item.reset(PyObject_GetAttrString(o, "real"));
    } else if (!is_text_like(o) && PySequence_Check(o)) {
        PyErr_Clear();
        item.reset(PySequence_GetItem(o, 0));
    }
    if (!item) return false;
    if (Py_EnterRecursiveCall(" while converting an argument")) return false;
    bool ok = Convert(item.get(), v);
    Py_LeaveRecursiveCall();
    return ok;
}

bool long_to_int32(PyObject* o, std::int32_t& v) {
    int overflow = 0;
    long long x = PyLong_AsLongLongAndOverflow(o, &overflow);
    if (x == -1 && PyErr_Occurred()) return false;
    if (overflow != 0 || x < std::numeric_limits<std::int32_t>::min() ||
        x > std::numeric_limits<std::int32_t>::max()) {
        // Refused rather than wrapped: a wrapped index or count would reach
        // the engine as a different, valid-looking number.
        PyErr_SetString(PyExc_OverflowError, "value out of the signed 32-bit range");
        return false;
    }
    v = static_cast<std::int32_t>(x);
    return true;
}

bool int_from(PyObject* o, std::int32_t& v) {
    if (PyLong_Check(o)) return long_to_int32(o, v);
    PyRef n(PyNumber_Long(o));
    if (n) return long_to_int32(n.get(), v);
    return convert_fallback<std::int32_t, int_from>(o, v);
}

bool double_from(PyObject* o, double& v) {
    if (PyFloat_Check(o)) {
        v = PyFloat_AS_DOUBLE(o);
        return true;
    }
    PyRef f(PyNumber_Float(o));
    if (f) {
        v = PyFloat_AsDouble(f.get());
        return !(v == -1.0 && PyErr_Occurred());
    }
    return convert_fallback<double, double_from>(o, v);
}

// The bytes of a character argument: bytes as they are, str as Latin-1,
// numpy arrays as their data, anything else as its str(). `hold` keeps a
// temporary alive while the bytes are copied.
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
        if (!PyArray_ISCONTIGUOUS(a)) {
            PyErr_SetString(PyExc_ValueError, "array must be contiguous");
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

int type_number(Elem e) {
    switch (e) {
    case Elem::I32: return kIntType;
    case Elem::F32: return NPY_FLOAT32;
    case Elem::F64: return NPY_FLOAT64;
    case Elem::I8: return NPY_INT8;
    default: return NPY_NOTYPE;
    }
}

bool absent(PyObject* o) { return o == nullptr || o == Py_None; }

// `want` is the declared extent, or < 0 when the extent is free.
[[gnu::cold]] void dimension_diagnostic(const Prepared& p, int slot, npy_intp want, PyArrayObject* a) {
    std::string shape;
    for (int k = 0; k < PyArray_NDIM(a); ++k) shape += (k ? "," : "") + std::to_string(PyArray_DIM(a, k));
    if (want >= 0)
        std::fprintf(stderr, "%s.%s: `%s' must be a rank-1 array of %ld element(s) but has shape (%s)\n",
                     p.ctx->module, p.row->name, p.row->slots[slot].name, static_cast<long>(want == 0 ? 1 : want),
                     shape.c_str());
    else
        std::fprintf(stderr, "%s.%s: `%s' must be a rank-1 array but has shape (%s)\n", p.ctx->module,
                     p.row->name, p.row->slots[slot].name, shape.c_str());
}

// The dimension rule: axes of extent 1 do not count, at most one axis may be
// longer than 1, and with a declared extent d the element count must be d
// (a declared 0 counting as 1). `want` < 0 leaves the extent free.
bool meets_dimension_rule(const Prepared& p, int i, npy_intp want, PyArrayObject* arr) {
    int longer = 0;
    for (int k = 0; k < PyArray_NDIM(arr); ++k) longer += PyArray_DIM(arr, k) > 1 ? 1 : 0;
    npy_intp count = PyArray_SIZE(arr);
    if (longer <= 1 && (want < 0 || count == (want == 0 ? 1 : want))) return true;
    dimension_diagnostic(p, i, want, arr);
    fail_with(p, array_message(p, i));
    return false;
}

// Integer elements must not wrap: a wrapped index would reach the engine as
// another, valid-looking element.
bool integer_elem(Elem e) { return e == Elem::I32 || e == Elem::I8; }

bool all_within(const std::int64_t* v, npy_intp n, std::int64_t lo, std::int64_t hi) {
    for (npy_intp k = 0; k < n; ++k)
        if (v[k] < lo || v[k] > hi) return false;
    return true;
}

// Truncation toward zero keeps a float within [lo, hi] exactly when it lies
// strictly between lo - 1 and hi + 1; NaN lies nowhere.
bool all_within(const double* v, npy_intp n, std::int64_t lo, std::int64_t hi) {
    double below = static_cast<double>(lo - 1), above = static_cast<double>(hi + 1);
    for (npy_intp k = 0; k < n; ++k)
        if (!(v[k] > below && v[k] < above)) return false;
    return true;
}

// For an integer array whose source numpy cannot cast safely: takes the
// source in its own type, checks that every value fits element type `type`
// (a float once truncated), and gives the array numpy's cast should start
// from. Null when the values do not fit (OverflowError with the array's
// message) or numpy refuses the source (its exception stands).
PyObject* range_checked_source(const Prepared& p, const Frame& f, int i, int type) {
    PyObject* o = f.obj[i];
    PyRef natural;
    if (PyArray_Check(o)) {
        Py_INCREF(o);
        natural.reset(o);
    } else {
        natural.reset(PyArray_FromAny(o, nullptr, 0, 0, 0, nullptr));
        if (!natural) {
            if (!PyErr_Occurred()) fail_with(p, array_message(p, i));
            return nullptr;
        }
    }
    auto* a = reinterpret_cast<PyArrayObject*>(natural.get());
    PyRef target(reinterpret_cast<PyObject*>(PyArray_DescrFromType(type)));
    if (PyArray_CanCastTypeTo(PyArray_DESCR(a), reinterpret_cast<PyArray_Descr*>(target.get()), NPY_SAFE_CASTING))
        return natural.release();
    // Numbers are checked in a type that holds every value of theirs without
    // changing which side of a bound it lies (complex ones by their real
    // part, which is what numpy's cast keeps); other sources (objects, texts,
    // dates) through numpy's own integer conversion, whose result is then
    // what gets cast, so a value cannot change between check and use.
    char kind = PyArray_DESCR(a)->kind;
    bool number = kind == 'i' || kind == 'u' || kind == 'f' || kind == 'c';
    bool exact = kind != 'u' && kind != 'f' && kind != 'c';
    PyRef view;
    if (kind == 'c') {
        view.reset(PyObject_GetAttrString(natural.get(), "real"));
        if (!view) return nullptr;
    } else {
        Py_INCREF(natural.get());
        view.reset(natural.get());
    }
    PyRef wide(PyArray_FromAny(view.get(), PyArray_DescrFromType(exact ? NPY_INT64 : NPY_FLOAT64), 0, 0,
                               NPY_ARRAY_CARRAY_RO | NPY_ARRAY_FORCECAST, nullptr));
    if (!wide) {
        if (!PyErr_Occurred() || PyErr_ExceptionMatches(PyExc_OverflowError)) fail_with(p, array_message(p, i));
        return nullptr;
    }
    auto* w = reinterpret_cast<PyArrayObject*>(wide.get());
    std::int64_t lo = type == NPY_INT8 ? INT8_MIN : INT32_MIN;
    std::int64_t hi = type == NPY_INT8 ? INT8_MAX : INT32_MAX;
    bool fits = exact ? all_within(static_cast<const std::int64_t*>(PyArray_DATA(w)), PyArray_SIZE(w), lo, hi)
                      : all_within(static_cast<const double*>(PyArray_DATA(w)), PyArray_SIZE(w), lo, hi);
    if (!fits) {
        PyErr_SetString(PyExc_OverflowError, "array value out of the range of its element type");
        fail_with(p, array_message(p, i));
        return nullptr;
    }
    return number ? natural.release() : wide.release();
}

// What the adapter can read as it is: contiguous, aligned, in native byte
// order, of element type `type` or one numpy holds equivalent to it (C long
// where long is as wide as int, for instance). Conversion and re-check both
// ask this.
bool usable_array(PyArrayObject* a, int type) {
    return PyArray_ISCARRAY_RO(a) && PyArray_ISNOTSWAPPED(a) &&
           (PyArray_TYPE(a) == type || PyArray_EquivTypenums(PyArray_TYPE(a), type));
}

// A plain ndarray that is already usable is what numpy's conversion would
// hand back itself: it is taken as it is, without asking numpy.
bool ready_array(PyObject* o, int type) {
    return PyArray_CheckExact(o) && usable_array(reinterpret_cast<PyArrayObject*>(o), type);
}

// The frame owns `a` from here; then the dimension rule.
bool taken_array(const Prepared& p, Frame& f, int i, npy_intp want, PyObject* a) {
    f.hold(i, a);
    auto* arr = reinterpret_cast<PyArrayObject*>(a);
    if (!meets_dimension_rule(p, i, want, arr)) return false;
    f.ptr[i] = PyArray_DATA(arr);
    return true;
}

// Input array under the dimension rule. An integer array whose source could
// hold values its element type cannot is refused rather than wrapped; a
// source of a type that casts safely (the usual int32 array) is not looked
// at again.
bool convert_in_array(const Prepared& p, Frame& f, int i, npy_intp want) {
    const Slot& s = p.row->slots[i];
    int type = type_number(s.elem);
    PyObject* source = f.obj[i];
    if (ready_array(source, type)) {
        Py_INCREF(source);
        return taken_array(p, f, i, want, source);
    }
    f.stale = true;
    PyRef checked;
    if (integer_elem(s.elem)) {
        bool safe = false;
        if (PyArray_Check(source)) {
            PyRef target(reinterpret_cast<PyObject*>(PyArray_DescrFromType(type)));
            safe = PyArray_CanCastTypeTo(PyArray_DESCR(reinterpret_cast<PyArrayObject*>(source)),
                                         reinterpret_cast<PyArray_Descr*>(target.get()), NPY_SAFE_CASTING);
        }
        if (!safe) {
            checked.reset(range_checked_source(p, f, i, type));
            if (!checked) return false;
            source = checked.get();
        }
    }
    PyObject* a = PyArray_FromAny(source, PyArray_DescrFromType(type), 0, 0,
                                  NPY_ARRAY_IN_ARRAY | NPY_ARRAY_FORCECAST, nullptr);
    if (!a) {
        if (!PyErr_Occurred()) fail_with(p, array_message(p, i));
        return false;
    }
    return taken_array(p, f, i, want, a);
}

[[gnu::cold]] void undefined_dimensions(const npy_intp* dims, int rank) {
    std::string m = "failed to create intent(cache|hide)|optional array-- must have defined dimensions but got (";
    for (int k = 0; k < rank; ++k) m += std::to_string(static_cast<long long>(dims[k])) + ",";
    m += ")";
    PyErr_SetString(PyExc_ValueError, m.c_str());
}

npy_intp extent_of(const Frame& f, const Extent& e) {
    return e.slot >= 0 ? static_cast<npy_intp>(f.val[e.slot].i) : static_cast<npy_intp>(e.fixed);
}

// An input array's declared extent; < 0 when it is free (the array that a
// defaulted size measures).
npy_intp declared_extent(const Prepared& p, const Frame& f, int i) {
    const Extent& e = p.row->slots[i].dim[0];
    bool free_extent = e.slot >= 0 && p.row->slots[e.slot].measures == i;
    return free_extent ? -1 : extent_of(f, e);
}

bool create_out_array(const Prepared& p, Frame& f, int i) {
    const Slot& s = p.row->slots[i];
    npy_intp dims[2] = {extent_of(f, s.dim[0]), s.rank > 1 ? extent_of(f, s.dim[1]) : 1};
    for (int k = 0; k < s.rank; ++k)
        if (dims[k] <= 0) {
            undefined_dimensions(dims, s.rank);
            return false;
        }
    // column-major: the first extent varies fastest, as the engine fills it
    PyArray_Descr* descr = PyArray_DescrFromType(s.elem == Elem::Char ? NPY_STRING : type_number(s.elem));
    if (descr && s.elem == Elem::Char) {
        PyArray_DESCR_REPLACE(descr);
        if (descr) descr->elsize = s.width;
    }
    // numpy lets go of the interpreter lock while it allocates a large
    // array, and another thread may then change an input array taken before.
    f.stale = true;
    PyObject* a = descr ? PyArray_Zeros(s.rank, dims, descr, 1) : nullptr;
    if (!a) {
        if (!PyErr_Occurred()) fail_with(p, array_message(p, i));
        return false;
    }
    f.hold(i, a);
    f.ptr[i] = PyArray_DATA(reinterpret_cast<PyArrayObject*>(a));
    return true;
}

[[gnu::cold]] void check_failed(const Prepared& p, const Check& c, std::int32_t value) {
    std::string m = std::string(c.text) + ": " + p.row->name + ":" + p.row->slots[c.size].name + "=" +
                    std::to_string(value);
    PyErr_SetString(p.ctx->error, m.c_str());
}

// The declared checks on size argument `slot` (every one when `slot` < 0).
bool run_checks(const Prepared& p, const Frame& f, int slot) {
    for (int k = 0; k < p.row->nchecks; ++k) {
        const Check& c = p.row->checks[k];
        if (slot >= 0 && c.size != slot) continue;
        std::int32_t v = f.val[c.size].i;
        npy_intp len = PyArray_SIZE(reinterpret_cast<PyArrayObject*>(f.arr[c.array]));
        bool ok = c.rule == CheckRule::LenAtLeast ? len >= v : (v >= 1 && v <= len);
        if (!ok) {
            check_failed(p, c, v);
            return false;
        }
    }
    return true;
}

// The parser's format and keyword list stay the source of its messages:
// this is where a call the fast matching does not take ends up.
[[gnu::cold]] [[gnu::noinline]] bool parse(const Prepared& p, PyObject* const* args, Py_ssize_t n,
                                           PyObject* kwnames, PyObject** o) {
    PyRef tuple(PyTuple_New(n));
    if (!tuple) return false;
    for (Py_ssize_t k = 0; k < n; ++k) {
        Py_INCREF(args[k]);
        PyTuple_SET_ITEM(tuple.get(), k, args[k]);
    }
    PyRef dict;
    if (kwnames) {
        dict.reset(PyDict_New());
        if (!dict) return false;
        for (Py_ssize_t k = 0; k < PyTuple_GET_SIZE(kwnames); ++k)
            if (PyDict_SetItem(dict.get(), PyTuple_GET_ITEM(kwnames, k), args[n + k]) < 0) return false;
    }
    for (std::size_t k = 0; k < kMaxSlots; ++k) o[k] = nullptr;
    // The objects the parser hands back are the caller's own, which outlive
    // the call; the tuple and dictionary may go.
    static_assert(kMaxSlots == 12, "the parser call below passes one address per slot");
    return PyArg_ParseTupleAndKeywords(tuple.get(), dict.get(), p.format.c_str(), const_cast<char**>(p.keywords.data()),
                                       &o[0], &o[1], &o[2], &o[3], &o[4], &o[5], &o[6], &o[7], &o[8], &o[9], &o[10],
                                       &o[11]) != 0;
}

// The argument position a keyword names, or -1.
int keyword_position(const Prepared& p, PyObject* name) {
    for (int k = 0; k < p.sig.nargs; ++k)
        if (p.names[k] == name) return k;
    // Names built at run time (`f(**d)` with a computed key) are equal but
    // not the same object. Only an exact str is compared by value here: a
    // subclass may define its own equality and hash, which only the
    // interpreter's parser applies as it should.
    if (!PyUnicode_CheckExact(name)) return -1;
    for (int k = 0; k < p.sig.nargs; ++k)
        if (PyUnicode_Compare(name, p.names[k]) == 0) return k;
    return -1;
}

bool absent_optional(const Prepared& p, const Frame& f, int i) {
    return absent(f.obj[i]) && p.row->slots[i].optional;
}

}  // namespace

bool match_arguments(const Prepared& p, PyObject* const* args, Py_ssize_t n, PyObject* kwnames,
                     PyObject** o) noexcept {
    const int nargs = p.sig.nargs;
    if (n > nargs) return parse(p, args, n, kwnames, o);
    for (int k = 0; k < nargs; ++k) o[k] = k < n ? args[k] : nullptr;
    if (kwnames) {
        for (Py_ssize_t j = 0; j < PyTuple_GET_SIZE(kwnames); ++j) {
            int k = keyword_position(p, PyTuple_GET_ITEM(kwnames, j));
            if (k < 0 || o[k]) return parse(p, args, n, kwnames, o);  // unknown, or given twice
            o[k] = args[n + j];
        }
    }
    for (int k = 0; k < p.sig.required; ++k)
        if (!o[k]) return parse(p, args, n, kwnames, o);
    return true;
}

// Other Python code can run after an input array was taken, and the array
// may be the caller's own: a conversion runs the caller's hooks (__index__,
// __float__, __str__...), and numpy lets go of the interpreter lock while it
// allocates or casts a large array, so another thread may run. Either can
// resize, reshape or retype the array in place, freeing the data that the
// frame points at. So every input array's data pointer is taken afresh right
// before the engine is called, and the rules it passed at conversion are
// applied again, with the same messages. (The call path skips this when no
// conversion could have let other code run: `Frame::stale`.)
bool revalidate_arrays(const Prepared& p, Frame& f) {
    const Routine& r = *p.row;
    bool any = false;
    for (int i = 0; i < r.nslots; ++i) {
        if (r.slots[i].kind != Kind::InArray) continue;
        any = true;
        auto* arr = reinterpret_cast<PyArrayObject*>(f.arr[i]);
        if (!usable_array(arr, type_number(r.slots[i].elem))) {
            fail_with(p, array_message(p, i));
            return false;
        }
        if (!meets_dimension_rule(p, i, declared_extent(p, f, i), arr)) return false;
        f.ptr[i] = PyArray_DATA(arr);
    }
    return !any || run_checks(p, f, -1);
}

bool store_long_text(const Prepared& p, Frame& f, int i, const char* data, Py_ssize_t n) {
    if (n > std::numeric_limits<std::int32_t>::max() - 1) {
        PyErr_SetString(PyExc_OverflowError, "text longer than the engine can take");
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
    fail_with(p, text_message(p, slot));
    return false;
}

bool convert_int(const Prepared& p, Frame& f, int i) {
    if (absent_optional(p, f, i)) return true;
    f.stale = true;
    PyObject* o = f.obj[i];
    if (!int_from(o ? o : Py_None, f.val[i].i)) {
        fail_with(p, number_message(p, i, "int"));
        return false;
    }
    return true;
}

bool convert_real(const Prepared& p, Frame& f, int i) {
    if (absent_optional(p, f, i)) return true;
    f.stale = true;
    PyObject* o = f.obj[i];
    bool single = p.row->slots[i].kind == Kind::Real;
    double d = 0.0;
    if (!double_from(o ? o : Py_None, d)) {
        fail_with(p, number_message(p, i, single ? "float" : "double"));
        return false;
    }
    if (single) f.val[i].f = narrow(d);
    else f.val[i].d = d;
    return true;
}

bool convert_text(const Prepared& p, Frame& f, int i) {
    const char* data = "";
    Py_ssize_t n = 0;
    PyRef hold;
    f.stale = f.stale || !absent(f.obj[i]);
    if (!absent(f.obj[i]) && !text_bytes(f.obj[i], data, n, hold)) return text_failed(p, i);
    return store_text(p, f, i, data, n);
}

bool convert_slot(const Prepared& p, Frame& f, int i) {
    const Slot& s = p.row->slots[i];
    PyObject* o = f.obj[i];
    switch (s.kind) {
    case Kind::Size:
        if (absent(o) && s.optional) {
            if (s.measures >= 0) {
                npy_intp n = PyArray_SIZE(reinterpret_cast<PyArrayObject*>(f.arr[s.measures]));
                if (n > std::numeric_limits<std::int32_t>::max()) {
                    PyErr_SetString(PyExc_OverflowError, "array longer than a 32-bit size can count");
                    fail_with(p, number_message(p, i, "int"));
                    return false;
                }
                f.val[i].i = static_cast<std::int32_t>(n);
            }
        } else {
            f.stale = f.stale || !(o && PyLong_CheckExact(o));
            if (!int_from(o ? o : Py_None, f.val[i].i)) {
                fail_with(p, number_message(p, i, "int"));
                return false;
            }
        }
        return run_checks(p, f, i);
    case Kind::Truth: {
        if (absent(o)) return true;
        f.stale = true;
        int t = PyObject_IsTrue(o);
        if (t < 0) return false;  // the truth test's own exception ends the call
        f.val[i].i = t;
        return true;
    }
    case Kind::InArray:
        return convert_in_array(p, f, i, declared_extent(p, f, i));
    case Kind::OutArray:
        return create_out_array(p, f, i);
    default:
        break;
    }
    PyErr_SetString(PyExc_SystemError, "routine row has an argument of no known kind");
    return false;
}

char* Frame::take_heap(std::size_t n, int slot) {
    char* p = new (std::nothrow) char[n];
    if (p) {
        heap[slot] = p;
        texts = static_cast<std::uint16_t>(texts | 1u << slot);
    }
    return p;
}

// A plain walk over the bits: every toolchain the modules build with (MSVC
// too) compiles it, and it runs only when the call holds something.
void Frame::release() {
    for (unsigned m = arrays, i = 0; m; m >>= 1, ++i)
        if (m & 1u) Py_DECREF(arr[i]);
    for (unsigned m = texts, i = 0; m; m >>= 1, ++i)
        if (m & 1u) delete[] heap[i];
}

bool Prepared::prepare(const Routine& r, const Context& c) {
    row = &r;
    ctx = &c;
    sig = signature_of(r);
    for (int k = 0; k < sig.nargs; ++k) {
        const char* name = r.slots[sig.arg_slot[k]].name;
        keywords[k] = const_cast<char*>(name);
        names[k] = PyUnicode_InternFromString(name);  // kept as long as the module: for good
        if (!names[k]) return false;
    }
    keywords[sig.nargs] = nullptr;
    int optional = sig.nargs - sig.required;
    format.assign(sig.required, 'O');
    if (optional) format += "|" + std::string(static_cast<std::size_t>(optional), 'O');
    format += std::string(":") + c.module + "." + r.name;
    doc = routine_doc(r);
    return true;
}

}  // namespace pywrap
