// Stand-in entries: counts, indices, attribute values and positions.
#include "core.hpp"

using namespace standin;

extern "C" {

int32_t ORV_CALLEE GetNbObjects(const int32_t* typelt) {
    Rec("GetNbObjects").i(typelt);
    return result("GetNbObjects", g_net.count(*typelt));
}

void ORV_CALLEE GetElementIndex(const int32_t* typelt, const char* sid, int32_t* num, int32_t len_sid) {
    Rec("GetElementIndex").i(typelt).s(sid, len_sid).i(num).len(len_sid);
    int32_t k = g_net.index(*typelt, key(sid, len_sid));
    put("GetElementIndex", 2, num, sizeof *num, [&] {
        if (k > 0) *num = k;
    });
}

namespace {
float value_by_id(const char* entry, int32_t type, const char* sid, const char* sattr, int32_t ls, int32_t la,
                  bool mean) {
    Rec(entry).s(sid, ls).s(sattr, la).len(ls).len(la);
    return result(entry, g_net.value(type, key(sid, ls), key(sattr, la), mean));
}
}  // namespace

float ORV_CALLEE NodeValbyID(const char* sid, const char* sattr, int32_t ls, int32_t la) {
    return value_by_id("NodeValbyID", standin::kNode, sid, sattr, ls, la, false);
}
float ORV_CALLEE LinkValbyID(const char* sid, const char* sattr, int32_t ls, int32_t la) {
    return value_by_id("LinkValbyID", standin::kBranch, sid, sattr, ls, la, false);
}
float ORV_CALLEE MeanValbyID(const char* sid, const char* sattr, int32_t ls, int32_t la) {
    return value_by_id("MeanValbyID", standin::kNode, sid, sattr, ls, la, true);
}
float ORV_CALLEE TankValbyID(const char* sid, const char* sattr, int32_t ls, int32_t la) {
    return value_by_id("TankValbyID", standin::kTank, sid, sattr, ls, la, false);
}

int16_t ORV_CALLEE GetIndexAttr(const char* sattr, int32_t len_sattr) {
    Rec("GetIndexAttr").s(sattr, len_sattr).len(len_sattr);
    return result("GetIndexAttr", standin::attribute_index(key(sattr, len_sattr)));
}

namespace {
void attr_by_index(const char* entry, int32_t type, const int32_t* num, const int16_t* attr, float* val) {
    Rec(entry).i(num).i16(attr).f(val);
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
    Rec("NodePosbyID").s(sid, len_sid).d(x).d(y).f(z).f(dz).len(len_sid);
    const standin::Node* n = g_net.node(key(sid, len_sid));
    put("NodePosbyID", 1, x, sizeof *x, [&] { if (n) *x = n->x; });
    put("NodePosbyID", 2, y, sizeof *y, [&] { if (n) *y = n->y; });
    put("NodePosbyID", 3, z, sizeof *z, [&] { if (n) *z = n->z; });
    put("NodePosbyID", 4, dz, sizeof *dz, [&] { if (n) *dz = n->dz; });
}

}  // extern "C"
