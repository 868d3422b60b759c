// Interpreter and numpy headers, included the same way by every unit of a
// module: each module keeps its own copy of numpy's API table.
#ifndef PYWRAP_PYTHON_HPP
#define PYWRAP_PYTHON_HPP

#define PY_SSIZE_T_CLEAN
#include <Python.h>
#include <structmember.h>

#define NPY_NO_DEPRECATED_API NPY_1_7_API_VERSION
#define PY_ARRAY_UNIQUE_SYMBOL pywrap_ARRAY_API
#ifndef PYWRAP_IMPORTS_NUMPY
#define NO_IMPORT_ARRAY
#endif
#include <numpy/arrayobject.h>

#include <utility>

namespace pywrap {

// The engine's integers are C ints, so arrays of them carry numpy's C-int
// type (dtype char 'i') on every platform. NPY_INT32 would not do: it names
// C long wherever long is 32 bits (32-bit Windows, i386), and numpy keeps the
// two apart in dtype characters and type numbers.
inline constexpr int kIntType = NPY_INT;
static_assert(sizeof(int) == 4, "the engine's integers are 32 bits wide");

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

}  // namespace pywrap

#endif
