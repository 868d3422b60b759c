// Arrays: input arrays under the dimension rule and the range of their
// element type, output arrays made for the call, the declared checks on
// sizes, and the re-check of input arrays before the adapter runs.
#include <cstdint>
#include <string>

#include "call.hpp"
#include "texts.hpp"

namespace pywrap {

namespace {

int type_number(Elem e) {
    switch (e) {
    case Elem::I32: return kIntType;
    case Elem::F32: return NPY_FLOAT32;
    case Elem::F64: return NPY_FLOAT64;
    case Elem::I8: return NPY_INT8;
    default: return NPY_NOTYPE;
    }
}

// The dimension rule: axes of extent 1 do not count, at most one axis may be
// longer than 1, and with a declared extent d the element count must be d
// (a declared 0 counting as 1). `want` < 0 leaves the extent free.
bool meets_dimension_rule(const Prepared& p, int i, npy_intp want, PyArrayObject* arr) {
    int longer = 0;
    for (int k = 0; k < PyArray_NDIM(arr); ++k) longer += PyArray_DIM(arr, k) > 1 ? 1 : 0;
    npy_intp count = PyArray_SIZE(arr);
    if (longer <= 1 && (want < 0 || count == (want == 0 ? 1 : want))) return true;
    texts::print_dimension_mismatch(p, i, want, arr);
    fail_with(p, texts::array(p, i));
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

// For an integer array whose source numpy cannot cast safely: the source's
// values read once into a private array, checked to fit element type `type`
// (a float once truncated), and that array is what gets cast. The caller's
// data is not read again between check and use, so neither another thread
// (numpy lets go of the interpreter lock while it casts a large array) nor
// the source's own methods can slip in a value the check did not see. Null
// when a value does not fit (OverflowError with the array's message) or
// numpy refuses the source (its exception stands).
PyObject* range_checked_copy(const Prepared& p, const Frame& f, int i, int type) {
    PyObject* o = f.obj[i];
    PyRef natural;
    if (PyArray_Check(o)) {
        Py_INCREF(o);
        natural.reset(o);
    } else {
        // an `__array__` may hand back a subclass: taken as a plain view
        natural.reset(PyArray_FromAny(o, nullptr, 0, 0, NPY_ARRAY_ENSUREARRAY, nullptr));
        if (!natural) {
            if (!PyErr_Occurred()) fail_with(p, texts::array(p, i));
            return nullptr;
        }
    }
    auto* a = reinterpret_cast<PyArrayObject*>(natural.get());
    PyRef target(reinterpret_cast<PyObject*>(PyArray_DescrFromType(type)));
    if (PyArray_CanCastTypeTo(PyArray_DESCR(a), reinterpret_cast<PyArray_Descr*>(target.get()), NPY_SAFE_CASTING))
        return natural.release();
    // Numbers are copied into a type that holds every value of theirs
    // without changing which side of a bound it lies, complex ones by their
    // real part, which is what an integer cast keeps (taken through a plain
    // ndarray view: a subclass's own `real` is not asked); other sources
    // (objects, texts, dates) through numpy's own integer conversion.
    char kind = PyArray_DESCR(a)->kind;
    bool exact = kind != 'u' && kind != 'f' && kind != 'c';
    PyRef source(kind == 'c' ? PyArray_View(a, nullptr, &PyArray_Type) : natural.release());
    if (source && kind == 'c') source.reset(PyObject_GetAttrString(source.get(), "real"));
    if (!source) return nullptr;
    PyRef copy(PyArray_FromAny(source.get(), PyArray_DescrFromType(exact ? NPY_INT64 : NPY_FLOAT64), 0, 0,
                               NPY_ARRAY_CARRAY_RO | NPY_ARRAY_FORCECAST | NPY_ARRAY_ENSURECOPY |
                                   NPY_ARRAY_ENSUREARRAY,
                               nullptr));
    if (!copy) {
        if (!PyErr_Occurred() || PyErr_ExceptionMatches(PyExc_OverflowError)) fail_with(p, texts::array(p, i));
        return nullptr;
    }
    auto* c = reinterpret_cast<PyArrayObject*>(copy.get());
    std::int64_t lo = type == NPY_INT8 ? INT8_MIN : INT32_MIN;
    std::int64_t hi = type == NPY_INT8 ? INT8_MAX : INT32_MAX;
    bool fits = exact ? all_within(static_cast<const std::int64_t*>(PyArray_DATA(c)), PyArray_SIZE(c), lo, hi)
                      : all_within(static_cast<const double*>(PyArray_DATA(c)), PyArray_SIZE(c), lo, hi);
    if (!fits) {
        PyErr_SetString(PyExc_OverflowError, texts::kArrayValueOutsideType);
        fail_with(p, texts::array(p, i));
        return nullptr;
    }
    return copy.release();
}

// What the adapter can read as it is: contiguous, aligned, in native byte
// order, of element type `type` or one numpy holds equivalent to it (C long
// where long is as wide as int, for instance). Conversion and re-check both
// ask this.
constexpr int kUsable = NPY_ARRAY_IN_ARRAY;  // C-contiguous and aligned
bool usable_array(PyArrayObject* a, int type) {
    return PyArray_CHKFLAGS(a, kUsable) && PyArray_ISNOTSWAPPED(a) &&
           (PyArray_TYPE(a) == type || PyArray_EquivTypenums(PyArray_TYPE(a), type));
}

// A plain ndarray that is already usable is what numpy's conversion would
// hand back itself: it is taken as it is, without asking numpy.
bool ready_array(PyObject* o, int type) {
    return PyArray_CheckExact(o) && usable_array(reinterpret_cast<PyArrayObject*>(o), type);
}

// Whether view `v` presents exactly what array `b` does: the same items at
// the same place, laid out and typed alike.
bool same_items(PyArrayObject* v, PyArrayObject* b) {
    if (PyArray_DATA(v) != PyArray_DATA(b) || PyArray_NDIM(v) != PyArray_NDIM(b) ||
        !PyArray_EquivTypes(PyArray_DESCR(v), PyArray_DESCR(b)))
        return false;
    for (int k = 0; k < PyArray_NDIM(v); ++k)
        if (PyArray_DIM(v, k) != PyArray_DIM(b, k) || PyArray_STRIDE(v, k) != PyArray_STRIDE(b, k)) return false;
    return true;
}

// What the call holds for array `a` that numpy handed back (the reference
// passes to the result). numpy hands back a subclass instance, the caller's
// or one an `__array__` returned, as a plain ndarray view of it. Such a view
// keeps the data pointer, shape and type that the instance had when it was
// made, and the instance, which other code can still reach, may be resized
// (moving its data and freeing the old block) or retyped in place before
// the engine is called. So the call holds the instance itself whenever the
// view presents exactly its items, and its rules are applied again to the
// instance, as to an exact ndarray.
PyObject* owner_of_view(PyObject* a, int type) {
    auto* v = reinterpret_cast<PyArrayObject*>(a);
    PyObject* base = PyArray_BASE(v);
    if (!base || !PyArray_Check(base)) return a;
    auto* b = reinterpret_cast<PyArrayObject*>(base);
    if (!same_items(v, b) || !usable_array(b, type)) return a;
    Py_INCREF(base);
    Py_DECREF(a);
    return base;
}

// The next link up a chain of bases: an array's base, or the object a
// memoryview exposes (`np.asarray(memoryview(x))` has the memoryview as its
// base, and numpy resizes x without asking whether its buffer is exported).
PyObject* base_of(PyObject* o) {
    if (PyArray_Check(o)) return PyArray_BASE(reinterpret_cast<PyArrayObject*>(o));
    return PyMemoryView_Check(o) ? PyMemoryView_GET_BUFFER(o)->obj : nullptr;
}

// The array whose data view `a` presents, as far as numpy's chain of bases
// (and memoryviews between them) shows it: the first array up the chain that
// owns its data, or else the last array before an object of another kind
// that exposes the memory (bytes, a bytearray, memory of the module's own).
// Null when no array lies above `a`, or when the chain loops (numpy lets a
// script assign an array's `data`, and so close a loop of views): such a
// loop owns no memory at all. A slow pointer going at half speed tells the
// loop within two rounds.
PyArrayObject* data_holder(PyArrayObject* a) {
    PyArrayObject* holder = nullptr;
    PyObject* o = PyArray_BASE(a);
    PyObject* slow = o;
    for (bool advance = false; o; advance = !advance) {
        if (PyArray_Check(o)) {
            holder = reinterpret_cast<PyArrayObject*>(o);
            if (PyArray_CHKFLAGS(holder, NPY_ARRAY_OWNDATA)) return holder;
        }
        o = base_of(o);
        if (advance) slow = base_of(slow);
        if (o && o == slow) return nullptr;
    }
    return holder;
}

// Where holder `h` keeps its data; null for no holder.
const void* data_of(PyArrayObject* h) { return h ? PyArray_DATA(h) : nullptr; }

// Whether the items of array `a` lie within the data block of `owner`, an
// array that owns its data.
bool within_block(PyArrayObject* a, PyArrayObject* owner) {
    // Offsets from the owner's data to the first and last item's start. No
    // axis of a view within the block reaches further than the block is
    // long, which keeps every figure here far from the limits of 64 bits.
    const auto size = static_cast<std::int64_t>(PyArray_NBYTES(owner));
    auto at = [](const void* q) { return static_cast<std::int64_t>(reinterpret_cast<std::uintptr_t>(q)); };
    std::int64_t lo = at(PyArray_DATA(a)) - at(PyArray_DATA(owner)), hi = lo;
    for (int k = 0; k < PyArray_NDIM(a); ++k) {
        const std::int64_t steps = PyArray_DIM(a, k) - 1, stride = PyArray_STRIDE(a, k);
        if (steps == 0 || stride == 0) continue;
        if (stride < -size || stride > size || steps > size / (stride < 0 ? -stride : stride)) return false;
        (stride < 0 ? lo : hi) += steps * stride;
        if (hi - lo > size) return false;
    }
    return lo >= 0 && hi <= size - PyArray_ITEMSIZE(a);
}

// Whether view `a` may still be read, its holder's data having been at
// `noted` when the call took it. A view does not follow its base when the
// base's data moves (`resize(refcheck=False)` frees the block the view still
// points into), nor when an array between them is given other data
// (`__setstate__`, which lets go of what lies below it). The holder's data
// pointer is what tells: the view's address says nothing, as the new block
// may cover the old place (an allocator reuses what it freed), where it
// holds other items. An owner shrunk in place keeps its pointer, so its
// block is measured too. Memory that no array owns (a buffer another object
// exposes, memory of the module's own) stays as long as the holder that
// keeps its object keeps its data pointer. An empty array reads nothing.
bool still_held(PyArrayObject* a, const void* noted) {
    if (PyArray_CHKFLAGS(a, NPY_ARRAY_OWNDATA) || PyArray_SIZE(a) == 0) return true;
    PyArrayObject* holder = data_holder(a);
    if (data_of(holder) != noted) return false;
    return !holder || !PyArray_CHKFLAGS(holder, NPY_ARRAY_OWNDATA) || within_block(a, holder);
}

// The frame owns `a` from here; where a view's holder keeps its data is
// noted (an array that owns its data costs a flag test); then the dimension
// rule.
bool taken_array(const Prepared& p, Frame& f, int i, npy_intp want, PyObject* a) {
    f.hold(i, a);
    auto* arr = reinterpret_cast<PyArrayObject*>(a);
    f.val[i].held_at = PyArray_CHKFLAGS(arr, NPY_ARRAY_OWNDATA) ? nullptr : data_of(data_holder(arr));
    if (!meets_dimension_rule(p, i, want, arr)) return false;
    f.ptr[i] = PyArray_DATA(arr);
    return true;
}

npy_intp extent_of(const Frame& f, const Extent& e) {
    return e.slot >= 0 ? static_cast<npy_intp>(f.val[e.slot].i) : static_cast<npy_intp>(e.fixed);
}

// An input array's declared extent; < 0 when it is free (the array that a
// defaulted size measures).
npy_intp declared_extent(const Prepared& p, const Frame& f, int i) {
    return free_extent(*p.row, i) ? -1 : extent_of(f, p.row->slots[i].dim[0]);
}

}  // namespace

// Input array under the dimension rule. An integer array whose source could
// hold values its element type cannot is refused rather than wrapped; a
// source of a type that casts safely (the usual int32 array) is not looked
// at again.
bool convert_in_array(const Prepared& p, Frame& f, int i) {
    const npy_intp want = declared_extent(p, f, i);
    const Slot& s = p.row->slots[i];
    int type = type_number(s.elem);
    PyObject* source = f.obj[i];
    if (ready_array(source, type)) {
        Py_INCREF(source);
        return taken_array(p, f, i, want, source);
    }
    PyObject* a = nullptr;
    bool made = run_caller_code(f, [&] {
        PyRef checked;
        if (integer_elem(s.elem)) {
            bool safe = false;
            if (PyArray_Check(source)) {
                PyRef target(reinterpret_cast<PyObject*>(PyArray_DescrFromType(type)));
                safe = PyArray_CanCastTypeTo(PyArray_DESCR(reinterpret_cast<PyArrayObject*>(source)),
                                             reinterpret_cast<PyArray_Descr*>(target.get()), NPY_SAFE_CASTING);
            }
            if (!safe) {
                checked.reset(range_checked_copy(p, f, i, type));
                if (!checked) return false;
                source = checked.get();
            }
        }
        // A plain ndarray, never the caller's subclass: numpy would run the
        // subclass's __array_finalize__ on the new array, with the source
        // in hand, after the check above and before the cast, and it could
        // retype the source so that the cast reads values nothing checked.
        a = PyArray_FromAny(source, PyArray_DescrFromType(type), 0, 0,
                            kUsable | NPY_ARRAY_FORCECAST | NPY_ARRAY_ENSUREARRAY, nullptr);
        if (!a && !PyErr_Occurred()) fail_with(p, texts::array(p, i));
        return a != nullptr;
    });
    return made && taken_array(p, f, i, want, owner_of_view(a, type));
}

bool create_out_array(const Prepared& p, Frame& f, int i) {
    const Slot& s = p.row->slots[i];
    npy_intp dims[2] = {extent_of(f, s.dim[0]), s.rank > 1 ? extent_of(f, s.dim[1]) : 1};
    for (int k = 0; k < s.rank; ++k)
        if (dims[k] <= 0) {
            PyErr_SetString(PyExc_ValueError, texts::undefined_dimensions(dims, s.rank).c_str());
            return false;
        }
    // column-major: the first extent varies fastest, as the engine fills it
    PyArray_Descr* descr = PyArray_DescrFromType(s.elem == Elem::Char ? NPY_STRING : type_number(s.elem));
    if (descr && s.elem == Elem::Char) {
        PyArray_DESCR_REPLACE(descr);
        if (descr) set_item_size(descr, s.width);
    }
    // numpy lets go of the interpreter lock while it allocates a large
    // array, and another thread may then change an input array taken before.
    f.stale = true;
    PyObject* a = descr ? PyArray_Zeros(s.rank, dims, descr, 1) : nullptr;
    if (!a) {
        if (!PyErr_Occurred()) fail_with(p, texts::array(p, i));
        return false;
    }
    f.hold(i, a);
    f.ptr[i] = PyArray_DATA(reinterpret_cast<PyArrayObject*>(a));
    return true;
}

bool run_checks(const Prepared& p, const Frame& f, int slot) {
    for (int k = 0; k < p.row->nchecks; ++k) {
        const Check& c = p.row->checks[k];
        if (slot >= 0 && c.size != slot) continue;
        std::int32_t v = f.val[c.size].i;
        npy_intp len = PyArray_SIZE(reinterpret_cast<PyArrayObject*>(f.arr[c.array]));
        bool ok = c.rule == CheckRule::LenAtLeast ? len >= v : (v >= 1 && v <= len);
        if (!ok) {
            PyErr_SetString(p.ctx->error, texts::check_failed(p, c, v).c_str());
            return false;
        }
    }
    return true;
}

// Other Python code can run after an input array was taken, and the array
// may be the caller's own: a conversion runs the caller's hooks (__index__,
// __float__, __str__...), and numpy lets go of the interpreter lock while it
// allocates or casts a large array, so another thread may run. Either can
// resize, reshape or retype the array in place, freeing the data that the
// frame points at. So every input array's data pointer is taken afresh right
// before the engine is called, and the rules it passed at conversion are
// applied again, with the same messages; a view must still be held where it
// was taken (still_held). (The call path skips this when no conversion could
// have let other code run: `Frame::stale`.)
bool revalidate_arrays(const Prepared& p, Frame& f) {
    const Routine& r = *p.row;
    bool any = false;
    for (int i = 0; i < r.nslots; ++i) {
        if (r.slots[i].kind != Kind::InArray) continue;
        any = true;
        auto* arr = reinterpret_cast<PyArrayObject*>(f.arr[i]);
        if (!usable_array(arr, type_number(r.slots[i].elem)) || !still_held(arr, f.val[i].held_at)) {
            fail_with(p, texts::array(p, i));
            return false;
        }
        if (!meets_dimension_rule(p, i, declared_extent(p, f, i), arr)) return false;
        f.ptr[i] = PyArray_DATA(arr);
    }
    return !any || run_checks(p, f, -1);
}

}  // namespace pywrap
