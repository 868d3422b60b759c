// Routine adapters of the builds for the older engines (2014 to 2016b):
// the same slots as their current counterparts, other engine entries.
// Compiled with the older entry set's declarations (ORV_OLDER_ENTRIES).
#ifndef BINDING_EARLIER_ADAPTERS_HPP
#define BINDING_EARLIER_ADAPTERS_HPP

#include <cstdint>

namespace binding::earlier::adapt {

using i32 = std::int32_t;

// --- opening and closing
void iniorv(i32* istat);

// --- older entry set: commands, elements and series

// --- older entry set: demand codes, units and edits

// --- older signatures

// --- routines of the older builds only

}  // namespace binding::earlier::adapt

#endif
