// Module variables of the engine-binding builds.
#include "variables.hpp"
#include "state.hpp"

namespace binding {

std::int32_t vers_tlvdll = 0;

namespace {
// Storage of the two width constants; scripts see them only through
// read-only array views.
std::int32_t sz_lid_var = kSzLid;
std::int32_t sz_sid_var = kSzSid;
}  // namespace

const pywrap::ModuleVar kEngineVars[3] = {
    {"vers_tlvdll", &vers_tlvdll, true},
    {"sz_lid", &sz_lid_var, false},
    {"sz_sid", &sz_sid_var, false},
};

}  // namespace binding
