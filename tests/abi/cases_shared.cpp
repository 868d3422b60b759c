// Cases of the current adapters that the older builds call too: the
// current and the older driver both run them.
#include <cstring>

#include "adapters.hpp"
#include "driver.hpp"
#include "state.hpp"

namespace abi {
namespace {
namespace a = binding::adapt;

// The three field widths come from the binding, so each case passes the same trailing length a
// module would. The expected logs record them as 48, 18 and 24. Each must stay within Field's 64
// bytes.
constexpr i32 kLid = binding::kSzLid, kSid = binding::kSzSid, kKw = binding::kSzKw;

const Case kCases[] = {
    // ---- engine control
    {"iniorv", [] { i32 st = 0; via(a::iniorv, &st); return I(st) + " " + I(binding::vers_tlvdll); },
     R"(20210315 20210315)",
     R"([{"entry":"VBOpenOrvana","args":[],"lens":[]}])"},
    {"iniorvfld", [] { i32 st = 0; via(a::iniorvfld, "C:\\WORK", &st, 7); return I(st); },
     R"(20210315)",
     R"([{"entry":"VBOpenOrvanaFld","args":["C:\\WORK"],"lens":[7]}])"},

    // ---- command language
    {"keyword", [] { i32 d = 2, ln = -1; Field f; via(a::keyword, &d, &ln, f.b, kKw); return I(ln) + f.text(kKw); },
     R"(6'BRANCH                  ')",
     R"([{"entry":"cOrvKeyword","args":[2,-1,"\u0000*24"],"lens":[24]}])"},

    // ---- element attributes
    {"geteltindex", [] { i32 t = 1, n = -1; via(a::geteltindex, &t, "B2", &n, 2); return I(n); },
     R"(2)",
     R"([{"entry":"GetElementIndex","args":[1,"B2",-1],"lens":[2]}])"},

    // ---- simulation run and result series
    {"tslen", [] { i32 n = -1; via(a::tslen, &n); return I(n); },
     R"(48)",
     R"([{"entry":"GetNbValProfilResultat","args":[],"lens":[]}])"},
    {"tsinterv", [] { float t0 = 0, t1 = 0; i32 n = -1; via(a::tsinterv, &t0, &t1, &n); return F(t0) + " " + F(t1) + " " + I(n); },
     R"(0 23.5 48)",
     R"([{"entry":"GetDateMinMax","args":[0.0,0.0],"lens":[]}])"},

    // ---- identifiers and selections
    {"nstrattr", [] { i32 t = 2, n = 2, len = -1; Field f; via(a::nstrattr, &t, &n, "ZONE", f.b, &len, 4, kLid); return I(len) + f.text(kLid); },
     R"(5'SOUTH                                           ')",
     R"([{"entry":"StrAttrbyNum","args":[2,2,"ZONE","\u0000*48"],"lens":[4,48]}])"},


    // ---- branch and node queries
    {"symmetric_node", [] { i32 ln = -1; Field f; via(a::symmetric_node, "N2", f.b, &ln, 2, kLid); return I(ln) + f.text(kLid); },
     R"(2'N3                                              ')",
     R"([{"entry":"GetSymmetricNodeID","args":["N2","\u0000*48"],"lens":[2,48]}])"},
    {"distlink", [] { double xp = 2500050.0, yp = 1100030.0, d = 0, s1 = 0, s2 = 0;
                      // The doubles travel by address, so each takes one word. D prints 17
                      // significant digits, so the expected distances pin exact bits. The log
                      // shows a seventh argument, 0, that the case never passes, so the adapter
                      // supplies it.
                      via(a::distlink, "B1", &xp, &yp, &d, &s1, &s2, 2); return D(d) + " " + D(s1) + " " + D(s2); },
     R"(3.8979664881260363 57.569016160791513 54.130567679056334)",
     R"([{"entry":"GetDistLink","args":["B1",2500050.0,1100030.0,0.0,0.0,0.0,0],"lens":[2]}])"},

    // ---- demand and device series
    {"demand_ts", [] { i32 n = 4, len = -1, mode = -1; float tim[4] = {}, val[4] = {};
                       // n gives tim and val their capacity of 4. The log shows both arrays zeroed
                       // on entry, and the transcript reads len 4 and mode 0, then the four times
                       // and four values.
                       via(a::demand_ts, "IND", &n, tim, val, &len, &mode, 3); return I(len) + " " + I(mode) + L(tim, 4) + L(val, 4); },
     R"(4 0[0 6 12 18][2.5 2 1.5 1])",
     R"([{"entry":"TSDemand","args":["IND",4,[0.0,0.0,0.0,0.0],[0.0,0.0,0.0,0.0],-1],"lens":[3]}])"},

    // ---- calibration and units
    {"defcalind", [] { float b = 0.5f, n = 1.5f, r = 2.5f; via(a::defcalind, &b, &n, &r); return std::string(); },
     R"()",
     R"([{"entry":"cSetIndCal","args":[0.5,1.5,2.5],"lens":[]}])"},
    {"inv_summary", [] { i32 it = -1, it100 = -1; float f[4] = {-1, -1, -1, -1};
                         // Every slot of f starts at -1, so a summary value the adapter never
                         // writes stays -1 in the transcript.
                         via(a::inv_summary, &it, &it100, f, f + 1, f + 2, f + 3); return I(it) + " " + I(it100) + L(f, 4); },
     R"(14 9[0.125 0.25 3.5 0.0625])",
     R"([{"entry":"Umbrix_Summary","args":[-1,-1,-1.0,-1.0,-1.0,-1.0],"lens":[]}])"},

    // ---- demand codes
    {"getcodescount+nextcodecsmnodecount", [] { i32 u = 0, nb = -1; via(a::getcodescount, &u, &nb); std::string s = I(nb);
                                                 // The Field, d, nc and len are fresh on each pass,
                                                 // so nothing from the first code can show in the
                                                 // second. The loop reads 2 of the 3 codes that
                                                 // getcodescount reports.
                                                 for (int k = 0; k < 2; ++k) { Field f; float d = -1; i32 nc = -1, len = -1;
                                                     // No separator comes between the padded code and d.
                                                     // For example, 'DOM' padded to 18 bytes is followed
                                                     // directly by 12.5/3/3.
                                                     via(a::nextcodecsmnodecount, f.b, &d, &nc, &len, kSid); s += " " + f.text(kSid) + F(d) + "/" + I(nc) + "/" + I(len); }
                                                 return s; },
     R"(3 'DOM               '12.5/3/3 'IND               '4.25/1/3)",
     R"([{"entry":"GetUsedCodes","args":[0,-1],"lens":[]},{"entry":"GetNextCodeCSMNodeCount","args":["\u0000*18",-1.0,-1,-1],"lens":[18]},{"entry":"GetNextCodeCSMNodeCount","args":["\u0000*18",-1.0,-1,-1],"lens":[18]}])"},

    // ---- table and simulation info
    {"hstepcount", [] { i32 n = -1; via(a::hstepcount, &n); return I(n); },
     R"(48)",
     R"([{"entry":"GetNbTimeSteps","args":[],"lens":[]}])"},
    {"tablecount+nexttableentry", [] { i32 ty = 1, nb = -1; via(a::tablecount, "PUMPS", &ty, &nb, 5); std::string s = I(nb);
                                       Field f; i32 c = -1, len = -1; via(a::nexttableentry, f.b, &c, &len, kSid);
                                       // In '2 'PU1 ...'3/3', 2 is nb, 3 is c, and the final 3 is
                                       // len, matching the three letters of PU1.
                                       return s + " " + f.text(kSid) + I(c) + "/" + I(len); },
     R"(2 'PU1               '3/3)",
     R"([{"entry":"GetNbTableEntry","args":["PUMPS",1,-1],"lens":[5]},{"entry":"GetNextTableEntry","args":["\u0000*18",-1,-1],"lens":[18]}])"},
    {"unstablecount+nextunstableentry", [] { i32 st = -1, nb = -1; via(a::simulh, &st); via(a::unstablecount, &nb); std::string s = I(nb);
                                             // simulh runs the solve before the count is read, and
                                             // the expected log lists SolveH, then the count, then
                                             // the next device, in that order.
                                             Field f; i32 t = -1, len = -1; via(a::nextunstableentry, f.b, &t, &len, kSid);
                                             // In 'B2 ...'1/2', the 1 is t and the 2 is len, the
                                             // length of B2.
                                             return s + " " + f.text(kSid) + I(t) + "/" + I(len); },
     R"(2 'B2                '1/2)",
     R"([{"entry":"SolveH","args":[],"lens":[]},{"entry":"GetNbSimErrDevice","args":[-1],"lens":[]},{"entry":"GetNextSimErrDevice","args":["\u0000*18",-1,-1],"lens":[18]}])"},


    // ---- model edits and SHL
    {"setdensity", [] { i32 n = 2, st = -1; float t[2] = {10, 20}, d[2] = {998, 997}; via(a::setdensity, &n, t, d, &st); return I(st); },
     R"(0)",
     R"([{"entry":"cSetDensity","args":[2,[10.0,20.0],[998.0,997.0]],"lens":[]}])"},
    {"addshlentry", [] { float k[2] = {1.25f, 0.5f}; i32 st = -1; via(a::addshlentry, "KV3", k, "BEND", &st, 3, 4); return I(st); },
     R"(0)",
     R"([{"entry":"cSHLTableEntry","args":["KV3",[1.25,0.5],"BEND",-1],"lens":[3,4]}])"},
    {"addsingleshl", [] { i32 k = 2; via(a::addsingleshl, "B1", "KV1", &k, 2, 3); return std::string(); },
     R"()",
     R"([{"entry":"cAddSHL","args":["B1","KV1",2],"lens":[2,3]}])"},
    {"updatesingleshl", [] { i32 k = 3; via(a::updatesingleshl, "B1", "KV1", &k, 2, 3); return std::string(); },
     R"()",
     R"([{"entry":"cModSHL","args":["B1","KV1",3],"lens":[2,3]}])"},
    {"removeshl", [] { via(a::removeshl, "B1", "KV2", 2, 3); return std::string(); },
     R"()",
     R"([{"entry":"cClearSHL","args":["B1","KV2"],"lens":[2,3]}])"},

    // ---- bulk results and statistics
    {"getallminmax", [] { i32 t = 1, n = 3; float r[5][3] = {};
                          // Each of the five rows holds n = 3 floats, passed as separate pointers.
                          // The expected log lists only the type, name and count, so these outputs
                          // go unlogged.
                          via(a::getallminmax, &t, "Q", &n, r[0], r[1], r[2], r[3], r[4], 1);
                          // L prints floats with %.9g, so values such as 1.25000238 fix each
                          // result to its exact float.
                          return L(r[0], 3) + L(r[1], 3) + L(r[2], 3) + L(r[3], 3) + L(r[4], 3); },
     R"([1.25000238 0.750002444 0.250002444][1.74937379 1.24937379 0.749373734][1.50823081 1.00823081 0.508230984][11 11 11][1.5 1.5 1.5])",
     R"([{"entry":"cGetAllMinMax","args":[1,"Q",3],"lens":[1]}])"},
    {"stat_quantiles", [] { i32 t = 2, l = 2, nq = 2, buf[2] = {1, 3}; float q[2] = {0.25f, 0.75f}, r[4] = {};
                            // r needs l times nq = 4 slots. The log lists the quantile count
                            // before the quantile array and the element list last, an order unlike
                            // the adapter's parameters.
                            via(a::stat_quantiles, &t, "P", q, buf, r, &l, &nq, 1); return L(r, 4); },
     R"([4.375 3.125 4.625 3.375])",
     R"([{"entry":"cQuantiles","args":[2,"P",2,[0.25,0.75],2,[1,3]],"lens":[1]}])"},
    {"stat_squantiles", [] { i32 l = 2, nq = 1; float q = 0.5f, r[2] = {};
                             // r holds l times nq = 2 times 1 = 2 results. The trailing lengths 8
                             // and 1 are those of UPSTREAM and P.
                             via(a::stat_squantiles, "UPSTREAM", "P", &l, &q, r, &nq, 8, 1); return L(r, 2); },
     R"([4.5 3.75])",
     R"([{"entry":"cSQuantiles","args":["UPSTREAM","P",1,[0.5],2],"lens":[8,1]}])"},
    {"stat_duration", [] { i32 t = 1, l = 2, buf[2] = {1, 2}; float s = 0.4f, r[2] = {};
                           // The log prints s as 0.400000006, the float 0.4f at full precision, so
                           // a change in how the threshold is passed would show. The two lengths
                           // belong to Q and >.
                           via(a::stat_duration, &t, "Q", ">", &s, buf, r, &l, 1, 1); return L(r, 2); },
     R"([24 24])",
     R"([{"entry":"cDuree_Cumulee","args":[1,"Q",">",0.400000006,2,[1,2]],"lens":[1,1]}])"},
    {"stat_sduration", [] { i32 l = 3; float s = 0.6f, r[3] = {};
                            // l = 3 sizes r, and only the first result is nonzero. The lengths 5,
                            // 1 and 1 belong to MAINS, Q and <.
                            via(a::stat_sduration, "MAINS", "Q", "<", &s, &l, r, 5, 1, 1); return L(r, 3); },
     R"([14 0 0])",
     R"([{"entry":"cSDuree_Cumulee","args":["MAINS","Q","<",0.600000024,3],"lens":[5,1,1]}])"},
};
// Constructing registered calls Cases::add during static initialization, which appends this table
// to the driver's list with no other reference needed.
const Cases registered(kCases);

}  // namespace
}  // namespace abi
