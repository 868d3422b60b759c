// Preloaded into a test's interpreter: C++ allocations fail on request, so
// that a test can show what a module does when a message or docstring cannot
// be built. Only operator new is replaced; the interpreter's own allocations
// go on as usual.
#include <atomic>
#include <cstdlib>
#include <new>

namespace {
std::atomic<int> failing{0};
}

extern "C" __attribute__((visibility("default"))) void fail_alloc(int on) { failing = on; }

void* operator new(std::size_t n) {
    void* p = failing ? nullptr : std::malloc(n ? n : 1);
    if (!p) throw std::bad_alloc();
    return p;
}
void* operator new[](std::size_t n) { return operator new(n); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
