// Routine adapters of the builds for the earlier engines (2014 to 2016b):
// inline, like the current ones (../adapters.hpp), and calling the older
// entry set.
#ifndef BINDING_EARLIER_ADAPTERS_HPP
#define BINDING_EARLIER_ADAPTERS_HPP

#include "adapt_control.hpp"      // opening the earlier engines
#include "adapt_entries.hpp"      // the current routines through the older entries
#include "adapt_generations.hpp"  // the older forms of the entries that changed
#include "adapt_signatures.hpp"   // older argument lists, and the routines of those builds only

#endif
