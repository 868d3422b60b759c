// The module unit of one engine-binding build; compiled once per profile.
// It is the only unit of a module that includes the adapters (through the
// build's table), so the module's objects hold the adapters of its own rows.
#include "../pywrap/wrapper.hpp"
#include "build.hpp"
#include "variables.hpp"

#ifndef BINDING_INIT
#error "an engine-binding build names its export: -DBINDING_INIT=PyInit_<module>"
#endif

#define BINDING_STR2(x) #x
#define BINDING_STR(x) BINDING_STR2(x)

namespace binding {
namespace {

using build::kProfile;
using build::kTable;

constexpr bool export_matches(const char* init, const char* module) {
    const char* prefix = "PyInit_";
    while (*prefix)
        if (*init++ != *prefix++) return false;
    return pywrap::detail::same(init, module);
}
static_assert(export_matches(BINDING_STR(BINDING_INIT), kProfile.module),
              "the export must be PyInit_ followed by the profile's module name");

PyModuleDef kDef = {PyModuleDef_HEAD_INIT, kProfile.module, nullptr, -1, nullptr, nullptr, nullptr, nullptr, nullptr};

}  // namespace
}  // namespace binding

PyMODINIT_FUNC BINDING_INIT() {
    using namespace binding;
    return pywrap::init_module(pywrap::module_spec<kTable>(&kDef, kEngineVars, kProfile.nvars));
}
