// The module unit of one engine-binding build; compiled once per profile.
#include "routines.hpp"
#include "wrapper.hpp"

#if !defined(BINDING_PROFILE) || !defined(BINDING_INIT)
#error "an engine-binding build names its profile and export: -DBINDING_PROFILE=<index> -DBINDING_INIT=PyInit_<module>"
#endif

#define BINDING_STR2(x) #x
#define BINDING_STR(x) BINDING_STR2(x)

namespace binding {
namespace {

constexpr const Profile& kProfile = kProfiles[BINDING_PROFILE];

constexpr bool export_matches(const char* init, const char* module) {
    const char* prefix = "PyInit_";
    while (*prefix)
        if (*init++ != *prefix++) return false;
    return detail::same(init, module);
}
static_assert(export_matches(BINDING_STR(BINDING_INIT), kProfile.module),
              "the export must be PyInit_ followed by the profile's module name");

#ifdef BINDING_LIBRARY
static_assert(detail::same(BINDING_LIBRARY, kProfile.library), "the build links the engine library of its profile");
#endif

constexpr auto kTable = rows_of<BINDING_PROFILE>();

PyModuleDef kDef = {PyModuleDef_HEAD_INIT, kProfile.module, nullptr, -1, nullptr, nullptr, nullptr, nullptr, nullptr};

}  // namespace

const Profile& this_profile() { return kProfile; }

}  // namespace binding

PyMODINIT_FUNC BINDING_INIT() {
    using namespace binding;
    return init_module(module_spec<kTable>(&kDef, kEngineVars, kProfile.nvars));
}
