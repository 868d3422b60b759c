// The per-call frame's out-of-line half, and how a failed conversion is
// reported.
#include "call.hpp"

#include <new>

namespace pywrap {

namespace {

// An instance of exception type `type` whose message is `text`. A type that
// the interpreter builds from its arguments alone (BaseException's
// construction, or MemoryError's, left as they are: TypeError, ValueError,
// OverflowError, RecursionError, a script's plain subclass...) is built
// directly, not called: a call counts against the recursion limit, and a
// conversion that failed at that limit (a hook recursing through routines)
// would lose its exception's type with it. Any other type is called as a
// script would call it. Null, with an exception set, when that fails.
PyObject* exception_of(PyObject* type, PyObject* text) {
    auto* t = reinterpret_cast<PyTypeObject*>(type);
    auto* base = reinterpret_cast<PyTypeObject*>(PyExc_BaseException);
    auto* memory = reinterpret_cast<PyTypeObject*>(PyExc_MemoryError);
    if ((t->tp_new == base->tp_new || t->tp_new == memory->tp_new) && t->tp_init == base->tp_init) {
        PyRef args(PyTuple_Pack(1, text));
        PyRef exc(args ? t->tp_new(t, args.get(), nullptr) : nullptr);
        if (!exc || t->tp_init(exc.get(), args.get(), nullptr) < 0) return nullptr;
        return exc.release();
    }
    return PyObject_CallOneArg(type, text);
}

}  // namespace

// The exception type that the failed conversion left pending is kept when
// it can be built from a message alone (TypeError, ValueError,
// OverflowError, RecursionError...); types that cannot (the Unicode errors)
// and conversions that left nothing pending give the module exception.
[[gnu::noinline]] void fail_with(const Prepared& p, const std::string& message) {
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
        PyRef exc(exception_of(pending.get(), text.get()));
        if (exc && PyExceptionInstance_Check(exc.get())) {
            PyErr_SetObject(pending.get(), exc.get());
            return;
        }
        PyErr_Clear();
    }
    PyErr_SetObject(p.ctx->error, text.get());
}

char* Frame::take(std::size_t n, int slot) {
    char* p = new (std::nothrow) char[n];
    if (p) {
        ptr[slot] = p;
        texts = static_cast<std::uint16_t>(texts | 1u << slot);
    }
    return p;
}

// A plain walk over the bits: every toolchain the modules build with (MSVC
// too) compiles it, and it runs only when the call holds something. The
// masks are cleared first: a script's __del__ run by a release may be where
// this thread is unwound at exit, and the frame's destructor then finds
// nothing left to give back. References are left alone where this thread no
// longer holds the interpreter lock (python.hpp).
void Frame::release(bool unwinding) {
    unsigned held = arrays, owned = texts;
    arrays = texts = 0;
    for (unsigned m = owned, i = 0; m; m >>= 1, ++i)
        if (m & 1u) delete[] static_cast<char*>(ptr[i]);
    if (unwinding && !holds_lock()) return;
    for (unsigned m = held, i = 0; m; m >>= 1, ++i)
        if (m & 1u) Py_DECREF(arr[i]);
}

}  // namespace pywrap
