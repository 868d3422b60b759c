// The per-call frame's out-of-line half, and how a failed conversion is
// reported.
#include "call.hpp"

#include <cstdint>
#include <new>

#ifdef _WIN32
#include <windows.h>
#if defined(_MSC_VER) && !defined(__clang__)
#include <intrin.h>
#endif
#else
#include <alloca.h>
#include <pthread.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>
#endif

namespace pywrap {

namespace {

// The pending exception, normalised and with its traceback; null when none.
PyObject* take_pending() {
#if PY_VERSION_HEX >= 0x030C0000
    return PyErr_GetRaisedException();
#else
    PyObject* type = nullptr;
    PyObject* value = nullptr;
    PyObject* tb = nullptr;
    PyErr_Fetch(&type, &value, &tb);
    if (!type) return nullptr;
    PyErr_NormalizeException(&type, &value, &tb);
    if (tb && value) PyException_SetTraceback(value, tb);
    Py_XDECREF(tb);
    Py_DECREF(type);
    return value;
#endif
}

// Makes exception instance `exc` the pending one, as it stands: its
// __context__ is the one set here, not the exception a script is handling.
void raise_as_is(PyObject* exc) {
#if PY_VERSION_HEX >= 0x030C0000
    PyErr_SetRaisedException(exc);
#else
    PyObject* type = reinterpret_cast<PyObject*>(Py_TYPE(exc));
    Py_INCREF(type);
    PyErr_Restore(type, exc, PyException_GetTraceback(exc));
#endif
}

bool is_a(PyObject* exc, PyObject* type) { return PyErr_GivenExceptionMatches(exc, type) != 0; }

// An instance of exception type `type` whose message is `text`. A type that
// the interpreter builds from its arguments alone (BaseException's
// construction, or MemoryError's, left as they are, and a plain metaclass:
// TypeError, ValueError, OverflowError, RecursionError, a script's plain
// subclass...) is built directly, not called: a call counts against the
// recursion limit, and a conversion that failed at that limit (a hook
// recursing through routines) would lose its exception's type with it. Any
// other type is called as a script would call it. Null, with an exception
// set, when that fails.
PyObject* exception_of(PyObject* type, PyObject* text) {
    auto* t = reinterpret_cast<PyTypeObject*>(type);
    auto* base = reinterpret_cast<PyTypeObject*>(PyExc_BaseException);
    auto* memory = reinterpret_cast<PyTypeObject*>(PyExc_MemoryError);
    if ((t->tp_new == base->tp_new || t->tp_new == memory->tp_new) && t->tp_init == base->tp_init &&
        Py_TYPE(type)->tp_call == PyType_Type.tp_call) {
        PyRef args(PyTuple_Pack(1, text));
        PyRef exc(args ? t->tp_new(t, args.get(), nullptr) : nullptr);
        if (!exc || t->tp_init(exc.get(), args.get(), nullptr) < 0) return nullptr;
        return exc.release();
    }
    return PyObject_CallOneArg(type, text);
}

// Whether exception `e`, raised while the failure's exception was being
// built, passes through as it was raised: a script's control flow (no
// Exception: SystemExit, KeyboardInterrupt, GeneratorExit from a type's
// __init__ or its metaclass's __call__), or the interpreter's memory or
// recursion limit running out, which says nothing of whether the type can be
// built from a message and which a module exception in its place would hide.
bool passes_as_raised(PyObject* e) {
    return !is_a(e, PyExc_Exception) || is_a(e, PyExc_MemoryError) || is_a(e, PyExc_RecursionError);
}

// Makes `context` (stolen) the __context__ of exception `exc`, as the
// interpreter's own raise chains exceptions: no exception becomes its own
// context (a type whose __new__ hands back a cached instance may return the
// very exception pending), and where `exc` already lies on `context`'s chain,
// that link is cut first, so that no longer cycle forms either. A chain that
// loops already (a script's own doing) is walked once round, the slow
// pointer going at half speed, and left as it is.
void chain(PyObject* exc, PyObject* context) {
    if (exc == context) {
        Py_DECREF(context);
        return;
    }
    PyObject* o = context;
    PyObject* slow = context;
    bool advance = false;
    for (;;) {
        // The chain holds each link: borrowed, they stay alive, and reading
        // a context runs no Python code.
        PyObject* next = PyException_GetContext(o);
        if (!next) break;
        Py_DECREF(next);
        if (next == exc) {
            PyException_SetContext(o, nullptr);
            break;
        }
        o = next;
        if (o == slow) break;
        if (advance) {
            slow = PyException_GetContext(slow);
            Py_DECREF(slow);
        }
        advance = !advance;
    }
    PyException_SetContext(exc, context);
}

}  // namespace

// An exception that is no Exception (SystemExit, KeyboardInterrupt,
// GeneratorExit: a script's control flow) passes through as it was raised.
// Any other keeps its type when that can be built from a message alone
// (TypeError, ValueError, OverflowError, RecursionError...), with the
// caller's own exception as its __context__, so that a traceback shows both;
// types that cannot (the Unicode errors) and conversions that left nothing
// pending give the module exception. What building the type raises passes
// instead when passes_as_raised says so, the caller's exception as its
// context; memory running out on the way leaves MemoryError.
[[gnu::noinline]] void fail_with(const Prepared& p, const texts::Message& message) {
    PyRef pending(take_pending());
    if (pending && !is_a(pending.get(), PyExc_Exception)) {
        raise_as_is(pending.release());
        return;
    }
    PyRef text(PyUnicode_DecodeLatin1(message.c_str(), static_cast<Py_ssize_t>(message.size()), nullptr));
    if (!text) return;
    if (!pending) {
        PyErr_SetObject(p.ctx->error, text.get());
        return;
    }
    PyRef exc(exception_of(reinterpret_cast<PyObject*>(Py_TYPE(pending.get())), text.get()));
    if (!exc) {
        PyRef raised(take_pending());
        if (raised && passes_as_raised(raised.get())) {
            chain(raised.get(), pending.release());
            raise_as_is(raised.release());
            return;
        }
    } else if (!PyExceptionInstance_Check(exc.get())) {
        exc.reset();
    }
    if (!exc) {
        exc.reset(exception_of(p.ctx->error, text.get()));
        if (!exc) return;
    }
    chain(exc.get(), pending.release());
    raise_as_is(exc.release());
}

namespace {

// Where this thread's stack lies for the guard: its lowest address, its top,
// and the address below which a level is refused. Found once per thread:
// reading them costs a system call, and for the main thread a read of the
// process's maps. All stay 0 when they cannot be told, and nothing is then
// refused.
struct StackEnd {
    std::uintptr_t low = 0;
    std::uintptr_t high = 0;
    std::uintptr_t limit = 0;
    // The lowest `low` found yet: below it lies memory that is not this
    // stack (a coroutine library's stacks, on the heap or mapped apart).
    std::uintptr_t floor = 0;
    bool known = false;
#ifndef _WIN32
    // The process's first thread, whose stack grows on demand up to the
    // stack limit (RLIMIT_STACK) in force when it grows: a script may lower
    // that limit at any time, and the stack can then no longer grow as far
    // as it could when `low` was found.
    bool main = false;
    rlim_t rlimit = 0;   // the limit `low` was found under
    // Down to here the main thread's stack is in place already: the kernel
    // grew it this far, and what it has grown a lower limit cannot take back.
    // A level that needs no more than that is safe under any limit.
    std::uintptr_t in_place = 0;
#endif
};

// The room kept below the limit: what the level that passes the check last
// needs to reach the next level's check and build its failure there. On
// x86-64 that is some 6 KiB: a hook's level (the call path, the
// interpreter's frames of the hook) takes 1.3 KiB, a level of the sequence
// fallback 128 bytes, and the failure's message, formatted by the C
// library, most of the rest. The margin is an eighth of the stack, so that
// a small thread keeps most of its stack for calls that fit, but never less
// than 16 KiB, which holds that level with room to spare for larger frames
// (a sanitizer's) and a hook that does more between two levels, and never
// more than 64 KiB: more would refuse levels that a large stack holds.
std::uintptr_t margin_for(std::uintptr_t size) {
    constexpr std::uintptr_t kFloor = 16 * 1024, kCap = 64 * 1024;
    std::uintptr_t m = size / 8;
    return m < kFloor ? kFloor : m > kCap ? kCap : m;
}

// Sets `low`, `high` and `limit` from what the system says of this thread's
// stack now; false when it cannot tell.
bool read_stack(StackEnd& end) {
#ifdef _WIN32
    ULONG_PTR low = 0, high = 0;
    GetCurrentThreadStackLimits(&low, &high);
    end.low = static_cast<std::uintptr_t>(low);
    end.high = static_cast<std::uintptr_t>(high);
#else
    // For the main thread the C library takes the stack's size from the
    // stack limit in force as it is asked.
    pthread_attr_t a;
    if (pthread_getattr_np(pthread_self(), &a) != 0) return false;
    void* low = nullptr;
    std::size_t size = 0;
    bool read = pthread_attr_getstack(&a, &low, &size) == 0;
    pthread_attr_destroy(&a);
    if (!read) return false;
    end.low = reinterpret_cast<std::uintptr_t>(low);
    end.high = end.low + size;
#endif
    end.limit = end.low + margin_for(end.high - end.low);
    end.floor = end.floor == 0 || end.low < end.floor ? end.low : end.floor;
    return true;
}

#ifndef _WIN32
// How far ahead of a level that passed the main thread's stack is put in
// place, so that the levels after it need not ask the stack limit again:
// far enough that a deep recursion asks once every hundred levels or so,
// near enough that it never reaches far below what the calls use.
constexpr std::uintptr_t kAhead = 128 * 1024;

// Grows the stack down to `to` (below this frame, within what the stack
// limit allows): the kernel extends the stack to the lowest address
// touched, so one byte there is enough.
[[gnu::noinline]] void put_in_place(std::uintptr_t to) {
    auto here = reinterpret_cast<std::uintptr_t>(__builtin_frame_address(0));
    if (to >= here) return;
    auto* bottom = static_cast<volatile char*>(alloca(here - to));
    bottom[0] = 0;
}

// The main thread's stack under the stack limit in force now: `low` and
// `limit` are found again when the limit has changed, and once a level at
// `sp` passes, the stack below it is put in place.
void follow_stack_limit(StackEnd& end, std::uintptr_t sp) {
    rlimit rl{};
    if (getrlimit(RLIMIT_STACK, &rl) != 0) return;
    if (rl.rlim_cur != end.rlimit) {
        if (!read_stack(end)) return;
        end.rlimit = rl.rlim_cur;
    }
    if (sp < end.limit || sp >= end.high) return;
    std::uintptr_t to = sp - end.limit > kAhead ? sp - kAhead : end.limit;
    if (to < end.in_place) {
        put_in_place(to);
        end.in_place = to;
    }
}
#endif

StackEnd& stack_end() {
    thread_local StackEnd end;
    if (!end.known) {
        end.known = true;
        if (!read_stack(end)) return end;
#ifndef _WIN32
        rlimit rl{};
        end.main = getpid() == static_cast<pid_t>(syscall(SYS_gettid)) && getrlimit(RLIMIT_STACK, &rl) == 0;
        end.rlimit = rl.rlim_cur;
        end.in_place = end.high;
#endif
    }
    return end;
}

}  // namespace

// The stack position is the frame's own address, not that of a local: a
// sanitizer that watches for use after return moves every local whose
// address is taken onto a stack of its own on the heap.
bool stack_exhausted(const char* where) {
#if defined(_MSC_VER) && !defined(__clang__)
    auto sp = reinterpret_cast<std::uintptr_t>(_AddressOfReturnAddress());
#else
    auto sp = reinterpret_cast<std::uintptr_t>(__builtin_frame_address(0));
#endif
    StackEnd& end = stack_end();
#ifndef _WIN32
    // A level on the main thread asks the limit in force only where it may
    // need stack beyond what is in place, or is to be refused.
    if (end.main && sp >= end.floor && (sp < end.limit || sp < end.in_place + (end.limit - end.low)))
        follow_stack_limit(end, sp);
#endif
    // A stack of another's making lies elsewhere: nothing is known of it,
    // and nothing is refused.
    if (sp < end.floor || sp >= end.limit) return false;
    texts::set_recursion_exceeded(where);
    return true;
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
