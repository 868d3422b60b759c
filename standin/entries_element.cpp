// Stand-in entries: counts, indices, attribute values and positions.
#include "core.hpp"
#include "shared.hpp"

namespace standin {

std::int32_t object_count(const char* entry, const std::int32_t* typelt) {
    Rec(entry).i(typelt);
    // The count for the type goes back through result.
    return result(entry, g_net.count(*typelt));
}

float value_by_id(const char* entry, std::int32_t type, const char* sid, const char* sattr, std::int32_t ls,
                  std::int32_t la, bool mean) {
    Rec(entry).s(sid, ls).s(sattr, la).len(ls).len(la);
    // The mean flag is passed straight to g_net.value; only the mean entries set it.
    return result(entry, g_net.value(type, key(sid, ls), key(sattr, la), mean));
}

std::int16_t index_of_attribute(const char* entry, const char* sattr, std::int32_t len_sattr) {
    Rec(entry).s(sattr, len_sattr).len(len_sattr);
    // The index comes back as the entry's own result, not through an argument.
    return result(entry, attribute_index(key(sattr, len_sattr)));
}

void node_position(const char* entry, const char* sid, double* x, double* y, float* z, float* dz,
                   std::int32_t len_sid) {
    Rec(entry).s(sid, len_sid).d(x).d(y).f(z).f(dz).len(len_sid);
    // nullptr for an unknown id, so none of the four lambdas writes anything.
    const Node* n = g_net.node(key(sid, len_sid));
    // x, y, z and dz take argument positions 1 to 4.
    put(entry, 1, x, sizeof *x, [&] { if (n) *x = n->x; });
    put(entry, 2, y, sizeof *y, [&] { if (n) *y = n->y; });
    put(entry, 3, z, sizeof *z, [&] { if (n) *z = n->z; });
    put(entry, 4, dz, sizeof *dz, [&] { if (n) *dz = n->dz; });
}

}  // namespace standin

using namespace standin;

extern "C" {

int32_t ORV_CALLEE GetNbObjects(const int32_t* typelt) { return object_count("GetNbObjects", typelt); }

void ORV_CALLEE GetElementIndex(const int32_t* typelt, const char* sid, int32_t* num, int32_t len_sid) {
    Rec("GetElementIndex").i(typelt).s(sid, len_sid).i(num).len(len_sid);
    // A positive index means the element was found; otherwise num is left unwritten.
    int32_t k = g_net.index(*typelt, key(sid, len_sid));
    put("GetElementIndex", 2, num, sizeof *num, [&] {
        if (k > 0) *num = k;
    });
}

float ORV_CALLEE NodeValbyID(const char* sid, const char* sattr, int32_t ls, int32_t la) {
    return value_by_id("NodeValbyID", standin::kNode, sid, sattr, ls, la, false);
}
float ORV_CALLEE LinkValbyID(const char* sid, const char* sattr, int32_t ls, int32_t la) {
    return value_by_id("LinkValbyID", standin::kBranch, sid, sattr, ls, la, false);
}
float ORV_CALLEE MeanValbyID(const char* sid, const char* sattr, int32_t ls, int32_t la) {
    // Reads nodes like NodeValbyID, but with the mean flag set.
    return value_by_id("MeanValbyID", standin::kNode, sid, sattr, ls, la, true);
}
float ORV_CALLEE TankValbyID(const char* sid, const char* sattr, int32_t ls, int32_t la) {
    return value_by_id("TankValbyID", standin::kTank, sid, sattr, ls, la, false);
}

int16_t ORV_CALLEE GetIndexAttr(const char* sattr, int32_t len_sattr) {
    return index_of_attribute("GetIndexAttr", sattr, len_sattr);
}

namespace {
void attr_by_index(const char* entry, int32_t type, const int32_t* num, const int16_t* attr, float* val) {
    Rec(entry).i(num).i16(attr).f(val);
    // val is argument position 2, after num and attr.
    put(entry, 2, val, sizeof *val, [&] { *val = g_net.value_at(type, *num, *attr); });
}
}  // namespace

void ORV_CALLEE GetNodeAttr(const int32_t* num, const int16_t* attr, float* val) {
    attr_by_index("GetNodeAttr", standin::kNode, num, attr, val);
}
void ORV_CALLEE GetLinkAttr(const int32_t* num, const int16_t* attr, float* val) {
    attr_by_index("GetLinkAttr", standin::kBranch, num, attr, val);
}
float ORV_CALLEE GetTankAttr(const int32_t* num, const int16_t* attr, float* val) {
    attr_by_index("GetTankAttr", standin::kTank, num, attr, val);
    // The entry's own result is not the attribute value.
    return result("GetTankAttr", -1.0f);
}

void ORV_CALLEE NodePosbyID(const char* sid, double* x, double* y, float* z, float* dz, int32_t len_sid) {
    node_position("NodePosbyID", sid, x, y, z, dz, len_sid);
}

}  // extern "C"
