// Opening, closing and steering the engine.
#ifndef BINDING_ADAPT_CONTROL_HPP
#define BINDING_ADAPT_CONTROL_HPP

#include "adapt_common.hpp"
#include "engine.hpp"
#include "profiles.hpp"
#include "state.hpp"

namespace binding::adapt {

// The raw date is kept even when it fails the rule: the version gates of
// later calls compare against what the engine said, not against the status.
inline void iniorv(i32* istat) {
    i32 v = VBOpenOrvana();
    vers_tlvdll = v;
    *istat = open_status(v, this_profile().min_open);
}

inline void iniorvfld(const char* folder, i32* istat, i32 len_folder) {
    i32 v = VBOpenOrvanaFld(folder, len_folder);
    vers_tlvdll = v;
    *istat = open_status(v, this_profile().min_open_folder);
}

inline void closeorv() { VBCloseOrvana(); }

inline void batchmode(const i32* batch, i32* istat) { *istat = SetBatchMode(batch); }

inline void cwfold(const char* folder, std::int8_t* exists, i32 len_folder) {
    cChangeWorkFolder(folder, exists, len_folder);
}

}  // namespace binding::adapt

#endif
