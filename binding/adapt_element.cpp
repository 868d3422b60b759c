// Counts, indices, attribute values and positions of single elements.
#include "adapters.hpp"
#include "engine.hpp"

namespace binding::adapt {

void nbobjects(const i32* typelt, i32* nbelt) { *nbelt = GetNbObjects(typelt); }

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

// By element index: the attribute symbol is first turned into the engine's
// attribute index; only a positive index names an attribute, so anything
// else leaves the result at 0.0 without asking for a value.
namespace {
template <typename Value>
void by_index(Value entry, const i32* num, const char* sattr, float* val, i32 len_sattr) {
    std::int16_t k = GetIndexAttr(sattr, len_sattr);
    if (k <= 0) return;
    entry(num, &k, val);
}
}  // namespace

void nnodeattr(const i32* num, const char* sattr, float* rval, i32 len_sattr) {
    by_index(GetNodeAttr, num, sattr, rval, len_sattr);
}

void nlinkattr(const i32* num, const char* sattr, float* val, i32 len_sattr) {
    by_index(GetLinkAttr, num, sattr, val, len_sattr);
}

// GetTankAttr also returns a value of its own; the one written through the
// argument is the one callers get.
void ntankattr(const i32* num, const char* sattr, float* val, i32 len_sattr) {
    by_index([](const i32* n, const std::int16_t* k, float* v) { (void)GetTankAttr(n, k, v); }, num, sattr, val,
             len_sattr);
}

void nodexyz(const char* sid, double* x, double* y, float* z, float* dz, i32 len_sid) {
    NodePosbyID(sid, x, y, z, dz, len_sid);
}

}  // namespace binding::adapt
