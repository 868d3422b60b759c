// Stand-in entries of the older engines (2014 to 2016b): only the older
// stand-in carries them.
#include "core.hpp"

#ifdef ORV_OLDER_ENTRIES

using namespace standin;

extern "C" {

// --- opening and closing
int32_t ORV_CALLER cOpenOrvana() {
    Rec r("cOpenOrvana");
    g_net.open = true;
    return result("cOpenOrvana", kVersion2015);
}

// --- older entry set: commands, elements and series

// --- older entry set: demand codes, units and edits

// --- older forms of the entries whose argument lists changed

}  // extern "C"

#endif
