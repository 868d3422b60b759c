// Stand-in entries: model edits, the SHL table, bulk results and statistics.
//
// Statistics are taken over the built-in result series of an element, whose
// value at time t is base + 0.25 sin(t) (network.cpp), sampled at the
// solver's steps.
#include <cmath>
#include <vector>

#include "core.hpp"
#include "shared.hpp"

namespace standin {

// A file needs a name.
std::int32_t save_file(const char* entry, const char* sfile, const char* sversion, std::int32_t len_sfile,
                       std::int32_t len_sversion) {
    Rec(entry).s(sfile, len_sfile).s(sversion, len_sversion).len(len_sfile).len(len_sversion);
    // Only an empty name (after key) gives 2; the version string is recorded but never checked.
    return result(entry, key(sfile, len_sfile).empty() ? 2 : 0);
}

}  // namespace standin

using namespace standin;

namespace {

// SHL entries the built-in model already holds.
const char* const kShlIds[] = {"KV1", "KV2"};

// Named selections: element type and element indices, in the engine's order.
struct NamedSelection {
    const char* name;
    int32_t type;
    // Element numbers, which known() treats as running from 1; MAINS lists branch 3 first, so its
    // first result row is branch 3.
    std::vector<int32_t> members;
};
const NamedSelection kSelections[] = {
    {"UPSTREAM", kNode, {1, 2}},
    {"MAINS", kBranch, {3, 1, 2}},
};

// Returns nullptr for an unknown name, and the selection entries then fill no rows.
const NamedSelection* selection(std::string_view name) {
    for (const NamedSelection& s : kSelections)
        if (name == s.name) return &s;
    return nullptr;
}

// The attribute index must be positive and the element number must lie between 1 and the count for
// its type.
bool known(int32_t type, int32_t num, int16_t attr) { return attr > 0 && num >= 1 && num <= g_net.count(type); }

// The series value of element `num` at step `n`.
float sample(int32_t type, int32_t num, int16_t attr, int32_t n) {
    float t = kStep * static_cast<float>(n);
    // The value swings by at most 0.25 around the element's stored value.
    return g_net.value_at(type, num, attr) + 0.25f * static_cast<float>(std::sin(t));
}

// Quantile level q of the wave between base - 0.25 and base + 0.25.
float quantile(int32_t type, int32_t num, int16_t attr, float q) {
    // Maps q linearly across the wave's range: q = 0 gives base - 0.25, q = 0.5 gives base, q = 1
    // gives base + 0.25; q outside 0..1 lands outside the range.
    return g_net.value_at(type, num, attr) + 0.25f * (2.0f * q - 1.0f);
}

// An unknown operator string makes every comparison false, so duration returns 0.
bool holds(std::string_view op, float v, float s) {
    if (op == "<") return v < s;
    if (op == "<=") return v <= s;
    if (op == ">") return v > s;
    if (op == ">=") return v >= s;
    if (op == "=") return v == s;
    if (op == "<>") return v != s;
    return false;
}

// Hours during which the series meets the condition.
float duration(int32_t type, int32_t num, int16_t attr, std::string_view op, float seuil) {
    // An unknown element or attribute gives 0 hours rather than a status.
    if (!known(type, num, attr)) return 0.0f;
    int32_t steps = 0;
    for (int32_t n = 0; n < kSteps; ++n) steps += holds(op, sample(type, num, attr, n), seuil) ? 1 : 0;
    // Each step that meets the condition counts for kStep hours, so 3 such steps give 3 * kStep.
    return kStep * static_cast<float>(steps);
}

// Rows of a rank-2 result of `rows` x `cols`, column-major; the elements are
// given by `num_of(i)` for the first `count` rows, never more than `rows`.
template <typename NumOf>
void quantile_rows(float* tabres, int32_t rows, int32_t cols, int32_t count, int32_t type, int16_t attr,
                   const float* qtl, NumOf num_of) {
    // The loop stops at whichever of count and rows comes first.
    for (int32_t i = 0; i < count && i < rows; ++i) {
        int32_t num = num_of(i);
        // Rows for unknown elements are skipped and keep whatever tabres already held.
        if (!known(type, num, attr)) continue;
        for (int32_t j = 0; j < cols; ++j)
            tabres[i + static_cast<std::size_t>(j) * cap(rows)] = quantile(type, num, attr, qtl[j]);
    }
}

// Byte size of an a by b float array, with each count passed through cap first.
std::size_t floats(int32_t a, int32_t b = 1) { return cap(a) * cap(b) * sizeof(float); }

}  // namespace

extern "C" {

// ---------------------------------------------------------------- model edits

int32_t ORV_CALLEE fSaveFile(const char* sfile, const char* sversion, int32_t len_sfile, int32_t len_sversion) {
    return save_file("fSaveFile", sfile, sversion, len_sfile, len_sversion);
}

int32_t ORV_CALLER cSetDensity(const int32_t* nbval, const float* tval, const float* dval) {
    // Records nbval entries from each of the two lists.
    Rec("cSetDensity").i(nbval).list(tval, *nbval).list(dval, *nbval);
    // a table needs at least one pair
    return result("cSetDensity", *nbval >= 1 ? 0 : 2);
}

void ORV_CALLER cSHLTableEntry(const char* shlid, const float* shl, const char* comment, int32_t* istat,
                               int32_t len_shlid, int32_t len_comment) {
    Rec("cSHLTableEntry")
        .s(shlid, len_shlid)
        .list(shl, 2)
        .s(comment, len_comment)
        .i(istat)
        .len(len_shlid)
        .len(len_comment);
    std::string_view id = key(shlid, len_shlid);
    bool taken = false;
    // Once a match is found, the || skips the remaining comparisons.
    for (const char* k : kShlIds) taken = taken || id == k;
    // istat is 1 when the id is already among the built-in SHL ids, 0 otherwise.
    put("cSHLTableEntry", 3, istat, sizeof *istat, [&] { *istat = taken ? 1 : 0; });
}

void ORV_CALLER cAddSHL(const char* sid, const char* shlid, const int32_t* shl, int32_t len_sid, int32_t len_shlid) {
    // The arguments are only recorded; nothing is stored and nothing is returned.
    Rec("cAddSHL").s(sid, len_sid).s(shlid, len_shlid).i(shl).len(len_sid).len(len_shlid);
}

void ORV_CALLER cModSHL(const char* sid, const char* shlid, const int32_t* shl, int32_t len_sid, int32_t len_shlid) {
    Rec("cModSHL").s(sid, len_sid).s(shlid, len_shlid).i(shl).len(len_sid).len(len_shlid);
}

void ORV_CALLER cClearSHL(const char* sid, const char* shlid, int32_t len_sid, int32_t len_shlid) {
    Rec("cClearSHL").s(sid, len_sid).s(shlid, len_shlid).len(len_sid).len(len_shlid);
}

// 0 when the element and the attribute exist, 1 otherwise.
int32_t ORV_CALLEE SetBranchAttr(const int32_t* num, const int16_t* attr, const float* val) {
    Rec("SetBranchAttr").i(num).i16(attr).f(val);
    // The value is recorded but the model is not changed.
    return result("SetBranchAttr", known(kBranch, *num, *attr) ? 0 : 1);
}

int32_t ORV_CALLEE SetNodeAttr(const int32_t* num, const int16_t* attr, const float* val) {
    Rec("SetNodeAttr").i(num).i16(attr).f(val);
    return result("SetNodeAttr", known(kNode, *num, *attr) ? 0 : 1);
}

// ---------------------------------------------------------------- bulk results

void ORV_CALLER cGetAll(const int32_t* typelt, const char* attr, const int32_t* nbval, float* vect,
                        int32_t len_attr) {
    Rec("cGetAll").i(typelt).s(attr, len_attr).i(nbval).len(len_attr);
    int16_t k = attribute_index(key(attr, len_attr));
    // Elements are numbered from 1, so slot i holds element i + 1; slots past the type's count are
    // left as they were.
    for (int32_t i = 0; i < *nbval && i < g_net.count(*typelt); ++i) vect[i] = g_net.value_at(*typelt, i + 1, k);
    // vect is argument position 3, and the whole nbval-sized array is passed on.
    apply("cGetAll", 3, vect, floats(*nbval));
}

void ORV_CALLER cGetAllMinMax(const int32_t* typelt, const char* attr, const int32_t* nbval, float* tmin,
                              float* vmin, float* tmax, float* vmax, float* vmoy, int32_t len_attr) {
    Rec("cGetAllMinMax").i(typelt).s(attr, len_attr).i(nbval).len(len_attr);
    int16_t k = attribute_index(key(attr, len_attr));
    // The k > 0 test skips every element when the attribute is unknown.
    for (int32_t i = 0; i < *nbval && k > 0 && i < g_net.count(*typelt); ++i) {
        // first step of the lowest and of the highest value
        int32_t lo = 0, hi = 0;
        float sum = 0.0f;
        for (int32_t n = 0; n < kSteps; ++n) {
            float v = sample(*typelt, i + 1, k, n);
            sum += v;
            // Strict comparisons keep the earliest step of a tie; the best value so far is
            // recomputed through sample, not stored.
            if (v < sample(*typelt, i + 1, k, lo)) lo = n;
            if (v > sample(*typelt, i + 1, k, hi)) hi = n;
        }
        tmin[i] = kStep * static_cast<float>(lo);
        vmin[i] = sample(*typelt, i + 1, k, lo);
        tmax[i] = kStep * static_cast<float>(hi);
        vmax[i] = sample(*typelt, i + 1, k, hi);
        // Plain mean over all kSteps samples.
        vmoy[i] = sum / static_cast<float>(kSteps);
    }
    float* arrays[] = {tmin, vmin, tmax, vmax, vmoy};
    // The five arrays take argument positions 3 to 7 in the order tmin, vmin, tmax, vmax, vmoy.
    for (int a = 0; a < 5; ++a) apply("cGetAllMinMax", 3 + a, arrays[a], floats(*nbval));
}

// ---------------------------------------------------------------- statistics

void ORV_CALLER cQuantiles(const int32_t* typres, const char* sattr, const int32_t* nqtl, const float* qtl,
                           const int32_t* lres, const int32_t* bufres, float* tabres, int32_t len_sattr) {
    Rec("cQuantiles")
        .i(typres)
        .s(sattr, len_sattr)
        .i(nqtl)
        .list(qtl, *nqtl)
        .i(lres)
        .list(bufres, *lres)
        .len(len_sattr);
    int16_t k = attribute_index(key(sattr, len_sattr));
    // One row for each entry of bufres, so both the row count and the element count are lres.
    quantile_rows(tabres, *lres, *nqtl, *lres, *typres, k, qtl, [&](int32_t i) { return bufres[i]; });
    apply("cQuantiles", 6, tabres, floats(*lres, *nqtl));
}

void ORV_CALLER cSQuantiles(const char* sel, const char* sattr, const int32_t* nqtl, const float* qtl,
                            const int32_t* lres, float* tabres, int32_t len_sel, int32_t len_sattr) {
    Rec("cSQuantiles")
        .s(sel, len_sel)
        .s(sattr, len_sattr)
        .i(nqtl)
        .list(qtl, *nqtl)
        .i(lres)
        .len(len_sel)
        .len(len_sattr);
    const NamedSelection* s = selection(key(sel, len_sel));
    int16_t k = attribute_index(key(sattr, len_sattr));
    // An unknown selection leaves tabres as it was before apply.
    if (s)
        quantile_rows(tabres, *lres, *nqtl, static_cast<int32_t>(s->members.size()), s->type, k, qtl,
                      [&](int32_t i) { return s->members[static_cast<std::size_t>(i)]; });
    apply("cSQuantiles", 5, tabres, floats(*lres, *nqtl));
}

void ORV_CALLER cDuree_Cumulee(const int32_t* typres, const char* sattr, const char* sop, const float* seuil,
                               const int32_t* lres, const int32_t* bufres, float* tabres, int32_t len_sattr,
                               int32_t len_sop) {
    Rec("cDuree_Cumulee")
        .i(typres)
        .s(sattr, len_sattr)
        .s(sop, len_sop)
        .f(seuil)
        .i(lres)
        .list(bufres, *lres)
        .len(len_sattr)
        .len(len_sop);
    int16_t k = attribute_index(key(sattr, len_sattr));
    std::string_view op = key(sop, len_sop);
    // Every row from 0 to lres - 1 is written; unknown elements get 0 hours.
    for (int32_t i = 0; i < *lres; ++i) tabres[i] = duration(*typres, bufres[i], k, op, *seuil);
    apply("cDuree_Cumulee", 6, tabres, floats(*lres));
}

void ORV_CALLER cSDuree_Cumulee(const char* sel, const char* sattr, const char* sop, const float* seuil,
                                const int32_t* lres, float* tabres, int32_t len_sel, int32_t len_sattr,
                                int32_t len_sop) {
    Rec("cSDuree_Cumulee")
        .s(sel, len_sel)
        .s(sattr, len_sattr)
        .s(sop, len_sop)
        .f(seuil)
        .i(lres)
        .len(len_sel)
        .len(len_sattr)
        .len(len_sop);
    const NamedSelection* s = selection(key(sel, len_sel));
    int16_t k = attribute_index(key(sattr, len_sattr));
    std::string_view op = key(sop, len_sop);
    // Stops at the shorter of lres and the selection, so the rows past it are left as they were.
    for (int32_t i = 0; s && i < *lres && static_cast<std::size_t>(i) < s->members.size(); ++i)
        tabres[i] = duration(s->type, s->members[static_cast<std::size_t>(i)], k, op, *seuil);
    apply("cSDuree_Cumulee", 5, tabres, floats(*lres));
}

}  // extern "C"
