// Routine adapters: each takes its slots by address, in the row's order,
// then the hidden lengths of its character slots by value. They call the
// engine and adjust what comes back; they never touch Python objects.
//
// Adapters are inline functions, one header per family, included by the
// module unit: a build emits only the adapters its own table reaches, so its
// objects reference exactly the engine entries of its routines, whatever the
// linker does with unused code.
#ifndef BINDING_ADAPTERS_HPP
#define BINDING_ADAPTERS_HPP

#include "adapt_codes.hpp"        // demand codes, tables and simulation facts, water quality
#include "adapt_command.hpp"      // command language
#include "adapt_control.hpp"      // opening, closing and steering the engine
#include "adapt_demand.hpp"       // demand and device series, calibration and units
#include "adapt_edits.hpp"        // model edits, bulk results and statistics
#include "adapt_element.hpp"      // element attributes
#include "adapt_generations.hpp"  // the entries whose argument lists differ between generations
#include "adapt_ids.hpp"          // identifiers, selections, branch geometry and queries
#include "adapt_series.hpp"       // simulation run and result series

#endif
