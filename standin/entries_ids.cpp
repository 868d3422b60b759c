// Stand-in entries: identifiers, string attributes and named selections;
// branch polylines and bounding boxes; end nodes, symmetric nodes,
// distances and shear stress.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>
#include <vector>

#include "core.hpp"
#include "shared.hpp"

namespace standin {

namespace {

// Identifiers by element index, per type (the built-in network's order).
const char* const kNodeIds[] = {"N1", "N2", "N3", "N4"};
const char* const kBranchIds[] = {"B1", "B2", "B3"};
const char* const kTankIds[] = {"T1"};

// Maps a 1-based number onto the table, so at(kBranchIds, 2) gives "B2"; zero, negative numbers
// and numbers past N give an empty view.
template <std::size_t N> std::string_view at(const char* const (&ids)[N], int32_t num) {
    return num >= 1 && static_cast<std::size_t>(num) <= N ? ids[num - 1] : "";
}

// An unknown type also gives an empty view, which callers treat as no element: nothing is filled
// and the returned length is 0.
std::string_view id_of(int32_t type, int32_t num) {
    switch (type) {
    case kNode: return at(kNodeIds, num);
    case kBranch: return at(kBranchIds, num);
    case kTank: return at(kTankIds, num);
    default: return {};
    }
}

struct StrAttr {
    int32_t type;
    const char* id;
    const char* attr;
    const char* value;
};
// Rows match on type, identifier and attribute together, so N1's "ZONE" gives "NORTH" but branch
// B1 asked for "ZONE" gives nothing.
const StrAttr kStrAttrs[] = {
    {kBranch, "B1", "MAT", "CAST IRON"},
    {kBranch, "B2", "MAT", "PVC"},
    {kBranch, "B3", "MAT", "STEEL"},
    {kNode, "N1", "ZONE", "NORTH"},
    {kNode, "N2", "ZONE", "SOUTH"},
    {kTank, "T1", "NAME", "HILLTOP RESERVOIR NORTH"},  // longer than an identifier-wide field
};

// The first matching row wins; no match gives an empty view.
std::string_view str_attr(int32_t type, std::string_view id, std::string_view attr) {
    for (const StrAttr& a : kStrAttrs)
        if (a.type == type && id == a.id && attr == a.attr) return a.value;
    return {};
}

struct Selected {
    const char* name;
    int32_t type;
    std::vector<int32_t> members;
};
// Members are 1-based element numbers of the selection's type, in the order fetch_selection writes
// them.
const Selected kSelections[] = {
    {"VALVES", kBranch, {2, 3}}, {"HIGH", kNode, {1, 3, 4}}, {"PUMPS", kBranch, {1, 3}}, {"LOW", kNode, {2, 4}},
    {"TANKS", kTank, {1}},       {"ZONE_A", kNode, {1, 2}},  {"MAINS", kBranch, {1, 2, 3}},
};
// The selection that the last successful look-up named; fetch_selection
// reads it.
const Selected* g_held = nullptr;
// The lambda clears the held selection; after that, fetch_selection writes nothing and returns 0
// until select_by_name finds a name again.
ResetHook forget_selection([] { g_held = nullptr; });

// Branches: end nodes, bends (intermediate points on the straight line
// between the end nodes, evenly spaced), shear coefficient.
struct Link {
    const char* id;
    const char* from;
    const char* to;
    // Number of intermediate points; the branch's polyline has bends + 2 points in all.
    int16_t bends;
    // The coefficient c that cShearStr scales by.
    float shear;
};
const Link kLinks[] = {
    {"B1", "N1", "N2", 0, 2.0f},
    {"B2", "N2", "N3", 2, 1.5f},
    {"B3", "N3", "N4", 5, 1.0f},
};

// Exact match on the identifier; any other gives nullptr, which each caller checks before reading
// the branch.
const Link* link(std::string_view id) {
    for (const Link& l : kLinks)
        if (id == l.id) return &l;
    return nullptr;
}

// 1-based like element numbers, so link_at(3) is B3 and 0 or 4 gives nullptr.
const Link* link_at(int32_t index) {
    constexpr auto n = static_cast<int32_t>(sizeof(kLinks) / sizeof(kLinks[0]));
    return index >= 1 && index <= n ? &kLinks[index - 1] : nullptr;
}

// Plane coordinates are doubles because node coordinates need more than float precision; the
// height stays a float like the node's.
struct Point {
    double x, y;
    float z;
};

// Point k of a branch's polyline; the end points are the nodes exactly.
Point point(const Link& l, int32_t k) {
    const Node& a = *g_net.node(l.from);
    const Node& b = *g_net.node(l.to);
    int32_t last = l.bends + 1;
    // The ends take the node coordinates directly instead of interpolating, so they match the
    // nodes exactly.
    if (k == 0) return {a.x, a.y, a.z};
    if (k == last) return {b.x, b.y, b.z};
    // For B2 (2 bends, last 3), k = 1 gives t = 1/3: x = 2500100.25 + 100.5/3 = 2500133.75 and z =
    // 99.25 - 2.25/3 = 98.5.
    double t = static_cast<double>(k) / last;
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, static_cast<float>(a.z + (b.z - a.z) * t)};
}

}  // namespace

// ---------------------------------------------------------------- identifiers and selections

std::int32_t element_id(const char* entry, const std::int32_t* typelt, const std::int32_t* num, char* sid,
                        std::int32_t width) {
    Rec(entry).i(typelt).i(num).s(sid, width).len(width);
    std::string_view id = id_of(*typelt, *num);
    // Argument 2 is sid's position in the entry's parameter list; the lambda fills sid only when
    // the number names an element.
    put(entry, 2, sid, cap(width), [&] {
        if (!id.empty()) fill(sid, width, id);
    });
    // Returns the identifier's length cut to the width, so a 2-character identifier in a width of
    // 1 gives 1.
    return result(entry, static_cast<int32_t>(std::min(id.size(), cap(width))));
}

namespace {
// Shared by both look-ups, which differ only in how they find the identifier; str is argument 3 in
// both entries' parameter lists.
int32_t string_attribute(const char* entry, int32_t type, std::string_view id, const char* sattr, char* str,
                         int32_t la, int32_t width) {
    std::string_view v = str_attr(type, id, key(sattr, la));
    put(entry, 3, str, cap(width), [&] {
        if (!v.empty()) fill(str, width, v);
    });
    // T1's "NAME" has 23 characters, so in a width of 16 the call reports 16.
    return result(entry, static_cast<int32_t>(std::min(v.size(), cap(width))));
}
}  // namespace

std::int32_t string_attribute_by_id(const char* entry, const std::int32_t* typelt, const char* sid,
                                    const char* sattr, char* str, std::int32_t ls, std::int32_t la,
                                    std::int32_t width) {
    Rec(entry).i(typelt).s(sid, ls).s(sattr, la).s(str, width).len(ls).len(la).len(width);
    return string_attribute(entry, *typelt, key(sid, ls), sattr, str, la, width);
}

std::int32_t string_attribute_by_num(const char* entry, const std::int32_t* typelt, const std::int32_t* num,
                                     const char* sattr, char* str, std::int32_t la, std::int32_t width) {
    Rec(entry).i(typelt).i(num).s(sattr, la).s(str, width).len(la).len(width);
    // A number outside the type's range gives an empty identifier, which matches no row and
    // returns 0.
    return string_attribute(entry, *typelt, id_of(*typelt, *num), sattr, str, la, width);
}

std::int32_t select_by_name(const char* entry, const char* sname, std::int32_t* nbelt, std::int32_t* typelt,
                            std::int32_t len_sname) {
    Rec(entry).s(sname, len_sname).i(nbelt).i(typelt).len(len_sname);
    std::string_view name = key(sname, len_sname);
    const Selected* found = nullptr;
    // Scans the whole table; because the names all differ, at most one row matches.
    for (const Selected& s : kSelections)
        if (name == s.name) found = &s;
    // An unknown name leaves the previously held selection in place, so a later fetch_selection
    // still reads it.
    if (found) g_held = found;
    // For "HIGH" the lambdas write 3 to nbelt and kNode to typelt; an unknown name leaves both
    // untouched.
    put(entry, 1, nbelt, sizeof *nbelt, [&] {
        if (found) *nbelt = static_cast<int32_t>(found->members.size());
    });
    put(entry, 2, typelt, sizeof *typelt, [&] {
        if (found) *typelt = found->type;
    });
    return result(entry, found ? 0 : 1);
}

std::int32_t fetch_selection(const char* entry, const std::int32_t* nbelt, std::int32_t* selbuf) {
    // A zero or negative count asks for no members.
    int32_t n = *nbelt > 0 ? *nbelt : 0;
    Rec(entry).i(nbelt).list(selbuf, n);
    // Never more than the held selection's size or the caller's count: with "HIGH" held and a
    // count of 2, members 1 and 3 are written and 2 is returned.
    std::size_t written = g_held ? std::min(g_held->members.size(), cap(n)) : 0;
    // The room given to put is the whole buffer the caller declared, not only the members written.
    put(entry, 1, selbuf, cap(n) * sizeof *selbuf, [&] {
        for (std::size_t k = 0; k < written; ++k) selbuf[k] = g_held->members[k];
    });
    return result(entry, static_cast<int32_t>(written));
}

// ---------------------------------------------------------------- branch geometry

std::int32_t branch_polyline(const char* entry, bool along, const char* sid, const char* attr,
                             const std::int32_t* nbval, double* xb, double* yb, float* zb, float* vb,
                             std::int32_t ls, std::int32_t la) {
    // A zero or negative count is treated as no room.
    int32_t n = *nbval > 0 ? *nbval : 0;
    Rec(entry).s(sid, ls).s(attr, la).i(nbval).list(xb, n).list(yb, n).list(zb, n).list(vb, n).len(ls).len(la);
    std::string_view id = key(sid, ls);
    const Link* l = link(id);
    // End nodes plus bends: B3 with 5 bends has 7 points; an unknown branch has none.
    int32_t points = l ? l->bends + 2 : 0;
    // With B3 and a count of 4, only the first 4 points are written.
    int32_t written = std::min(points, n);
    // The attribute's full value for the branch, not the mean; for B2 with "Q" it is 0.5 * 2 = 1.
    float value = g_net.value(kBranch, id, key(attr, la), false);
    // With along, the value rises linearly from 0 at the first point to the full value at the
    // last: B2 with "Q" gives 0, 1/3, 2/3 and 1 over its 4 points. Without it, every point carries
    // the full value.
    auto along_at = [&](int32_t k) {
        return along ? value * static_cast<float>(k) / static_cast<float>(points - 1) : value;
    };
    std::size_t room = cap(n);
    // Each writer dereferences the branch only inside its loop. The loop runs only when written is
    // positive, which needs a known branch, so an unknown identifier leaves all four buffers
    // unwritten.
    put(entry, 3, xb, room * sizeof *xb, [&] { for (int32_t k = 0; k < written; ++k) xb[k] = point(*l, k).x; });
    put(entry, 4, yb, room * sizeof *yb, [&] { for (int32_t k = 0; k < written; ++k) yb[k] = point(*l, k).y; });
    put(entry, 5, zb, room * sizeof *zb, [&] { for (int32_t k = 0; k < written; ++k) zb[k] = point(*l, k).z; });
    put(entry, 6, vb, room * sizeof *vb, [&] { for (int32_t k = 0; k < written; ++k) vb[k] = along_at(k); });
    return result(entry, written);
}

void branch_end_nodes(const char* entry, const std::int32_t* iarc, std::int32_t* ni, std::int32_t* nf) {
    Rec(entry).i(iarc).i(ni).i(nf);
    const Link* l = link_at(*iarc);
    // B1 runs from N1 to N2, so iarc 1 gives ni 1 and nf 2; an unknown number leaves both
    // untouched.
    put(entry, 1, ni, sizeof *ni, [&] { if (l) *ni = g_net.index(kNode, l->from); });
    put(entry, 2, nf, sizeof *nf, [&] { if (l) *nf = g_net.index(kNode, l->to); });
}

}  // namespace standin

using namespace standin;

extern "C" {

// ---------------------------------------------------------------- identifiers and selections

int32_t ORV_CALLEE GetIdElem(const int32_t* typelt, const int32_t* num, char* sid, int32_t width) {
    return element_id("GetIdElem", typelt, num, sid, width);
}

int32_t ORV_CALLEE StrAttrbyID(const int32_t* typelt, const char* sid, const char* sattr, char* str, int32_t ls,
                               int32_t la, int32_t width) {
    return string_attribute_by_id("StrAttrbyID", typelt, sid, sattr, str, ls, la, width);
}

int32_t ORV_CALLEE StrAttrbyNum(const int32_t* typelt, const int32_t* num, const char* sattr, char* str,
                                int32_t la, int32_t width) {
    return string_attribute_by_num("StrAttrbyNum", typelt, num, sattr, str, la, width);
}

int32_t ORV_CALLEE SelectLen(const char* sname, int32_t* nbelt, int32_t* typelt, int32_t len_sname) {
    return select_by_name("SelectLen", sname, nbelt, typelt, len_sname);
}

int32_t ORV_CALLEE Selection(const int32_t* nbelt, int32_t* selbuf) {
    return fetch_selection("Selection", nbelt, selbuf);
}

// ---------------------------------------------------------------- branch geometry

int16_t ORV_CALLER GetNbCoudes(const int32_t* index) {
    Rec("GetNbCoudes").i(index);
    // An index outside the branches gives 0 bends.
    const Link* l = link_at(*index);
    // Through int32, so that a test's 65535 reads as the 16-bit -1.
    return static_cast<int16_t>(result<int32_t>("GetNbCoudes", l ? l->bends : 0));
}

int32_t ORV_CALLEE LinkXYZV(const char* sid, const char* attr, const int32_t* nbval, double* xb, double* yb,
                            float* zb, float* vb, int32_t ls, int32_t la) {
    return branch_polyline("LinkXYZV", false, sid, attr, nbval, xb, yb, zb, vb, ls, la);
}

int32_t ORV_CALLEE LinkXYZDV(const char* sid, const char* attr, const int32_t* nbval, double* xb, double* yb,
                             float* zb, float* vb, int32_t ls, int32_t la) {
    return branch_polyline("LinkXYZDV", true, sid, attr, nbval, xb, yb, zb, vb, ls, la);
}

int32_t ORV_CALLEE LinkBBox(const char* sid, double* xmin, double* xmax, double* ymin, double* ymax, int32_t ls) {
    Rec("LinkBBox").s(sid, ls).d(xmin).d(xmax).d(ymin).d(ymax).len(ls);
    const Link* l = link(key(sid, ls));
    // Zero-initialised so the points are defined even for an unknown branch, whose outputs are not
    // written.
    Point a{}, b{};
    // Bends lie on the straight line between the end nodes, so the two ends bound the whole
    // branch; B3 gives x from 2500200.75 to 2500300.0 and y from 1099950.0 to 1100000.125.
    if (l) {
        a = point(*l, 0);
        b = point(*l, l->bends + 1);
    }
    put("LinkBBox", 1, xmin, sizeof *xmin, [&] { if (l) *xmin = std::min(a.x, b.x); });
    put("LinkBBox", 2, xmax, sizeof *xmax, [&] { if (l) *xmax = std::max(a.x, b.x); });
    put("LinkBBox", 3, ymin, sizeof *ymin, [&] { if (l) *ymin = std::min(a.y, b.y); });
    put("LinkBBox", 4, ymax, sizeof *ymax, [&] { if (l) *ymax = std::max(a.y, b.y); });
    // Status 0 for a known branch, 1 otherwise.
    return result("LinkBBox", l ? 0 : 1);
}

// ---------------------------------------------------------------- branch and node queries

void ORV_CALLER cGetLinkNodes(const int32_t* iarc, int32_t* ni, int32_t* nf) {
    branch_end_nodes("cGetLinkNodes", iarc, ni, nf);
}

void ORV_CALLEE GetSymmetricNodeID(const char* sid, char* sids, int32_t ls, int32_t width) {
    Rec("GetSymmetricNodeID").s(sid, ls).s(sids, width).len(ls).len(width);
    // Nodes mirror each other across the middle of the built-in network.
    std::string_view id = key(sid, ls);
    std::string_view mirror;
    // Pairs position k with position size - 1 - k, so N1 goes with N4 and N2 with N3.
    for (std::size_t k = 0; k < std::size(kNodeIds); ++k)
        if (id == kNodeIds[k]) mirror = kNodeIds[std::size(kNodeIds) - 1 - k];
    // An unknown identifier leaves sids untouched.
    put("GetSymmetricNodeID", 1, sids, cap(width), [&] {
        if (!mirror.empty()) fill(sids, width, mirror);
    });
}

// Distance from the point to the branch's straight line between its end
// nodes, and the lengths along the branch before and after the foot.
void ORV_CALLEE GetDistLink(const char* sid, const double* xp, const double* yp, double* d, double* s1, double* s2,
                            int32_t* ierr, int32_t ls) {
    Rec("GetDistLink").s(sid, ls).d(xp).d(yp).d(d).d(s1).d(s2).i(ierr).len(ls);
    const Link* l = link(key(sid, ls));
    // Zero defaults; for an unknown branch only ierr is written.
    double dd = 0.0, before = 0.0, after = 0.0;
    if (l) {
        Point a = point(*l, 0);
        Point b = point(*l, l->bends + 1);
        double ux = b.x - a.x, uy = b.y - a.y;
        double length = std::hypot(ux, uy);
        // Projects the point onto the line from a to b: t is 0 at the start node and 1 at the end
        // node.
        double t = ((*xp - a.x) * ux + (*yp - a.y) * uy) / (length * length);
        // Clamping makes a point beyond either end measure to that end node: t = 1.4 becomes 1,
        // which gives s1 equal to the length and s2 zero.
        t = std::min(1.0, std::max(0.0, t));
        dd = std::hypot(*xp - (a.x + t * ux), *yp - (a.y + t * uy));
        // Within the segment, the lengths before and after the foot always add up to the straight
        // length.
        before = t * length;
        after = length - before;
    }
    put("GetDistLink", 3, d, sizeof *d, [&] { if (l) *d = dd; });
    put("GetDistLink", 4, s1, sizeof *s1, [&] { if (l) *s1 = before; });
    put("GetDistLink", 5, s2, sizeof *s2, [&] { if (l) *s2 = after; });
    // Written even for an unknown branch: 1 then, against 0 for a known one.
    put("GetDistLink", 6, ierr, sizeof *ierr, [&] { *ierr = l ? 0 : 1; });
}

// Shear stress c*v^2 and its derivative 2*c*v for the branch's coefficient c.
void ORV_CALLER cShearStr(const char* sid, const float* v, float* s, float* ds) {
    // The identifier arrives null-terminated with no length argument, so its length comes from
    // strlen.
    auto n = static_cast<int32_t>(std::strlen(sid));
    Rec("cShearStr").s(sid, n).f(v).f(s).f(ds);
    const Link* l = link(key(sid, n));
    // For B2 (c = 1.5) and v = 2, s = 1.5 * 4 = 6 and ds = 2 * 1.5 * 2 = 6; an unknown branch
    // leaves both untouched.
    put("cShearStr", 2, s, sizeof *s, [&] { if (l) *s = l->shear * *v * *v; });
    put("cShearStr", 3, ds, sizeof *ds, [&] { if (l) *ds = 2.0f * l->shear * *v; });
}

}  // extern "C"
