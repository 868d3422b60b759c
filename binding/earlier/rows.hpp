// Rows of the builds for the older engines: routines whose adapter or
// wrapper differs there, and the routines found only there. The table in
// ../routines.hpp places each at its slot.
#ifndef BINDING_EARLIER_ROWS_HPP
#define BINDING_EARLIER_ROWS_HPP

#include "../profiles.hpp"
#include "../routine.hpp"
#include "../state.hpp"
#include "adapters.hpp"

namespace binding::earlier {

inline constexpr std::uint64_t k2014to2015 = of(Release::R2014, Release::R2015);

// --- opening and closing
inline constexpr Routine iniorv =
    routine("iniorv", adapter<adapt::iniorv>, k2014to2015, {out(Elem::I32, "istat")});

// --- older entry set: commands, elements and series

// --- older entry set: demand codes, units and edits

// --- older signatures

// --- routines of the older builds only

}  // namespace binding::earlier

#endif
