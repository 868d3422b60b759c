// Opening the earlier engines.
#ifndef BINDING_EARLIER_ADAPT_CONTROL_HPP
#define BINDING_EARLIER_ADAPT_CONTROL_HPP

#include "../adapt_common.hpp"
#include "../engine.hpp"
#include "../profiles.hpp"
#include "../state.hpp"

namespace binding::earlier::adapt {

// The 2014 and 2015 engines open through their own entry; the rule and the
// recorded date are those of the current builds, with the build's date.
inline void iniorv(i32* istat) {
    i32 v = cOpenOrvana();
    vers_tlvdll = v;
    *istat = open_status(v, this_profile().min_open);
}

}  // namespace binding::earlier::adapt

#endif
