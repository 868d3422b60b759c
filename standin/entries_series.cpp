// Stand-in entries: solver run, time axis and series.
#include "core.hpp"
#include "shared.hpp"

namespace standin {

std::int32_t solve(const char* entry) {
    // A named object, so the record lasts until the function returns rather than ending with its
    // own statement.
    Rec r(entry);
    // Marks the network as solved; the body passes 0 to result.
    g_net.solved = true;
    return result(entry, 0);
}

std::int32_t series_by_id(const char* entry, bool measured, const std::int32_t* typelt, const char* sid,
                          const char* sattr, const std::int32_t* nbval, float* vec_tim, float* vec_val,
                          const float* interval, std::int32_t ls, std::int32_t la) {
    Rec(entry).i(typelt).s(sid, ls).s(sattr, la).i(nbval).list(vec_tim, *nbval).list(vec_val, *nbval).f(interval).len(ls).len(la);
    // Room for the caller's declared count; g_net.series writes no more than this many points.
    std::size_t room = cap(*nbval);
    std::int32_t delivered =
        g_net.series(*typelt, key(sid, ls), key(sattr, la), measured, *interval, room, vec_tim, vec_val);
    // a test's bytes go over the built-in series
    apply(entry, 4, vec_tim, room * sizeof(float));
    // Arguments 4 and 5 are vec_tim and vec_val in the entries' parameter lists; each spans the
    // whole room, not only the delivered points.
    apply(entry, 5, vec_val, room * sizeof(float));
    // Returns the number of points the built-in series delivered.
    return result(entry, delivered);
}

std::int32_t measured_points(const char* entry, const std::int32_t* typelt, const char* sid, const char* sattr,
                             std::int32_t ls, std::int32_t la) {
    Rec(entry).i(typelt).s(sid, ls).s(sattr, la).len(ls).len(la);
    // N1 with "P" gives 12; any combination missing from the measured table gives 0.
    return result(entry, g_net.measured_count(*typelt, key(sid, ls), key(sattr, la)));
}

}  // namespace standin

using namespace standin;

extern "C" {

#ifndef STANDIN_INCOMPLETE
// The incomplete variant lacks this one entry, so that a module binding it
// cannot be loaded.
int32_t ORV_CALLEE SolveH() { return solve("SolveH"); }
#endif

int32_t ORV_CALLEE GetNbValProfilResultat() {
    Rec r("GetNbValProfilResultat");
    return result("GetNbValProfilResultat", standin::kSteps);
}

int32_t ORV_CALLER GetDateMinMax(float* tmin, float* tmax) {
    Rec("GetDateMinMax").f(tmin).f(tmax);
    put("GetDateMinMax", 0, tmin, sizeof *tmin, [&] { *tmin = 0.0f; });
    // The last of kSteps results at kStep spacing: 0.5 * (48 - 1) = 23.5 hours.
    put("GetDateMinMax", 1, tmax, sizeof *tmax, [&] { *tmax = standin::kStep * (standin::kSteps - 1); });
    return result("GetDateMinMax", standin::kSteps);
}

int32_t ORV_CALLER GetWQTSInfo(const int32_t* typelt, float* tmax) {
    Rec("GetWQTSInfo").i(typelt).f(tmax);
    // Only nodes have water-quality values: a node gives 24 points and a tmax of 0.5 * 23 = 11.5,
    // and any other type gives 0 and 0.
    int32_t n = *typelt == standin::kNode ? standin::kWqSteps : 0;
    put("GetWQTSInfo", 1, tmax, sizeof *tmax, [&] { *tmax = n ? standin::kStep * (n - 1) : 0.0f; });
    return result("GetWQTSInfo", n);
}

int32_t ORV_CALLEE TSValbyId(const int32_t* typelt, const char* sid, const char* sattr, const int32_t* nbval,
                             float* vec_tim, float* vec_val, const float* interval, int32_t ls, int32_t la) {
    return series_by_id("TSValbyId", false, typelt, sid, sattr, nbval, vec_tim, vec_val, interval, ls, la);
}

int32_t ORV_CALLEE NbMesbyId(const int32_t* typelt, const char* sid, const char* sattr, int32_t ls, int32_t la) {
    return measured_points("NbMesbyId", typelt, sid, sattr, ls, la);
}

int32_t ORV_CALLEE TSMesbyId(const int32_t* typelt, const char* sid, const char* sattr, const int32_t* nbval,
                             float* vec_tim, float* vec_val, const float* interval, int32_t ls, int32_t la) {
    return series_by_id("TSMesbyId", true, typelt, sid, sattr, nbval, vec_tim, vec_val, interval, ls, la);
}

}  // extern "C"
