// The per-call frame's out-of-line half, and how a failed conversion is
// reported.
#include "call.hpp"

#include <new>

namespace pywrap {

// The exception type that the failed conversion left pending is kept when
// it can be built from a message alone (TypeError, ValueError,
// OverflowError...); types that cannot (the Unicode errors) and conversions
// that left nothing pending give the module exception.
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
        PyRef exc(PyObject_CallOneArg(pending.get(), text.get()));
        if (exc && PyExceptionInstance_Check(exc.get())) {
            PyErr_SetObject(pending.get(), exc.get());
            return;
        }
        PyErr_Clear();
    }
    PyErr_SetObject(p.ctx->error, text.get());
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

}  // namespace pywrap
