// The build being compiled: its profile (-DBINDING_PROFILE=<index>), checked
// at compile time against the engine library it links (-DBINDING_LIBRARY)
// and the entry set whose forms of the changed entries engine.hpp declares
// (ORV_OLDER_ENTRIES for the older one), and its routine table.
//
// Included once per build, by the module unit; the ABI job's import check
// (tests/abi) compiles the same table for each build. A build's objects
// hold the adapters this table reaches and no others, so they reference
// exactly the engine entries of its routines.
#ifndef BINDING_BUILD_HPP
#define BINDING_BUILD_HPP

#include "profiles.hpp"
#include "routines.hpp"

#ifndef BINDING_PROFILE
#error "an engine-binding build names its profile: -DBINDING_PROFILE=<index>"
#endif

namespace binding::build {

inline constexpr const Profile& kProfile = kProfiles[BINDING_PROFILE];

#ifdef BINDING_LIBRARY
static_assert(pywrap::detail::same(BINDING_LIBRARY, kProfile.library),
              "the build links the engine library of its profile");
#endif

#ifdef ORV_OLDER_ENTRIES
inline constexpr EntrySet kCompiledEntries = EntrySet::Older;
#else
inline constexpr EntrySet kCompiledEntries = EntrySet::Current;
#endif
static_assert(kCompiledEntries == kProfile.entries,
              "a build is compiled for its profile's entry set (ORV_OLDER_ENTRIES for the older one)");

inline constexpr auto kTable = rows_of<BINDING_PROFILE>();

}  // namespace binding::build

// The adapters read the open dates of the build's own profile.
const binding::Profile& binding::this_profile() { return build::kProfile; }

#endif
