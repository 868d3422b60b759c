// Preloaded into a test's interpreter: C++ allocations fail on request, so
// that a test can show what a module does when a message, a text copy or a
// docstring cannot be built. Only operator new is replaced; the
// interpreter's own allocations go on as usual.
//
// A library can be spared: its allocations, and those of whatever it calls
// (the C++ library's string code), go on while one of its functions is on
// the stack. The stand-in engine's heap is no part of a module's, as a real
// engine's is not: a failure there would be the stand-in's, not a module's.
#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <new>

#include <link.h>
#include <unwind.h>

namespace {

// The allocations still to go before failing: 0 when nothing fails, 1 when
// the next one and all after it fail.
std::atomic<int> countdown{0};

struct Range {
    std::uintptr_t low, high;
};
constexpr int kRanges = 16;
Range spared[kRanges];
std::atomic<int> spared_count{0};

// The executable segments of the loaded object that holds the address.
int add_segments(dl_phdr_info* info, std::size_t, void* data) {
    auto address = reinterpret_cast<std::uintptr_t>(data);
    bool holds = false;
    for (int k = 0; k < info->dlpi_phnum; ++k) {
        const ElfW(Phdr)& ph = info->dlpi_phdr[k];
        std::uintptr_t low = info->dlpi_addr + ph.p_vaddr;
        if (ph.p_type == PT_LOAD && address >= low && address < low + ph.p_memsz) holds = true;
    }
    if (!holds) return 0;
    for (int k = 0; k < info->dlpi_phnum; ++k) {
        const ElfW(Phdr)& ph = info->dlpi_phdr[k];
        int n = spared_count.load();
        if (ph.p_type != PT_LOAD || !(ph.p_flags & PF_X) || n == kRanges) continue;
        std::uintptr_t low = info->dlpi_addr + ph.p_vaddr;
        spared[n] = {low, low + ph.p_memsz};
        spared_count.store(n + 1);
    }
    return 1;
}

_Unwind_Reason_Code look_for_spared(_Unwind_Context* context, void* found) {
    std::uintptr_t ip = _Unwind_GetIP(context);
    for (int k = 0, n = spared_count.load(); k < n; ++k) {
        if (ip >= spared[k].low && ip < spared[k].high) {
            *static_cast<bool*>(found) = true;
            return _URC_END_OF_STACK;
        }
    }
    return _URC_NO_REASON;
}

// Whether a spared library is on this thread's stack. The walk stops at the
// first frame without unwind information.
bool spared_caller() {
    if (spared_count.load() == 0) return false;
    bool found = false;
    _Unwind_Backtrace(look_for_spared, &found);
    return found;
}

bool fails() {
    int left = countdown.load();
    if (left == 0 || spared_caller()) return false;
    while (left > 1 && !countdown.compare_exchange_weak(left, left - 1)) {
    }
    return left == 1;
}

}  // namespace

#define SHIM_API extern "C" __attribute__((visibility("default")))

// Every following allocation fails (on), or none (off).
SHIM_API void fail_alloc(int on) { countdown = on ? 1 : 0; }

// The n-th following allocation (n >= 1) and every one after it fail, until
// switched off: failures that start at a chosen point inside a call.
SHIM_API void fail_alloc_after(int n) { countdown = n > 0 ? n : 1; }

// Spares the loaded library that holds `address` (any of its functions).
SHIM_API void fail_alloc_spare(const void* address) {
    dl_iterate_phdr(add_segments, const_cast<void*>(address));
}

void* operator new(std::size_t n) {
    void* p = fails() ? nullptr : std::malloc(n ? n : 1);
    if (!p) throw std::bad_alloc();
    return p;
}
void* operator new[](std::size_t n) { return operator new(n); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
