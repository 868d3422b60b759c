// What a routine derives from its row when its module loads, and what the
// routines of one module share: what the call path (call.hpp) reads on
// every call and the texts (texts.cpp) build their messages from.
#ifndef PYWRAP_PREPARED_HPP
#define PYWRAP_PREPARED_HPP

#include <array>
#include <string>

#include "python.hpp"
#include "routine.hpp"

namespace pywrap {

// What every wrapper of one module shares.
struct Context {
    const char* module = nullptr;
    PyObject* error = nullptr;  // the module exception, kept out of the module dictionary
};

// Derived once per routine when the module initialises.
struct Prepared {
    const Routine* row = nullptr;
    const Context* ctx = nullptr;
    Signature sig;
    // Keyword names interned once: the interpreter interns the names of a
    // call written in source, so most keywords match by pointer.
    std::array<PyObject*, kMaxSlots> names{};
    std::string format;  // "OO|O:_mod.name", for calls the fast matching leaves to the parser
    std::array<char*, kMaxSlots + 1> keywords{};
    std::string doc;

    bool prepare(const Routine& r, const Context& c);  // false with the exception set (module.cpp)
};

}  // namespace pywrap

#endif
