// Module variables of the engine-binding builds: the engine version date,
// then the widths of the identifier fields (a profile keeps the first
// `nvars` of them).
#ifndef BINDING_VARIABLES_HPP
#define BINDING_VARIABLES_HPP

#include "../pywrap/module.hpp"

namespace binding {

extern const pywrap::ModuleVar kEngineVars[3];

}  // namespace binding

#endif
