// Module frame: creates a module from its routine table, with its docstring,
// module exception, routine objects and module-variable object.
#ifndef PYWRAP_MODULE_HPP
#define PYWRAP_MODULE_HPP

#include <cstddef>
#include <cstdint>

#include "python.hpp"
#include "routine.hpp"

namespace pywrap {

struct ModuleVar {
    const char* name;
    std::int32_t* address;  // the variable itself: its array views it in place
    bool writable;
};

struct ModuleSpec {
    PyModuleDef* def;
    const Routine* routines;
    std::size_t count;
    const vectorcallfunc* entries;  // the call path of each row (wrapper.hpp)
    const ModuleVar* vars;  // gathered in the object `pytlvsim`; none for the geometry module
    std::size_t nvars;
};

// Body of every PyInit_ function.
PyObject* init_module(const ModuleSpec& spec);

}  // namespace pywrap

#endif
