// Counts, indices, attribute values and positions of single elements.
#include "adapt_common.hpp"
#include "adapters.hpp"
#include "engine.hpp"

namespace binding::adapt {

// The count is the engine's return value, written through nbelt.
void nbobjects(const i32* typelt, i32* nbelt) { *nbelt = GetNbObjects(typelt); }

// Nothing here presets num, unlike set_by_id, which starts its holder at 0; num is whatever
// GetElementIndex leaves.
void geteltindex(const i32* typelt, const char* sid, i32* num, i32 len_sid) {
    GetElementIndex(typelt, sid, num, len_sid);
}

void nodeattr(const char* sid, const char* sattr, float* val, i32 len_sid, i32 len_sattr) {
    *val = NodeValbyID(sid, sattr, len_sid, len_sattr);
}

void branchattr(const char* sid, const char* sattr, float* val, i32 len_sid, i32 len_sattr) {
    *val = LinkValbyID(sid, sattr, len_sid, len_sattr);
}

void nodemeanattr(const char* sid, const char* sattr, float* val, i32 len_sid, i32 len_sattr) {
    *val = MeanValbyID(sid, sattr, len_sid, len_sattr);
}

void rsvattr(const char* sid, const char* sattr, float* val, i32 len_sid, i32 len_sattr) {
    *val = TankValbyID(sid, sattr, len_sid, len_sattr);
}

// By element index: symbol to attribute index first (common::by_index).
void nnodeattr(const i32* num, const char* sattr, float* rval, i32 len_sattr) {
    // When the symbol gives an index of 0 or less, rval is not written at all and keeps the
    // caller's value.
    common::by_index(GetIndexAttr, GetNodeAttr, num, sattr, rval, len_sattr);
}

void nlinkattr(const i32* num, const char* sattr, float* val, i32 len_sattr) {
    common::by_index(GetIndexAttr, GetLinkAttr, num, sattr, val, len_sattr);
}

void ntankattr(const i32* num, const char* sattr, float* val, i32 len_sattr) {
    // common::tank_value drops GetTankAttr's own return, so the caller gets only the value written
    // through val.
    common::by_index(GetIndexAttr, common::tank_value, num, sattr, val, len_sattr);
}

// x and y come back as doubles, z and dz as floats, all written by the engine through the
// pointers.
void nodexyz(const char* sid, double* x, double* y, float* z, float* dz, i32 len_sid) {
    NodePosbyID(sid, x, y, z, dz, len_sid);
}

}  // namespace binding::adapt
