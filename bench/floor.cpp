// `_pytlvfloor`: what a minimal hand-written extension costs for the calls
// that bench_calls.py measures. Each function is a plain METH_FASTCALL
// function: it takes exactly the argument types of a typical call (int,
// float, one-byte str or bytes, float64 arrays), calls the same engine entry
// (or geometry function) with the same arguments as the modules' adapter,
// and builds the same result, numpy arrays included. No keywords, no
// conversion fallbacks, no messages worth the name: it is a floor, not a
// binding.
#define PY_SSIZE_T_CLEAN
#include <Python.h>

#define NPY_NO_DEPRECATED_API NPY_1_7_API_VERSION
#include <numpy/arrayobject.h>

#include <climits>
#include <cstdint>
#include <cstring>

#include "engine.hpp"
#include "geometry/polyline.hpp"
#include "state.hpp"

namespace {

using i32 = std::int32_t;

bool count(Py_ssize_t n, Py_ssize_t lo, Py_ssize_t hi) {
    if (n >= lo && n <= hi) return true;
    PyErr_SetString(PyExc_TypeError, "wrong number of arguments");
    return false;
}

bool int32_of(PyObject* o, i32& v) {
    long x = PyLong_AsLong(o);
    if (x == -1 && PyErr_Occurred()) return false;
    if (x < INT32_MIN || x > INT32_MAX) {
        PyErr_SetString(PyExc_OverflowError, "out of int32 range");
        return false;
    }
    v = static_cast<i32>(x);
    return true;
}

bool double_of(PyObject* o, double& v) {
    v = PyFloat_AsDouble(o);
    return !(v == -1.0 && PyErr_Occurred());
}

// A one-byte str already holds its Latin-1 bytes: read in place.
bool text_of(PyObject* o, const char*& p, i32& n) {
    if (PyUnicode_Check(o) && PyUnicode_KIND(o) == PyUnicode_1BYTE_KIND) {
        p = static_cast<const char*>(PyUnicode_DATA(o));
        n = static_cast<i32>(PyUnicode_GET_LENGTH(o));
        return true;
    }
    if (PyBytes_Check(o)) {
        p = PyBytes_AS_STRING(o);
        n = static_cast<i32>(PyBytes_GET_SIZE(o));
        return true;
    }
    PyErr_SetString(PyExc_TypeError, "expected str or bytes");
    return false;
}

// A zeroed float32 vector of n values, as the modules create their results.
PyObject* zeros(i32 n, float*& data) {
    if (n <= 0) {
        PyErr_SetString(PyExc_ValueError, "size must be positive");
        return nullptr;
    }
    npy_intp dims[1] = {n};
    PyObject* a = PyArray_Zeros(1, dims, PyArray_DescrFromType(NPY_FLOAT32), 1);
    if (a) data = static_cast<float*>(PyArray_DATA(reinterpret_cast<PyArrayObject*>(a)));
    return a;
}

// A fixed field as the modules hand it back: every character up to the
// width (or a NUL).
PyObject* field(const char* b, std::size_t width) {
    return PyUnicode_DecodeLatin1(b, static_cast<Py_ssize_t>(strnlen(b, width)), nullptr);
}

// A tuple of new references, each of which may have failed.
template <typename... T> PyObject* tuple(T*... items) {
    PyObject* all[] = {items...};
    PyObject* t = nullptr;
    bool made = ((items != nullptr) && ...);
    if (made) t = PyTuple_New(sizeof...(items));
    for (std::size_t k = 0; k < sizeof...(items); ++k) {
        if (t) PyTuple_SET_ITEM(t, static_cast<Py_ssize_t>(k), all[k]);
        else Py_XDECREF(all[k]);
    }
    return t;
}

PyObject* nbobjects(PyObject*, PyObject* const* args, Py_ssize_t n) {
    i32 typelt;
    if (!count(n, 1, 1) || !int32_of(args[0], typelt)) return nullptr;
    return PyLong_FromLong(GetNbObjects(&typelt));
}

PyObject* nodeattr(PyObject*, PyObject* const* args, Py_ssize_t n) {
    const char *sid, *sattr;
    i32 ls, la;
    if (!count(n, 2, 2) || !text_of(args[0], sid, ls) || !text_of(args[1], sattr, la)) return nullptr;
    return PyFloat_FromDouble(NodeValbyID(sid, sattr, ls, la));
}

// Symbol to attribute index first; only a positive index asks for a value.
PyObject* nnodeattr(PyObject*, PyObject* const* args, Py_ssize_t n) {
    i32 num, la;
    const char* sattr;
    if (!count(n, 2, 2) || !int32_of(args[0], num) || !text_of(args[1], sattr, la)) return nullptr;
    float val = 0.0f;
    std::int16_t k = GetIndexAttr(sattr, la);
    if (k > 0) GetNodeAttr(&num, &k, &val);
    return PyFloat_FromDouble(val);
}

PyObject* getid(PyObject*, PyObject* const* args, Py_ssize_t n) {
    i32 typelt, num;
    if (!count(n, 2, 2) || !int32_of(args[0], typelt) || !int32_of(args[1], num)) return nullptr;
    constexpr i32 width = binding::kSzLid;
    char sid[width + 1];
    std::memset(sid, ' ', width);
    sid[width] = '\0';
    i32 len = GetIdElem(&typelt, &num, sid, width);
    if (len == 0) std::memset(sid, ' ', width);
    return tuple(field(sid, width), PyLong_FromLong(len));
}

PyObject* nexttableentry(PyObject*, PyObject* const*, Py_ssize_t n) {
    if (n != 0) return PyErr_Format(PyExc_TypeError, "no arguments");
    constexpr i32 width = binding::kSzSid;
    char item[width + 1];
    std::memset(item, ' ', width);
    item[width] = '\0';
    i32 ncount = 0, lnitem = 0;
    GetNextTableEntry(item, &ncount, &lnitem, width);
    return tuple(field(item, width), PyLong_FromLong(ncount), PyLong_FromLong(lnitem));
}

PyObject* ts(PyObject*, PyObject* const* args, Py_ssize_t n) {
    i32 typelt, nbval, ls, la;
    const char *sid, *sattr;
    double interval = 0.0;
    if (!count(n, 4, 5) || !int32_of(args[0], typelt) || !text_of(args[1], sid, ls) ||
        !text_of(args[2], sattr, la) || !int32_of(args[3], nbval) || (n == 5 && !double_of(args[4], interval)))
        return nullptr;
    float *tim, *val;
    PyObject* a = zeros(nbval, tim);
    if (!a) return nullptr;
    PyObject* b = zeros(nbval, val);
    if (!b) {
        Py_DECREF(a);
        return nullptr;
    }
    float fixed = interval > 0.0 ? static_cast<float>(interval) : 0.0f;
    i32 len = TSValbyId(&typelt, sid, sattr, &nbval, tim, val, &fixed, ls, la);
    return tuple(a, b, PyLong_FromLong(len));
}

PyObject* getall(PyObject*, PyObject* const* args, Py_ssize_t n) {
    i32 typelt, nbval, la;
    const char* attr;
    if (!count(n, 3, 3) || !int32_of(args[0], typelt) || !text_of(args[1], attr, la) ||
        !int32_of(args[2], nbval))
        return nullptr;
    float* vect;
    PyObject* a = zeros(nbval, vect);
    if (a) cGetAll(&typelt, attr, &nbval, vect, la);
    return a;
}

PyObject* dist_to_poly(PyObject*, PyObject* const* args, Py_ssize_t n) {
    double xn, yn;
    if (!count(n, 4, 4) || !double_of(args[0], xn) || !double_of(args[1], yn)) return nullptr;
    auto* x = reinterpret_cast<PyArrayObject*>(PyArray_FROMANY(args[2], NPY_FLOAT64, 1, 1, NPY_ARRAY_IN_ARRAY));
    if (!x) return nullptr;
    auto* y = reinterpret_cast<PyArrayObject*>(PyArray_FROMANY(args[3], NPY_FLOAT64, 1, 1, NPY_ARRAY_IN_ARRAY));
    if (!y) {
        Py_DECREF(x);
        return nullptr;
    }
    PyObject* out = nullptr;
    i32 nb = static_cast<i32>(PyArray_SIZE(x));
    if (nb < 1 || PyArray_SIZE(y) != nb) {
        PyErr_SetString(PyExc_ValueError, "polyline arrays must be of one length of at least 1");
    } else {
        double ds, s1, s2;
        geometry::dist_to_poly(&xn, &yn, static_cast<const double*>(PyArray_DATA(x)),
                               static_cast<const double*>(PyArray_DATA(y)), &ds, &s1, &s2, &nb);
        out = tuple(PyFloat_FromDouble(ds), PyFloat_FromDouble(s1), PyFloat_FromDouble(s2));
    }
    Py_DECREF(x);
    Py_DECREF(y);
    return out;
}

template <PyObject* (*F)(PyObject*, PyObject* const*, Py_ssize_t)>
constexpr PyMethodDef fast(const char* name) {
    return {name, reinterpret_cast<PyCFunction>(reinterpret_cast<void (*)()>(F)), METH_FASTCALL, nullptr};
}

PyMethodDef kMethods[] = {
    fast<nbobjects>("nbobjects"), fast<nodeattr>("nodeattr"), fast<nnodeattr>("nnodeattr"),
    fast<getid>("getid"),         fast<nexttableentry>("nexttableentry"),
    fast<ts>("ts"),               fast<getall>("getall"),
    fast<dist_to_poly>("dist_to_poly"),
    {nullptr, nullptr, 0, nullptr},
};

PyModuleDef kDef = {PyModuleDef_HEAD_INIT, "_pytlvfloor", nullptr, -1, kMethods, nullptr, nullptr, nullptr, nullptr};

}  // namespace

PyMODINIT_FUNC PyInit__pytlvfloor() {
    import_array();
    return PyModule_Create(&kDef);
}
