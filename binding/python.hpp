// Interpreter and numpy headers, included the same way by every unit of a
// module: each module keeps its own copy of numpy's API table.
#ifndef BINDING_PYTHON_HPP
#define BINDING_PYTHON_HPP

#define PY_SSIZE_T_CLEAN
#include <Python.h>
#include <structmember.h>

#define NPY_NO_DEPRECATED_API NPY_1_7_API_VERSION
#define PY_ARRAY_UNIQUE_SYMBOL binding_ARRAY_API
#ifndef BINDING_IMPORTS_NUMPY
#define NO_IMPORT_ARRAY
#endif
#include <numpy/arrayobject.h>

#include <utility>

namespace binding {

// Owning reference: released on every path out of a scope.
class PyRef {
public:
    PyRef() = default;
    explicit PyRef(PyObject* o) : o_(o) {}
    PyRef(const PyRef&) = delete;
    PyRef& operator=(const PyRef&) = delete;
    PyRef(PyRef&& r) noexcept : o_(r.release()) {}
    PyRef& operator=(PyRef&& r) noexcept { reset(r.release()); return *this; }
    ~PyRef() { Py_XDECREF(o_); }
    PyObject* get() const { return o_; }
    PyObject* release() { return std::exchange(o_, nullptr); }
    void reset(PyObject* o = nullptr) { Py_XDECREF(std::exchange(o_, o)); }
    explicit operator bool() const { return o_ != nullptr; }

private:
    PyObject* o_ = nullptr;
};

}  // namespace binding

#endif
