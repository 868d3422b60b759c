// The generic argument-conversion wrapper and what it derives from a row.
#ifndef BINDING_CALL_HPP
#define BINDING_CALL_HPP

#include <array>
#include <string>

#include "python.hpp"
#include "routine.hpp"

namespace binding {

// What every wrapper of one module shares.
struct Context {
    const char* module = nullptr;
    PyObject* error = nullptr;  // the module exception, kept out of the module dictionary
};

// Derived once per routine when the module initialises.
struct Prepared {
    const Routine* row = nullptr;
    const Context* ctx = nullptr;
    std::string format;                        // "OO|O:_mod.name"
    std::array<char*, kMaxSlots + 1> keywords{};
    std::array<std::int8_t, kMaxSlots> arg_slot{};  // Python argument position -> slot
    std::uint8_t nargs = 0;
    std::array<std::int8_t, kMaxSlots> ordinal{};   // slot -> 1-based among required or optional
    std::string doc;

    void prepare(const Routine& r, const Context& c);
};

// Runs one call: parse, convert in the row's order, check, call the adapter,
// build the result. Never throws; failures come back as NULL with the
// exception set.
PyObject* call(const Prepared& p, PyObject* args, PyObject* kwds) noexcept;

// Docstrings derived from the row.
std::string routine_doc(const Routine& r);
std::string module_doc_line(const Routine& r);

}  // namespace binding

#endif
