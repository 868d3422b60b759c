// Counts, indices, attribute values and positions of single elements.
#ifndef BINDING_ADAPT_ELEMENT_HPP
#define BINDING_ADAPT_ELEMENT_HPP

#include "adapt_common.hpp"
#include "engine.hpp"

namespace binding::adapt {

// The count is GetNbObjects's return value; typelt is passed by address.
inline void nbobjects(const i32* typelt, i32* nbelt) { *nbelt = GetNbObjects(typelt); }

inline void geteltindex(const i32* typelt, const char* sid, i32* num, i32 len_sid) {
    GetElementIndex(typelt, sid, num, len_sid);
}

// The value is NodeValbyID's return, looked up by identifier and symbol; both texts go with their
// lengths.
inline void nodeattr(const char* sid, const char* sattr, float* val, i32 len_sid, i32 len_sattr) {
    *val = NodeValbyID(sid, sattr, len_sid, len_sattr);
}

inline void branchattr(const char* sid, const char* sattr, float* val, i32 len_sid, i32 len_sattr) {
    *val = LinkValbyID(sid, sattr, len_sid, len_sattr);
}

inline void nodemeanattr(const char* sid, const char* sattr, float* val, i32 len_sid, i32 len_sattr) {
    *val = MeanValbyID(sid, sattr, len_sid, len_sattr);
}

inline void rsvattr(const char* sid, const char* sattr, float* val, i32 len_sid, i32 len_sattr) {
    *val = TankValbyID(sid, sattr, len_sid, len_sattr);
}

// By element index: symbol to attribute index first (common::by_index).
inline void nnodeattr(const i32* num, const char* sattr, float* rval, i32 len_sattr) {
    // A symbol whose index is 0 or less leaves rval untouched, so it keeps whatever the caller
    // stored before.
    common::by_index(GetIndexAttr, GetNodeAttr, num, sattr, rval, len_sattr);
}

inline void nlinkattr(const i32* num, const char* sattr, float* val, i32 len_sattr) {
    // Same path as nnodeattr, with GetLinkAttr asked for the value.
    common::by_index(GetIndexAttr, GetLinkAttr, num, sattr, val, len_sattr);
}

inline void ntankattr(const i32* num, const char* sattr, float* val, i32 len_sattr) {
    // The tank getter also returns a value of its own; tank_value discards it and keeps what was
    // written through val.
    common::by_index(GetIndexAttr, common::tank_value, num, sattr, val, len_sattr);
}

inline void nodexyz(const char* sid, double* x, double* y, float* z, float* dz, i32 len_sid) {
    // x and y come back in double, z and dz in float.
    NodePosbyID(sid, x, y, z, dz, len_sid);
}

}  // namespace binding::adapt

#endif
