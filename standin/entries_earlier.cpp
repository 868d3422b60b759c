// Stand-in entries of the older engines (2014 to 2016b): only the older
// stand-in carries them.
#include <iterator>
#include <vector>

#include "core.hpp"

#ifdef ORV_OLDER_ENTRIES

using namespace standin;

namespace {

// --- built-in data of the older signatures and of the older builds' own routines

// A node's (code, demand) pairs, stepped through by a cursor that
// cGetNbCsmPair opens and cGetNextCsmPair advances; past its end (or before
// any opening) nothing is written.
struct CodePair {
    const char* node;
    const char* code;
    float demand;
};
const CodePair kCodePairs[] = {
    {"N1", "DOM", 2.5f}, {"N1", "IND", 4.25f}, {"N1", "FIRE_HYDRANTS_RES1", 0.5f}, {"N2", "DOM", 5.0f}};
std::vector<std::size_t> g_pairs;
std::size_t g_next_pair = 0;

// Named selections; cSelection reads the one the last successful
// cSelectLen named.
struct NamedSelection {
    const char* name;
    int32_t type;
    std::vector<int32_t> members;
};
const NamedSelection kNamedSelections[] = {{"ZONE_A", kNode, {1, 2}}, {"MAINS", kBranch, {1, 2, 3}}};
const NamedSelection* g_held = nullptr;

ResetHook forget_older([] {
    g_pairs.clear();
    g_next_pair = 0;
    g_held = nullptr;
});

struct TextAttr {
    int32_t type;
    const char* id;
    const char* attr;
    const char* value;
};
// The tank's name is longer than an identifier-wide field.
const TextAttr kTextAttrs[] = {{kBranch, "B1", "MAT", "CAST IRON"}, {kTank, "T1", "NAME", "HILLTOP RESERVOIR NORTH"}};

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

extern "C" {

// --- opening and closing
int32_t ORV_CALLER cOpenOrvana() {
    Rec r("cOpenOrvana");
    g_net.open = true;
    return result("cOpenOrvana", kVersion2015);
}

// --- older entry set: commands, elements and series

// --- older entry set: demand codes, units and edits
// --- shared with the older entry adapters: cSelectLen, cSelection, cGetNextCsmPair, cStrAttrbyID
// Status 0 for a selection it holds, 1 otherwise (nothing written).
int32_t ORV_CALLER cSelectLen(const char* sname, int32_t* nbelt, int32_t* typelt, int32_t len_sname) {
    Rec("cSelectLen").s(sname, len_sname).i(nbelt).i(typelt).len(len_sname);
    std::string name = key(sname, len_sname);
    const NamedSelection* found = nullptr;
    for (const NamedSelection& s : kNamedSelections)
        if (name == s.name) found = &s;
    if (found) g_held = found;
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
    std::size_t written = g_held ? std::min(g_held->members.size(), cap(n)) : 0;
    put("cSelection", 1, selbuf, cap(n) * sizeof *selbuf, [&] {
        std::copy_n(g_held ? g_held->members.data() : nullptr, written, selbuf);
    });
}

void ORV_CALLER cGetNextCsmPair(char* scode, float* csm, int32_t* length, int32_t width) {
    Rec("cGetNextCsmPair").s(scode, width).f(csm).i(length).len(width);
    const CodePair* p = g_next_pair < g_pairs.size() ? &kCodePairs[g_pairs[g_next_pair++]] : nullptr;
    put("cGetNextCsmPair", 0, scode, cap(width), [&] {
        if (p) fill(scode, width, p->code);
    });
    put("cGetNextCsmPair", 1, csm, sizeof *csm, [&] {
        if (p) *csm = p->demand;
    });
    put("cGetNextCsmPair", 2, length, sizeof *length, [&] {
        if (p) *length = length_within(p->code, width);
    });
}

// Returns the length of the text it wrote, cut to the width it is told.
int32_t ORV_CALLER cStrAttrbyID(const int32_t* typelt, const char* sid, const char* sattr, char* str,
                                int32_t len_sid, int32_t len_sattr, int32_t width) {
    Rec("cStrAttrbyID").i(typelt).s(sid, len_sid).s(sattr, len_sattr).s(str, width).len(len_sid).len(len_sattr)
        .len(width);
    std::string id = key(sid, len_sid), attr = key(sattr, len_sattr);
    const char* value = nullptr;
    for (const TextAttr& a : kTextAttrs)
        if (a.type == *typelt && id == a.id && attr == a.attr) value = a.value;
    put("cStrAttrbyID", 3, str, cap(width), [&] {
        if (value) fill(str, width, value);
    });
    return result("cStrAttrbyID", value ? length_within(value, width) : 0);
}
// --- (end of the shared block)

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
    g_pairs.clear();
    g_next_pair = 0;
    for (std::size_t k = 0; k < std::size(kCodePairs); ++k)
        if (node == kCodePairs[k].node) g_pairs.push_back(k);
    put("cGetNbCsmPair", 1, nb, sizeof *nb, [&] {
        if (g_net.node(node)) *nb = static_cast<int32_t>(g_pairs.size());
    });
}

// --- older forms of the entries whose argument lists changed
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
