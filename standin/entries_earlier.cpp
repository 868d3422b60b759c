// Stand-in entries of the older engines (2014 to 2016b): only the older
// stand-in carries them.
#include <vector>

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
// The older entries answer from the same built-in network as the current
// ones; identifiers by index, string attributes and branch shapes are kept
// here. (Data and helpers sit outside the C block.)
}  // extern "C"

namespace standin::older {

// Defined with cStrAttrbyID below.
std::string string_attribute(int32_t type, const std::string& id, const std::string& attr);

namespace {

const char* const kNodeIds[] = {"N1", "N2", "N3", "N4"};
const char* const kBranchIds[] = {"B1", "B2", "B3"};
const char* const kTankIds[] = {"T1"};

template <std::size_t N> std::string id_in(const char* const (&ids)[N], int32_t num) {
    return num >= 1 && static_cast<std::size_t>(num) <= N ? ids[num - 1] : "";
}

std::string id_at(int32_t type, int32_t num) {
    switch (type) {
    case kNode: return id_in(kNodeIds, num);
    case kBranch: return id_in(kBranchIds, num);
    case kTank: return id_in(kTankIds, num);
    default: return {};
    }
}

// A branch runs straight from its first node to its second; its bends
// (as many as GetNbCoudes counts) split that line evenly.
struct Branch {
    const char* id;
    const char* from;
    const char* to;
    int32_t bends;
};
const Branch kBranchShapes[] = {{"B1", "N1", "N2", 0}, {"B2", "N2", "N3", 2}, {"B3", "N3", "N4", 5}};

const Branch* branch_named(const std::string& id) {
    for (const Branch& b : kBranchShapes)
        if (id == b.id) return &b;
    return nullptr;
}

// The points of a branch's polyline, at most `room`; the values are the
// attribute's value at every point, or (`along`) that value times the
// fraction of the branch run so far. Returns the number of points written.
int32_t branch_points(const char* entry, bool along, const char* sid, const char* attr, const int32_t* nbval,
                      double* xb, double* yb, float* zb, float* vb, int32_t ls, int32_t la) {
    int32_t room = std::max(*nbval, 0);
    Rec(entry).s(sid, ls).s(attr, la).i(nbval).list(xb, room).list(yb, room).list(zb, room).list(vb, room)
        .len(ls).len(la);
    std::string id = key(sid, ls);
    const Branch* b = branch_named(id);
    int32_t points = b ? b->bends + 2 : 0;
    int32_t n = std::min(points, room);
    const Node* p = b ? g_net.node(b->from) : nullptr;
    const Node* q = b ? g_net.node(b->to) : nullptr;
    float value = g_net.value(kBranch, id, key(attr, la), false);
    auto t = [&](int32_t k) { return static_cast<double>(k) / (points - 1); };
    // the last point is the second node exactly
    auto at = [&](double a, double b, int32_t k) { return k == points - 1 ? b : a + (b - a) * t(k); };
    std::size_t c = cap(room);
    put(entry, 3, xb, c * sizeof *xb, [&] { for (int32_t k = 0; k < n; ++k) xb[k] = at(p->x, q->x, k); });
    put(entry, 4, yb, c * sizeof *yb, [&] { for (int32_t k = 0; k < n; ++k) yb[k] = at(p->y, q->y, k); });
    put(entry, 5, zb, c * sizeof *zb, [&] {
        for (int32_t k = 0; k < n; ++k) zb[k] = static_cast<float>(at(p->z, q->z, k));
    });
    put(entry, 6, vb, c * sizeof *vb, [&] {
        for (int32_t k = 0; k < n; ++k) vb[k] = along ? value * static_cast<float>(t(k)) : value;
    });
    return result(entry, n);
}

float value_by_id(const char* entry, int32_t type, bool mean, const char* sid, const char* sattr, int32_t ls,
                  int32_t la) {
    Rec(entry).s(sid, ls).s(sattr, la).len(ls).len(la);
    return result(entry, g_net.value(type, key(sid, ls), key(sattr, la), mean));
}

int32_t series_by_id(const char* entry, bool measured, const int32_t* typelt, const char* sid, const char* sattr,
                     const int32_t* nbval, float* vec_tim, float* vec_val, const float* interval, int32_t ls,
                     int32_t la) {
    int32_t room = std::max(*nbval, 0);
    Rec(entry).i(typelt).s(sid, ls).s(sattr, la).i(nbval).list(vec_tim, room).list(vec_val, room).f(interval)
        .len(ls).len(la);
    int32_t n = g_net.series(*typelt, key(sid, ls), key(sattr, la), measured, *interval, cap(room), vec_tim, vec_val);
    apply(entry, 4, vec_tim, cap(room) * sizeof(float));
    apply(entry, 5, vec_val, cap(room) * sizeof(float));
    return result(entry, n);
}

}  // namespace
}  // namespace standin::older

using namespace standin::older;

extern "C" {

void ORV_CALLER cCloseOrvana() {
    Rec r("cCloseOrvana");
    g_net.open = false;
}

void ORV_CALLER cCmdAddForExec(const char* scmd, int32_t len_scmd) {
    Rec("cCmdAddForExec").s(scmd, len_scmd).len(len_scmd);
    g_net.queued.push_back(key(scmd, len_scmd));
}

void ORV_CALLER cCmdGen(const int32_t* mprinc, const int32_t* mmodul, const int32_t* word, const char* scmd,
                        const int32_t* extmode, int32_t len_scmd) {
    Rec("cCmdGen").i(mprinc).i(mmodul).i(word).s(scmd, len_scmd).i(extmode).len(len_scmd);
    g_net.queued.push_back(standin::keyword_of(*mprinc) + " " + key(scmd, len_scmd));
}

int32_t ORV_CALLER cCmdCommit(const int32_t* flg) {
    Rec("cCmdCommit").i(flg);
    g_net.queued.clear();
    return result("cCmdCommit", 0);
}

int32_t ORV_CALLER cCmdExec(const char* scmd, int32_t len_scmd) {
    Rec("cCmdExec").s(scmd, len_scmd).len(len_scmd);
    return result("cCmdExec", len_scmd > 0 ? 0 : 1);
}

int32_t ORV_CALLER cExecCmdFileArgs(const char* filename, const char* args, int32_t lf, int32_t la) {
    Rec("cExecCmdFileArgs").s(filename, lf).s(args, la).len(lf).len(la);
    return result("cExecCmdFileArgs", lf > 0 ? 0 : 2);
}

int32_t ORV_CALLER cExecCmdFile(const char* filename, int32_t lf) {
    Rec("cExecCmdFile").s(filename, lf).len(lf);
    return result("cExecCmdFile", lf > 0 ? 0 : 2);
}

int32_t ORV_CALLER cGetNbObjects(const int32_t* typelt) {
    Rec("cGetNbObjects").i(typelt);
    return result("cGetNbObjects", g_net.count(*typelt));
}

float ORV_CALLER cNodeValbyID(const char* sid, const char* sattr, int32_t ls, int32_t la) {
    return value_by_id("cNodeValbyID", kNode, false, sid, sattr, ls, la);
}
float ORV_CALLER cBranchValbyID(const char* sid, const char* sattr, int32_t ls, int32_t la) {
    return value_by_id("cBranchValbyID", kBranch, false, sid, sattr, ls, la);
}
float ORV_CALLER cMeanValbyID(const char* sid, const char* sattr, int32_t ls, int32_t la) {
    return value_by_id("cMeanValbyID", kNode, true, sid, sattr, ls, la);
}
float ORV_CALLER cRsvValbyID(const char* sid, const char* sattr, int32_t ls, int32_t la) {
    return value_by_id("cRsvValbyID", kTank, false, sid, sattr, ls, la);
}

int16_t ORV_CALLER cGetIndexAttr(const char* sattr, int32_t len_sattr) {
    Rec("cGetIndexAttr").s(sattr, len_sattr).len(len_sattr);
    return result("cGetIndexAttr", standin::attribute_index(key(sattr, len_sattr)));
}

void ORV_CALLER cNodePosbyID(const char* sid, double* x, double* y, float* z, float* dz, int32_t len_sid) {
    Rec("cNodePosbyID").s(sid, len_sid).d(x).d(y).f(z).f(dz).len(len_sid);
    const Node* n = g_net.node(key(sid, len_sid));
    put("cNodePosbyID", 1, x, sizeof *x, [&] { if (n) *x = n->x; });
    put("cNodePosbyID", 2, y, sizeof *y, [&] { if (n) *y = n->y; });
    put("cNodePosbyID", 3, z, sizeof *z, [&] { if (n) *z = n->z; });
    put("cNodePosbyID", 4, dz, sizeof *dz, [&] { if (n) *dz = n->dz; });
}

int32_t ORV_CALLER cGetIdElem(const int32_t* typelt, const int32_t* num, char* sid, int32_t width) {
    Rec("cGetIdElem").i(typelt).i(num).s(sid, width).len(width);
    std::string id = id_at(*typelt, *num);
    put("cGetIdElem", 2, sid, cap(width), [&] {
        if (!id.empty()) fill(sid, width, id);
    });
    return result("cGetIdElem", static_cast<int32_t>(std::min(id.size(), cap(width))));
}

int32_t ORV_CALLEE cStrAttrbyNum(const int32_t* typelt, const int32_t* num, const char* sattr, char* str,
                                 int32_t la, int32_t width) {
    Rec("cStrAttrbyNum").i(typelt).i(num).s(sattr, la).s(str, width).len(la).len(width);
    std::string v = string_attribute(*typelt, id_at(*typelt, *num), key(sattr, la));
    put("cStrAttrbyNum", 3, str, cap(width), [&] {
        if (!v.empty()) fill(str, width, v);
    });
    return result("cStrAttrbyNum", static_cast<int32_t>(std::min(v.size(), cap(width))));
}

// 0 for an identifier the engine does not hold.
int32_t ORV_CALLER cGetIndexElemByID(const int32_t* typelt, const char* sid, int32_t len_sid) {
    Rec("cGetIndexElemByID").i(typelt).s(sid, len_sid).len(len_sid);
    return result("cGetIndexElemByID", g_net.index(*typelt, key(sid, len_sid)));
}

int32_t ORV_CALLER cBranchXYZV(const char* sid, const char* attr, const int32_t* nbval, double* xb, double* yb,
                               float* zb, float* vb, int32_t ls, int32_t la) {
    return branch_points("cBranchXYZV", false, sid, attr, nbval, xb, yb, zb, vb, ls, la);
}

int32_t ORV_CALLER cBranchXYZDV(const char* sid, const char* attr, const int32_t* nbval, double* xb, double* yb,
                                float* zb, float* vb, int32_t ls, int32_t la) {
    return branch_points("cBranchXYZDV", true, sid, attr, nbval, xb, yb, zb, vb, ls, la);
}

void ORV_CALLER cGetBranchNodes(const int32_t* iarc, int32_t* ni, int32_t* nf) {
    Rec("cGetBranchNodes").i(iarc).i(ni).i(nf);
    const Branch* b = branch_named(id_at(kBranch, *iarc));
    put("cGetBranchNodes", 1, ni, sizeof *ni, [&] { if (b) *ni = g_net.index(kNode, b->from); });
    put("cGetBranchNodes", 2, nf, sizeof *nf, [&] { if (b) *nf = g_net.index(kNode, b->to); });
}

int32_t ORV_CALLER cTSValbyId(const int32_t* typelt, const char* sid, const char* sattr, const int32_t* nbval,
                              float* vec_tim, float* vec_val, const float* interval, int32_t ls, int32_t la) {
    return series_by_id("cTSValbyId", false, typelt, sid, sattr, nbval, vec_tim, vec_val, interval, ls, la);
}

int32_t ORV_CALLER cNbMesbyId(const int32_t* typelt, const char* sid, const char* sattr, int32_t ls, int32_t la) {
    Rec("cNbMesbyId").i(typelt).s(sid, ls).s(sattr, la).len(ls).len(la);
    return result("cNbMesbyId", g_net.measured_count(*typelt, key(sid, ls), key(sattr, la)));
}

int32_t ORV_CALLER cTSMesbyId(const int32_t* typelt, const char* sid, const char* sattr, const int32_t* nbval,
                              float* vec_tim, float* vec_val, const float* interval, int32_t ls, int32_t la) {
    return series_by_id("cTSMesbyId", true, typelt, sid, sattr, nbval, vec_tim, vec_val, interval, ls, la);
}


// --- older entry set: demand codes, units and edits
}  // extern "C"

namespace standin::older {

// Defined with cGetNextCsmPair below: the demand of `code` at `node`.
bool node_demand(const std::string& node, const std::string& code, float* demand);

namespace {

struct Indicator {
    int32_t type;
    const char* id;
    float val;
    int32_t ival;
};
const Indicator kIndicators[] = {{kNode, "N1", 0.25f, 1}, {kBranch, "B2", 1.5f, 0}};

struct Named {
    const char* key;
    const char* text;
};
const Named kSysVars[] = {{"TITLE", "Old town network"}, {"VERSION", "2015"}};
const Named kUnitNames[] = {{"P", "bar"}, {"Q", "m3/h"}, {"H", "m"}};

template <std::size_t N> const Named* named(const Named (&list)[N], const std::string& k) {
    for (const Named& n : list)
        if (k == n.key) return &n;
    return nullptr;
}

// A text in a fixed field and its length beside it; nothing is written for
// a name the engine does not hold.
void named_text(const char* entry, const Named* found, char* field, int32_t width, int32_t* length) {
    put(entry, 1, field, cap(width), [&] {
        if (found) fill(field, width, found->text);
    });
    put(entry, 2, length, sizeof *length, [&] {
        if (found) *length = static_cast<int32_t>(std::min(std::strlen(found->text), cap(width)));
    });
}

}  // namespace
}  // namespace standin::older

extern "C" {

void ORV_CALLER cGetIndCal(const int32_t* typelt, const char* sid, float* val, int32_t* ival, int32_t len_sid) {
    Rec("cGetIndCal").i(typelt).s(sid, len_sid).f(val).i(ival).len(len_sid);
    const Indicator* found = nullptr;
    for (const Indicator& c : kIndicators)
        if (c.type == *typelt && key(sid, len_sid) == c.id) found = &c;
    put("cGetIndCal", 2, val, sizeof *val, [&] { if (found) *val = found->val; });
    put("cGetIndCal", 3, ival, sizeof *ival, [&] { if (found) *ival = found->ival; });
}

void ORV_CALLER cGetSysVar(const char* varname, char* sval, int32_t* len_val, int32_t ln, int32_t width) {
    Rec("cGetSysVar").s(varname, ln).s(sval, width).i(len_val).len(ln).len(width);
    named_text("cGetSysVar", named(kSysVars, key(varname, ln)), sval, width, len_val);
}

void ORV_CALLER cGetUnitName(const char* attr, char* att_name, int32_t* len_name, int32_t la, int32_t width) {
    Rec("cGetUnitName").s(attr, la).s(att_name, width).i(len_name).len(la).len(width);
    named_text("cGetUnitName", named(kUnitNames, key(attr, la)), att_name, width, len_name);
}

// Status 0: found; 1: no such node; 2: the node does not carry the code.
int32_t ORV_CALLER cCSNodebyID(const char* sid, const char* scode, float* csm, int32_t ls, int32_t lc) {
    Rec("cCSNodebyID").s(sid, ls).s(scode, lc).f(csm).len(ls).len(lc);
    std::string node = key(sid, ls);
    float demand = 0.0f;
    bool found = node_demand(node, key(scode, lc), &demand);
    put("cCSNodebyID", 2, csm, sizeof *csm, [&] { if (found) *csm = demand; });
    return result("cCSNodebyID", found ? 0 : g_net.node(node) ? 2 : 1);
}

// A file needs a name.
int32_t ORV_CALLER cSaveFile(const char* sfile, const char* sversion, int32_t lf, int32_t lv) {
    Rec("cSaveFile").s(sfile, lf).s(sversion, lv).len(lf).len(lv);
    return result("cSaveFile", key(sfile, lf).empty() ? 2 : 0);
}

// --- shared with the older signatures: cSelectLen, cSelection, cGetNextCsmPair, cStrAttrbyID
// Built-in selections, demand pairs and string attributes of the older
// engine, and the two pieces of state the entries keep: the selection that
// the last successful cSelectLen named (cSelection reads it) and the cursor
// over one node's (code, demand) pairs. The entry that opens that cursor
// (cGetNbCsmPair) calls open_csm_pairs(node); cGetNextCsmPair steps it and
// writes nothing past its end or before any opening.
}  // extern "C"

namespace standin::older {

namespace {

struct Selected {
    const char* name;
    int32_t type;
    std::vector<int32_t> members;
};
const Selected kSelections[] = {{"PUMPS", kBranch, {1, 3}}, {"LOW", kNode, {2, 4}},  {"TANKS", kTank, {1}},
                                {"ZONE_A", kNode, {1, 2}},   {"MAINS", kBranch, {1, 2, 3}}};
const Selected* g_selected = nullptr;

struct CsmPair {
    const char* node;
    const char* code;
    float demand;
};
// The longest code fills the whole 18-character field.
const CsmPair kCsmPairs[] = {{"N1", "DOM", 2.5f},
                             {"N1", "IND", 4.25f},
                             {"N1", "FIRE_HYDRANTS_RES1", 0.5f},
                             {"N2", "DOM", 5.0f},
                             {"N2", "COMMERCE", 0.75f}};
std::vector<const CsmPair*> g_csm_cursor;
std::size_t g_csm_next = 0;

struct StrAttr {
    int32_t type;
    const char* id;
    const char* attr;
    const char* value;
};
const StrAttr kStrAttrs[] = {
    {kBranch, "B1", "MAT", "CAST IRON"},
    {kBranch, "B3", "MAT", "ASBESTOS CEMENT"},
    {kNode, "N2", "ZONE", "SOUTH"},
    // longer than an identifier-wide field
    {kTank, "T1", "NAME", "HILLTOP RESERVOIR NORTH"},
};

ResetHook forget_state([] {
    g_selected = nullptr;
    g_csm_cursor.clear();
    g_csm_next = 0;
});

}  // namespace

std::size_t open_csm_pairs(const std::string& node) {
    g_csm_cursor.clear();
    g_csm_next = 0;
    for (const CsmPair& p : kCsmPairs)
        if (node == p.node) g_csm_cursor.push_back(&p);
    return g_csm_cursor.size();
}

bool node_demand(const std::string& node, const std::string& code, float* demand) {
    for (const CsmPair& p : kCsmPairs)
        if (node == p.node && code == p.code) {
            *demand = p.demand;
            return true;
        }
    return false;
}

std::string string_attribute(int32_t type, const std::string& id, const std::string& attr) {
    for (const StrAttr& a : kStrAttrs)
        if (a.type == type && id == a.id && attr == a.attr) return a.value;
    return {};
}

}  // namespace standin::older

extern "C" {

// Status 0 for a selection the engine holds, 1 for any other name.
int32_t ORV_CALLER cSelectLen(const char* sname, int32_t* nbelt, int32_t* typelt, int32_t len_sname) {
    Rec("cSelectLen").s(sname, len_sname).i(nbelt).i(typelt).len(len_sname);
    std::string name = key(sname, len_sname);
    const Selected* found = nullptr;
    for (const Selected& s : kSelections)
        if (name == s.name) found = &s;
    if (found) g_selected = found;
    put("cSelectLen", 1, nbelt, sizeof *nbelt, [&] {
        if (found) *nbelt = static_cast<int32_t>(found->members.size());
    });
    put("cSelectLen", 2, typelt, sizeof *typelt, [&] {
        if (found) *typelt = found->type;
    });
    return result("cSelectLen", found ? 0 : 1);
}

void ORV_CALLER cSelection(const int32_t* nbelt, int32_t* selbuf) {
    int32_t n = std::max(*nbelt, 0);
    Rec("cSelection").i(nbelt).list(selbuf, n);
    std::size_t written = g_selected ? std::min(g_selected->members.size(), cap(n)) : 0;
    put("cSelection", 1, selbuf, cap(n) * sizeof *selbuf, [&] {
        for (std::size_t k = 0; k < written; ++k) selbuf[k] = g_selected->members[k];
    });
}

void ORV_CALLER cGetNextCsmPair(char* scode, float* csm, int32_t* length, int32_t width) {
    Rec("cGetNextCsmPair").s(scode, width).f(csm).i(length).len(width);
    const CsmPair* p = g_csm_next < g_csm_cursor.size() ? g_csm_cursor[g_csm_next++] : nullptr;
    put("cGetNextCsmPair", 0, scode, cap(width), [&] {
        if (p) fill(scode, width, p->code);
    });
    put("cGetNextCsmPair", 1, csm, sizeof *csm, [&] {
        if (p) *csm = p->demand;
    });
    put("cGetNextCsmPair", 2, length, sizeof *length, [&] {
        if (p) *length = static_cast<int32_t>(std::min(std::strlen(p->code), cap(width)));
    });
}

int32_t ORV_CALLER cStrAttrbyID(const int32_t* typelt, const char* sid, const char* sattr, char* str, int32_t ls,
                                int32_t la, int32_t width) {
    Rec("cStrAttrbyID").i(typelt).s(sid, ls).s(sattr, la).s(str, width).len(ls).len(la).len(width);
    std::string v = string_attribute(*typelt, key(sid, ls), key(sattr, la));
    put("cStrAttrbyID", 3, str, cap(width), [&] {
        if (!v.empty()) fill(str, width, v);
    });
    return result("cStrAttrbyID", static_cast<int32_t>(std::min(v.size(), cap(width))));
}


// --- the older builds' own routines and older signatures
}  // extern "C"

namespace standin::older {
namespace {

// Device series of these engines: whole numbers, `step` hours apart, rising
// by `rise` a point. A device's first attribute answers an empty symbol.
struct DeviceTrace {
    const char* id;
    const char* attr;
    int32_t points;
    float step;
    int32_t first;
    int32_t rise;
    int32_t mode;
};
const DeviceTrace kDeviceTraces[] = {{"V1", "OP", 6, 4.0f, 100, -20, 0}, {"P1", "ON", 8, 3.0f, 1, 0, 2}};

const char kOlderRefDate[] = "2016-03-15 00:00:00";

int32_t length_within(const char* text, int32_t width) {
    return static_cast<int32_t>(std::min(std::strlen(text), cap(width)));
}

}  // namespace
}  // namespace standin::older

extern "C" {


int32_t ORV_CALLER cSetBatchMode(const int32_t* batch) {
    Rec("cSetBatchMode").i(batch);
    g_net.batch = *batch;
    return result("cSetBatchMode", 0);
}

int32_t ORV_CALLER cSolveH() {
    Rec r("cSolveH");
    g_net.solved = true;
    return result("cSolveH", 0);
}

// An unknown node opens an empty cursor and gets no count written.
void ORV_CALLER cGetNbCsmPair(const char* sid, int32_t* nb, int32_t len_sid) {
    Rec("cGetNbCsmPair").s(sid, len_sid).i(nb).len(len_sid);
    std::string node = key(sid, len_sid);
    std::size_t count = open_csm_pairs(node);
    put("cGetNbCsmPair", 1, nb, sizeof *nb, [&] {
        if (g_net.node(node)) *nb = static_cast<int32_t>(count);
    });
}


// --- older forms of the entries whose argument lists changed
// The count comes back as the result. Demand series as in the current
// stand-in's TSDemand (24 and 4 points); a device's first attribute stands
// for an empty symbol.
int32_t ORV_CALLEE NBTSDemand(const char* scode, int32_t ls) {
    Rec("NBTSDemand").s(scode, ls).len(ls);
    std::string code = key(scode, ls);
    return result("NBTSDemand", code == "DOM" ? 24 : code == "IND" ? 4 : 0);
}

int32_t ORV_CALLEE NBTSDevice(const char* sid, const char* sattr, int32_t ls, int32_t la) {
    Rec("NBTSDevice").s(sid, ls).s(sattr, la).len(ls).len(la);
    std::string id = key(sid, ls), attr = key(sattr, la);
    int32_t n = 0;
    if (id == "V1" && (attr.empty() || attr == "OP")) n = 6;
    if (id == "P1" && (attr.empty() || attr == "Q" || attr == "ON")) n = 8;
    return result("NBTSDevice", n);
}

// Writes at most `nbval` points; returns how many it wrote.
int32_t ORV_CALLEE TSDevice(const char* sid, const char* acode, const int32_t* nbval, float* vec_tim,
                            int32_t* vec_val, int32_t* mode, int32_t len_sid, int32_t width_acode) {
    int32_t room = std::max(*nbval, 0);
    Rec("TSDevice").s(sid, len_sid).s(acode, width_acode).i(nbval).list(vec_tim, room).list(vec_val, room).i(mode)
        .len(len_sid).len(width_acode);
    std::string id = key(sid, len_sid), attr = key(acode, width_acode);
    const DeviceTrace* d = nullptr;
    for (const DeviceTrace& t : kDeviceTraces)
        if (!d && id == t.id && (attr.empty() || attr == t.attr)) d = &t;
    int32_t n = d ? std::min(d->points, room) : 0;
    put("TSDevice", 3, vec_tim, cap(room) * sizeof *vec_tim, [&] {
        for (int32_t k = 0; k < n; ++k) vec_tim[k] = d->step * static_cast<float>(k);
    });
    put("TSDevice", 4, vec_val, cap(room) * sizeof *vec_val, [&] {
        for (int32_t k = 0; k < n; ++k) vec_val[k] = d->first + d->rise * k;
    });
    put("TSDevice", 5, mode, sizeof *mode, [&] {
        if (d) *mode = d->mode;
    });
    return result("TSDevice", n);
}

// Returns the length of the date it wrote.
int32_t ORV_CALLER cGetDateref(char* sdate, int32_t width) {
    Rec("cGetDateref").s(sdate, width).len(width);
    put("cGetDateref", 0, sdate, cap(width), [&] { fill(sdate, width, kOlderRefDate); });
    return result("cGetDateref", length_within(kOlderRefDate, width));
}

}  // extern "C"

#endif
