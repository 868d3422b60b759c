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

#include <new>
#include <type_traits>
#include <utility>

namespace pywrap {

// The engine's integers are C ints, so arrays of them carry numpy's C-int
// type (dtype char 'i') on every platform. NPY_INT32 would not do: it names
// C long wherever long is 32 bits (32-bit Windows, i386), and numpy keeps the
// two apart in dtype characters and type numbers.
inline constexpr int kIntType = NPY_INT;
static_assert(sizeof(int) == 4, "the engine's integers are 32 bits wide");

// The item size of a fresh descriptor (one of 'S' items of a given width).
// numpy 2 hides the field behind an accessor that numpy 1 does not have.
inline void set_item_size(PyArray_Descr* d, int size) {
#if NPY_ABI_VERSION >= 0x02000000
    PyDataType_SET_ELSIZE(d, size);
#else
    d->elsize = size;
#endif
}

// Whether this thread holds the interpreter lock. It always does inside a
// call, but for one case: at exit the interpreter ends a daemon thread that
// tries to take the lock back (while numpy or a hook of the caller's let go
// of it) by unwinding the thread's stack. Destructors run on the way and
// must then leave references alone: the interpreter is being torn down by
// another thread, and the process is exiting. So while the interpreter
// finalises, this thread holds the lock only if its own thread state is the
// one attached. From 3.12 on the current state is this thread's own (none
// while it waits for the lock). On 3.11 it is the lock holder's, and none
// once finalisation has cleared it; this thread's own is the one it noted
// last where a call of it was about to run code of the caller's (call.hpp,
// run_caller_code), with the lock held. Noting it on every call would cost
// the fast path a thread-local write. A thread that noted none, or a state
// it no longer runs in, is taken not to hold the lock: right for a thread
// being unwound, which never does; the thread that finalises at worst
// leaves a reference unreleased as the process exits. (The gilstate checks
// will not do: PyGILState_Check answers yes to everything once a
// sub-interpreter has existed, and the gilstate lookup is torn down before
// the current state is cleared, when both are null.)
#if PY_VERSION_HEX < 0x030C0000
inline thread_local PyThreadState* noted_thread_state = nullptr;
#endif
inline void note_thread_state() {
#if PY_VERSION_HEX < 0x030C0000
    noted_thread_state = _PyThreadState_UncheckedGet();
#endif
}
inline bool holds_lock() {
#if PY_VERSION_HEX >= 0x030D0000
    return !Py_IsFinalizing() || PyThreadState_GetUnchecked() != nullptr;
#elif PY_VERSION_HEX >= 0x030C0000
    return !_Py_IsFinalizing() || _PyThreadState_UncheckedGet() != nullptr;
#else
    if (!_Py_IsFinalizing()) return true;
    PyThreadState* current = _PyThreadState_UncheckedGet();
    return current != nullptr && current == noted_thread_state;
#endif
}

// Owning reference: released on every path out of a scope (but for the
// unwinding of a thread ended at exit: holds_lock). Releasing may run a
// script's __del__, during which that very unwinding may start: what
// releases is not noexcept, or the unwinding would end the process.
class PyRef {
public:
    PyRef() = default;
    explicit PyRef(PyObject* o) : o_(o) {}
    PyRef(const PyRef&) = delete;
    PyRef& operator=(const PyRef&) = delete;
    PyRef(PyRef&& r) noexcept : o_(r.release()) {}
    PyRef& operator=(PyRef&& r) { reset(r.release()); return *this; }
    ~PyRef() noexcept(false) {
        if (o_ && holds_lock()) Py_DECREF(o_);
    }
    PyObject* get() const { return o_; }
    PyObject* release() { return std::exchange(o_, nullptr); }
    void reset(PyObject* o = nullptr) { Py_XDECREF(std::exchange(o_, o)); }
    explicit operator bool() const { return o_ != nullptr; }

private:
    PyObject* o_ = nullptr;
};

// Runs `body` at a boundary where the interpreter calls in (a module-variable
// slot, a routine object's attributes, module set-up): C++ may unwind through
// it, as the thread end above does, but only a failed allocation (a repr, a
// docstring being built) can be thrown by our own code, and it must not reach
// the interpreter's C frames: it becomes MemoryError, and `failed`. (The call
// path throws nothing and needs no such boundary.)
template <typename R, typename Body> R boundary(R failed, Body&& body) {
    try {
        return body();
    } catch (const std::bad_alloc&) {
        PyErr_NoMemory();
        return failed;
    }
}

// A type slot or other C callback `F` run through `boundary`; fails with
// NULL or -1, as the interpreter expects of its kind.
template <auto F> struct Guarded;
template <typename R, typename... A, R (*F)(A...)> struct Guarded<F> {
    static R call(A... a) {
        R failed;
        if constexpr (std::is_pointer_v<R>) failed = nullptr;
        else failed = -1;
        return boundary<R>(failed, [&] { return F(a...); });
    }
};
template <auto F> inline constexpr auto guarded = &Guarded<F>::call;

}  // namespace pywrap

#endif
