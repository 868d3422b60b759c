// Loaded by a test's script: the process lingers at its exit, after the
// interpreter has finalised, for as long as the script asks, as a process
// does whose libraries' exit handlers take a while. Threads that the
// interpreter ends in that time meet an interpreter with no thread state
// left at all.
#include <chrono>
#include <cstdlib>
#include <thread>

namespace {

int linger_ms = 0;

void linger() { std::this_thread::sleep_for(std::chrono::milliseconds(linger_ms)); }

}  // namespace

extern "C" __attribute__((visibility("default"))) void linger_at_exit(int ms) {
    linger_ms = ms;
    std::atexit(linger);
}
