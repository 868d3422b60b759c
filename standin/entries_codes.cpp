// Stand-in entries: demand codes, tables and simulation facts, water-quality
// vectors. The engine's cursors are kept here; each opening entry starts its
// cursor anew, and a next entry past the end (or before any opening) writes
// nothing. The cursors are not part of the network that a reset renews, so
// a test opens a cursor before it steps it.
#include <vector>

#include "core.hpp"
#include "shared.hpp"

namespace standin {

namespace {

// ---------------------------------------------------------------- built-in data

struct Code {
    const char* code;
    float demand;
    std::int32_t nodes;  // nodes that carry it; 0 = defined but not in use
};
const Code kCodes[] = {{"DOM", 12.5f, 3}, {"IND", 4.25f, 1}, {"FIRE_HYDRANTS_RES", 0.0f, 0}};

struct Pair {
    const char* node;
    const char* code;
    float demand;
};
// The longest code fills the whole 18-character field.
const Pair kPairs[] = {{"N1", "DOM", 2.5f}, {"N1", "IND", 4.25f}, {"N1", "FIRE_HYDRANTS_RES1", 0.5f},
                       {"N2", "DOM", 5.0f}, {"N2", "COMMERCE", 0.75f}, {"N3", "DOM", 5.0f}};

struct TableEntry {
    const char* table;
    std::int32_t ityp;
    const char* item;
    std::int32_t count;
};
const TableEntry kTables[] = {{"PUMPS", 1, "PU1", 3}, {"PUMPS", 1, "PU2", 1}, {"VALVES", 2, "V1", 2}};

struct Unstable {
    const char* id;
    std::int32_t type;
};
// Listed once a simulation has run.
const Unstable kUnstable[] = {{"B2", kBranch}, {"N3", kNode}};

const char kRefDate[] = "2021-03-15 00:00:00";

inline constexpr std::int32_t kWqComponents = 3;

struct WqVector {
    const char* node;
    const char* code;
    const char* attr;
    std::int32_t points;
    float c0;  // concentration at t = 0, falling by a tenth of c0 a step
};
const WqVector kWq[] = {{"N1", "CL2", "C", 4, 0.5f}, {"N1", "AGE", "A", 3, 2.0f}, {"N2", "CL2", "C", 5, 0.4f}};

// ---------------------------------------------------------------- cursors

// Positions into one of the lists above, chosen by the opening entry.
struct Cursor {
    std::vector<std::size_t> items;
    std::size_t next = 0;
    bool step(std::size_t& k) {
        if (next >= items.size()) return false;
        k = items[next++];
        return true;
    }
};
Cursor g_pairs, g_codes, g_table, g_unstable, g_wq;
ResetHook forget_cursors([] { g_pairs = g_codes = g_table = g_unstable = g_wq = Cursor(); });

template <typename T, std::size_t N, typename Pick> void open_cursor(Cursor& c, const T (&list)[N], Pick pick) {
    c.items.clear();
    c.next = 0;
    for (std::size_t k = 0; k < N; ++k)
        if (pick(list[k])) c.items.push_back(k);
}

std::int32_t length_of(const char* text, std::int32_t width) {
    return static_cast<std::int32_t>(std::min(std::strlen(text), cap(width)));
}

// A next entry of the form (field, value, length): the item's text, its
// value and its length; past the end of the cursor (no text) the engine
// writes nothing of its own.
template <typename V>
void next_item(const char* entry, const char* text, V value, char* field, V* place, int32_t* length, int32_t width) {
    put(entry, 0, field, cap(width), [&] {
        if (text) fill(field, width, text);
    });
    put(entry, 1, place, sizeof *place, [&] {
        if (text) *place = value;
    });
    put(entry, 2, length, sizeof *length, [&] {
        if (text) *length = length_of(text, width);
    });
}

}  // namespace

bool node_demand(std::string_view node, std::string_view code, float* demand) {
    for (const Pair& p : kPairs)
        if (node == p.node && code == p.code) {
            *demand = p.demand;
            return true;
        }
    return false;
}

std::size_t open_demand_pairs(std::string_view node) {
    open_cursor(g_pairs, kPairs, [&](const Pair& p) { return node == p.node; });
    return g_pairs.items.size();
}

void next_demand_pair(const char* entry, char* scode, float* csm, std::int32_t* length, std::int32_t width) {
    Rec(entry).s(scode, width).f(csm).i(length).len(width);
    std::size_t k = 0;
    const Pair* p = g_pairs.step(k) ? &kPairs[k] : nullptr;
    next_item(entry, p ? p->code : nullptr, p ? p->demand : 0.0f, scode, csm, length, width);
}

std::int32_t reference_date(const char* entry, int arg, char* sdate, std::int32_t width) {
    put(entry, arg, sdate, cap(width), [&] { fill(sdate, width, kRefDate); });
    return result(entry, length_of(kRefDate, width));
}

}  // namespace standin

using namespace standin;

extern "C" {

// ---------------------------------------------------------------- demand codes

// Status 0: found; 1: no such node; 2: the node does not carry the code.
int32_t ORV_CALLEE CSNodebyID(const char* sid, const char* scode, float* csm, int32_t len_sid, int32_t len_scode) {
    Rec("CSNodebyID").s(sid, len_sid).s(scode, len_scode).f(csm).len(len_sid).len(len_scode);
    std::string_view node = key(sid, len_sid);
    float demand = 0.0f;
    bool found = node_demand(node, key(scode, len_scode), &demand);
    // only a found pair writes (or lets a test write) the demand
    if (found) put("CSNodebyID", 2, csm, sizeof *csm, [&] { *csm = demand; });
    return result("CSNodebyID", found ? 0 : g_net.node(node) ? 2 : 1);
}

// `szcod` is the length of the node's longest code; an unknown node gets
// nothing written.
void ORV_CALLEE GetNbCsmPair(const char* sid, int32_t* nb, int32_t* szcod, int32_t len_sid) {
    Rec("GetNbCsmPair").s(sid, len_sid).i(nb).i(szcod).len(len_sid);
    std::string_view node = key(sid, len_sid);
    open_demand_pairs(node);
    if (!g_net.node(node)) return;
    std::size_t longest = 0;
    for (std::size_t k : g_pairs.items) longest = std::max(longest, std::strlen(kPairs[k].code));
    put("GetNbCsmPair", 1, nb, sizeof *nb, [&] { *nb = static_cast<int32_t>(g_pairs.items.size()); });
    put("GetNbCsmPair", 2, szcod, sizeof *szcod, [&] { *szcod = static_cast<int32_t>(longest); });
}

void ORV_CALLEE GetNextCsmPair(char* scode, float* csm, int32_t* length, int32_t width) {
    next_demand_pair("GetNextCsmPair", scode, csm, length, width);
}

void ORV_CALLEE GetUsedCodes(const int32_t* used_only, int32_t* nbc) {
    Rec("GetUsedCodes").i(used_only).i(nbc);
    bool used = *used_only != 0;
    open_cursor(g_codes, kCodes, [&](const Code& c) { return !used || c.nodes > 0; });
    put("GetUsedCodes", 1, nbc, sizeof *nbc, [&] { *nbc = static_cast<int32_t>(g_codes.items.size()); });
}

void ORV_CALLEE GetNextCodeCSMNodeCount(char* code, float* demand, int32_t* nodecount, int32_t* lncode,
                                        int32_t width) {
    Rec("GetNextCodeCSMNodeCount").s(code, width).f(demand).i(nodecount).i(lncode).len(width);
    std::size_t k = 0;
    const Code* c = g_codes.step(k) ? &kCodes[k] : nullptr;
    const char* e = "GetNextCodeCSMNodeCount";
    put(e, 0, code, cap(width), [&] {
        if (c) fill(code, width, c->code);
    });
    put(e, 1, demand, sizeof *demand, [&] {
        if (c) *demand = c->demand;
    });
    put(e, 2, nodecount, sizeof *nodecount, [&] {
        if (c) *nodecount = c->nodes;
    });
    put(e, 3, lncode, sizeof *lncode, [&] {
        if (c) *lncode = length_of(c->code, width);
    });
}

// ------------------------------------------------- tables and simulation facts

#ifndef ORV_OLDER_ENTRIES
// The current form: the width by address ahead of the field. Returns the
// length of the date it wrote.
int32_t ORV_CALLER cGetDateref(const int32_t* width, char* sdate) {
    Rec("cGetDateref").i(width).s(sdate, *width);
    return reference_date("cGetDateref", 1, sdate, *width);
}
#endif

int32_t ORV_CALLEE GetNbTimeSteps() {
    Rec r("GetNbTimeSteps");
    return result("GetNbTimeSteps", standin::kSteps);
}

void ORV_CALLEE GetNbTableEntry(const char* table, const int32_t* ityp, int32_t* nbc, int32_t len_table) {
    Rec("GetNbTableEntry").s(table, len_table).i(ityp).i(nbc).len(len_table);
    std::string_view name = key(table, len_table);
    std::int32_t t = *ityp;
    open_cursor(g_table, kTables, [&](const TableEntry& e) { return name == e.table && t == e.ityp; });
    put("GetNbTableEntry", 2, nbc, sizeof *nbc, [&] { *nbc = static_cast<int32_t>(g_table.items.size()); });
}

void ORV_CALLEE GetNextTableEntry(char* item, int32_t* ncount, int32_t* lnitem, int32_t width) {
    Rec("GetNextTableEntry").s(item, width).i(ncount).i(lnitem).len(width);
    std::size_t k = 0;
    const TableEntry* e = g_table.step(k) ? &kTables[k] : nullptr;
    next_item("GetNextTableEntry", e ? e->item : nullptr, e ? e->count : 0, item, ncount, lnitem, width);
}

void ORV_CALLEE GetNbSimErrDevice(int32_t* nbelt) {
    Rec("GetNbSimErrDevice").i(nbelt);
    bool solved = g_net.solved;
    open_cursor(g_unstable, kUnstable, [&](const Unstable&) { return solved; });
    put("GetNbSimErrDevice", 0, nbelt, sizeof *nbelt, [&] { *nbelt = static_cast<int32_t>(g_unstable.items.size()); });
}

void ORV_CALLEE GetNextSimErrDevice(char* item, int32_t* typelt, int32_t* lnitem, int32_t width) {
    Rec("GetNextSimErrDevice").s(item, width).i(typelt).i(lnitem).len(width);
    std::size_t k = 0;
    const Unstable* u = g_unstable.step(k) ? &kUnstable[k] : nullptr;
    next_item("GetNextSimErrDevice", u ? u->id : nullptr, u ? u->type : 0, item, typelt, lnitem, width);
}

// ---------------------------------------------------------------- water quality

int32_t ORV_CALLEE GetNBMaxWQcomp() {
    Rec r("GetNBMaxWQcomp");
    return result("GetNBMaxWQcomp", kWqComponents);
}

// Status 0, or -1 for a node the network does not hold (nothing written).
int32_t ORV_CALLEE GetWQDataInit(const char* snode, int32_t* nvec, int32_t len_snode) {
    Rec("GetWQDataInit").s(snode, len_snode).i(nvec).len(len_snode);
    std::string_view node = key(snode, len_snode);
    bool known = g_net.node(node) != nullptr;
    open_cursor(g_wq, kWq, [&](const WqVector& v) { return known && node == v.node; });
    put("GetWQDataInit", 1, nvec, sizeof *nvec, [&] {
        if (known) *nvec = static_cast<int32_t>(g_wq.items.size());
    });
    return result("GetWQDataInit", known ? 0 : -1);
}

// Writes at most `nvecx` points; `nvec` is the vector's own point count, so
// a caller can tell that its arrays were too short. Returns 0, or 1 past
// the last vector (nothing written).
int32_t ORV_CALLEE GetWQData(const int32_t* nvecx, int32_t* nvec, float* tvec, float* cvec, char* snode, char* scode,
                             char* attr, int32_t* lnod, int32_t* lcod, int32_t w_snode, int32_t w_scode,
                             int32_t w_attr) {
    std::int32_t room = static_cast<std::int32_t>(cap(*nvecx));
    Rec("GetWQData")
        .i(nvecx).i(nvec).list(tvec, room).list(cvec, room).s(snode, w_snode).s(scode, w_scode).s(attr, w_attr)
        .i(lnod).i(lcod).len(w_snode).len(w_scode).len(w_attr);
    std::size_t k = 0;
    const WqVector* v = g_wq.step(k) ? &kWq[k] : nullptr;
    const char* e = "GetWQData";
    put(e, 1, nvec, sizeof *nvec, [&] {
        if (v) *nvec = v->points;
    });
    std::int32_t n = v ? std::min(v->points, room) : 0;
    put(e, 2, tvec, cap(room) * sizeof(float), [&] {
        for (std::int32_t i = 0; i < n; ++i) tvec[i] = kStep * static_cast<float>(i);
    });
    put(e, 3, cvec, cap(room) * sizeof(float), [&] {
        for (std::int32_t i = 0; i < n; ++i) cvec[i] = v->c0 * (1.0f - 0.1f * static_cast<float>(i));
    });
    put(e, 4, snode, cap(w_snode), [&] {
        if (v) fill(snode, w_snode, v->node);
    });
    put(e, 5, scode, cap(w_scode), [&] {
        if (v) fill(scode, w_scode, v->code);
    });
    put(e, 6, attr, cap(w_attr), [&] {
        if (v) fill(attr, w_attr, v->attr);
    });
    put(e, 7, lnod, sizeof *lnod, [&] {
        if (v) *lnod = length_of(v->node, w_snode);
    });
    put(e, 8, lcod, sizeof *lcod, [&] {
        if (v) *lcod = length_of(v->code, w_scode);
    });
    return result(e, v ? 0 : 1);
}

}  // extern "C"
