// The engine-facing unit of one build, as its module unit compiles it: the
// build's table (binding/build.hpp) and every adapter that table reaches.
// Linked into a DLL per build against the engine's import library; the
// DLL's import table is what the build's module imports from the engine.
#include <cstdint>

#include "build.hpp"

std::int32_t binding::vers_tlvdll = 0;

// The module reaches its rows through the method table; so does this.
extern "C" __declspec(dllexport) const binding::Routine* build_table() { return binding::build::kTable.data(); }
