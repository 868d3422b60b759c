// 32-bit Windows ABI driver: runs every case many rounds against the
// stand-in engine DLL, each adapter call through the trampoline, and checks
// that the stack pointer, the callee-saved registers and the x87 stack come
// back as they went in, that the results are the expected ones and that the stand-in
// logged the expected calls. Prints "N passed, M failed" (cases) last and
// exits non-zero when any case failed.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "driver.hpp"
#include "profiles.hpp"
#include "state.hpp"

extern "C" int abi_call(const void* fn, const std::uint32_t* args, int nargs, std::uint32_t* regs);
extern "C" void abi_recover();
extern "C" std::uint32_t abi_saved_esp;

namespace binding {
// The module unit defines these; the driver plays a module of its set.
std::int32_t vers_tlvdll = 0;
const Profile& this_profile() { return kProfiles[ABI_PROFILE]; }
}  // namespace binding

namespace abi {
namespace {

// Later than every version gate.
constexpr std::int32_t kAllGatesOpen = 20991231;

std::vector<std::string> g_problems;  // of the running case
std::uint32_t g_sentinel = 0;
volatile LONG g_in_call = 0;
volatile DWORD g_fault = 0;

// A fault inside a call (a return through a corrupted stack) resumes at the
// trampoline's recovery point with its own stack pointer.
LONG CALLBACK on_fault(EXCEPTION_POINTERS* e) {
    if (!g_in_call) return EXCEPTION_CONTINUE_SEARCH;
    g_in_call = 0;
    g_fault = e->ExceptionRecord->ExceptionCode;
    e->ContextRecord->Eip = reinterpret_cast<DWORD>(&abi_recover);
    e->ContextRecord->Esp = abi_saved_esp;
    return EXCEPTION_CONTINUE_EXECUTION;
}

// Zero bytes that the stand-in logs of an untouched output field, run by
// run: 48 of them read \u0000*48.
std::string squeeze(const std::string& log) {
    static const std::string kZero = "\\u0000";
    std::string out;
    for (std::size_t i = 0; i < log.size();) {
        std::size_t n = 0;
        while (log.compare(i + n * kZero.size(), kZero.size(), kZero) == 0) ++n;
        if (n > 1) {
            out += kZero + "*" + std::to_string(n);
            i += n * kZero.size();
        } else {
            out += log[i++];
        }
    }
    return out;
}

std::string hex(std::uint32_t v) {
    char b[16];
    std::snprintf(b, sizeof b, "%08lx", static_cast<unsigned long>(v));
    return b;
}

// A test-only control of the stand-in; the driver does not link to them,
// so that only the engine entries go through the import library.
template <typename Fn> Fn control(HMODULE engine, const char* name) {
    if (!engine) return nullptr;
    return reinterpret_cast<Fn>(reinterpret_cast<void (*)()>(GetProcAddress(engine, name)));
}

}  // namespace

void call_words(const void* fn, const std::uint32_t* words, int n) {
    static const char* const kNames[] = {"EBX", "ESI", "EDI", "EBP"};
    std::uint32_t regs[11] = {};
    for (int k = 0; k < 4; ++k) regs[k] = g_sentinel ^ (0x11111111u * static_cast<std::uint32_t>(k + 1));
    g_in_call = 1;
    int faulted = abi_call(fn, words, n, regs);
    g_in_call = 0;
    if (faulted) {
        g_problems.push_back("fault " + hex(g_fault) + " in the call");
        return;
    }
    if (regs[9] != regs[4])
        g_problems.push_back("ESP moved by " + std::to_string(static_cast<std::int32_t>(regs[9] - regs[4])) +
                             " bytes");
    for (int k = 0; k < 4; ++k)
        if (regs[5 + k] != regs[k])
            g_problems.push_back(std::string(kNames[k]) + " " + hex(regs[k]) + " came back " + hex(regs[5 + k]));
    if (regs[10] != 0xffff) g_problems.push_back("x87 stack left non-empty (tag word " + hex(regs[10]) + ")");
}

std::string F(float v) {
    char b[32];
    std::snprintf(b, sizeof b, "%.9g", static_cast<double>(v));
    return b;
}

std::string D(double v) {
    char b[40];
    std::snprintf(b, sizeof b, "%.17g", v);
    return b;
}

std::string I(std::int64_t v) { return std::to_string(v); }

std::string S(const char* p, i32 n) {
    std::string s = "'";
    for (i32 k = 0; k < n; ++k) s += p[k] ? p[k] : '~';
    return s + "'";
}

}  // namespace abi

using namespace abi;

namespace {
std::vector<const Cases*>& tables() {
    static std::vector<const Cases*> all;
    return all;
}
}  // namespace

void Cases::add(const Cases* table) { tables().push_back(table); }

int main(int argc, char** argv) {
    const int rounds = argc > 1 ? std::atoi(argv[1]) : 200;
    HMODULE engine = GetModuleHandleA(ABI_ENGINE);
    auto reset = control<void (*)()>(engine, "standin_reset");
    auto log = control<std::int32_t (*)(char*, std::int32_t)>(engine, "standin_log");
    auto set_logging = control<void (*)(std::int32_t)>(engine, "standin_set_logging");
    if (!reset || !log || !set_logging) {
        std::printf("%s is not the stand-in engine\n0 passed, 1 failed\n", ABI_ENGINE);
        return 1;
    }
    AddVectoredExceptionHandler(1, on_fault);

    int passed = 0, failed = 0, shown = 0;
    std::vector<char> buf(1 << 16);
    std::vector<const Case*> cases;
    for (const Cases* t : tables())
        for (int i = 0; i < t->count; ++i) cases.push_back(&t->list[i]);
    for (std::size_t c = 0; c < cases.size(); ++c) {
        const Case& k = *cases[c];
        std::vector<std::string> problems;
        for (int r = 0; r < rounds && problems.empty(); ++r) {
            g_sentinel = 0x9E3779B9u * static_cast<std::uint32_t>(r + 1) + static_cast<std::uint32_t>(c);
            g_problems.clear();
            reset();
            set_logging(1);
            binding::vers_tlvdll = kAllGatesOpen;
            std::string got = k.run();
            std::int32_t need = log(nullptr, 0);
            if (need > static_cast<std::int32_t>(buf.size())) buf.resize(static_cast<std::size_t>(need));
            log(buf.data(), static_cast<std::int32_t>(buf.size()));
            const std::string logged = squeeze(buf.data());
            problems = g_problems;
            if (got != k.result) problems.push_back("result " + got + "\n    expected " + k.result);
            if (logged != k.log) problems.push_back("log " + logged + "\n    expected " + k.log);
            if (!problems.empty()) problems.insert(problems.begin(), "round " + std::to_string(r + 1));
        }
        if (problems.empty()) {
            ++passed;
            continue;
        }
        ++failed;
        if (shown++ < 20) {
            std::printf("FAIL %s:", k.name);
            for (const std::string& p : problems) std::printf(" %s;", p.c_str());
            std::printf("\n");
        }
    }
    std::printf("%d passed, %d failed\n", passed, failed);
    return failed || !passed ? 1 : 0;
}
