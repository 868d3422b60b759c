// Cases of the earlier builds' own adapters (binding/earlier): with the shared
// cases, every entry of the older set is called at least once.
#include "driver.hpp"
#include "earlier/adapters.hpp"
#include "state.hpp"

namespace abi {
namespace {
namespace e = binding::earlier::adapt;

// Uses the same widths as the current cases; the expected logs show 48 and 18.
constexpr i32 kLid = binding::kSzLid, kSid = binding::kSzSid;

// Rows for the earlier adapters, in the same form as the current table. Most entries carry a c
// prefix, but some rows still expect unprefixed GetNodeAttr, GetLinkAttr, GetTankAttr,
// GetNbCoudes, NBTSDemand, NBTSDevice, TSDevice and SetBranchAttr. The iniorv row expects st and
// binding::vers_tlvdll to be equal in size and opposite in sign. The refdate row logs only the
// 20-wide field and its length, with no width argument before it.
const Case kCases[] = {
    // ---- opening, closing, commands
    {"older iniorv", [] { i32 st = 0; via(e::iniorv, &st); return I(st) + " " + I(binding::vers_tlvdll); },
     R"(-20160120 20160120)",
     R"([{"entry":"cOpenOrvana","args":[],"lens":[]}])"},
    {"older closeorv", [] { via(e::closeorv); return std::string(); },
     R"()",
     R"([{"entry":"cCloseOrvana","args":[],"lens":[]}])"},
    {"older setbatchmode", [] { i32 b = 1, st = -1; via(e::setbatchmode, &b, &st); return I(st); },
     R"(0)",
     R"([{"entry":"cSetBatchMode","args":[1],"lens":[]}])"},
    {"older addcmd", [] { via(e::addcmd, "SIM H", 5); return std::string(); },
     R"()",
     R"([{"entry":"cCmdAddForExec","args":["SIM H"],"lens":[5]}])"},
    {"older gencmd", [] { i32 p = 3, m = 4, w = 5, x = 0; via(e::gencmd, &p, &m, &w, "ARG", &x, 3); return std::string(); },
     R"()",
     R"([{"entry":"cCmdGen","args":[3,4,5,"ARG",0],"lens":[3]}])"},
    {"older commit", [] { i32 fl = 1, st = -1; via(e::commit, &fl, &st); return I(st); },
     R"(0)",
     R"([{"entry":"cCmdCommit","args":[1],"lens":[]}])"},
    {"older cmd", [] { i32 st = -1; via(e::cmd, "RUN", &st, 3); return I(st); },
     R"(0)",
     R"([{"entry":"cCmdExec","args":["RUN"],"lens":[3]}])"},
    {"older cmdfile", [] { i32 st = -1, st2 = -1; via(e::cmdfile, "A.CMD", "X Y", &st, 5, 3);
                           // With arguments the call goes to cExecCmdFileArgs. With none (null,
                           // length 0) it goes to cExecCmdFile, which logs only the filename and
                           // its length, so the adapter picks the entry by whether arguments are
                           // given.
                           via(e::cmdfile, "B.CMD", nullptr, &st2, 5, 0); return I(st) + " " + I(st2); },
     R"(0 0)",
     R"([{"entry":"cExecCmdFileArgs","args":["A.CMD","X Y"],"lens":[5,3]},{"entry":"cExecCmdFile","args":["B.CMD"],"lens":[5]}])"},

    // ---- elements
    {"older nbobjects", [] { i32 t = 1, n = -1; via(e::nbobjects, &t, &n); return I(n); },
     R"(3)",
     R"([{"entry":"cGetNbObjects","args":[1],"lens":[]}])"},
    {"older nodeattr", [] { float v = -1; via(e::nodeattr, "N2", "P", &v, 2, 1); return F(v); },
     R"(3.75)",
     R"([{"entry":"cNodeValbyID","args":["N2","P"],"lens":[2,1]}])"},
    {"older nnodeattr", [] { i32 n = 2; float v = -1; via(e::nnodeattr, &n, "Z", &v, 1); return F(v); },
     R"(11.25)",
     R"([{"entry":"cGetIndexAttr","args":["Z"],"lens":[1]},{"entry":"GetNodeAttr","args":[2,3,-1.0],"lens":[]}])"},
    {"older nodexyz", [] { double x = 0, y = 0; float z = 0, dz = 0; via(e::nodexyz, "N3", &x, &y, &z, &dz, 2);
                           // N3's expected position is also the first point of B3 in the
                           // branchxyzv row below.
                           return D(x) + " " + D(y) + " " + F(z) + " " + F(dz); },
     R"(2500200.75 1100000.125 97 0.5)",
     R"([{"entry":"cNodePosbyID","args":["N3",0.0,0.0,0.0,0.0],"lens":[2]}])"},
    {"older branchattr", [] { float v = -1; via(e::branchattr, "B1", "Q", &v, 2, 1); return F(v); },
     R"(1.5)",
     R"([{"entry":"cBranchValbyID","args":["B1","Q"],"lens":[2,1]}])"},
    {"older nlinkattr", [] { i32 n = 3; float v = -1; via(e::nlinkattr, &n, "V", &v, 1); return F(v); },
     R"(1)",
     R"([{"entry":"cGetIndexAttr","args":["V"],"lens":[1]},{"entry":"GetLinkAttr","args":[3,4,-1.0],"lens":[]}])"},
    {"older nodemeanattr", [] { float v = -1; via(e::nodemeanattr, "N3", "P", &v, 2, 1); return F(v); },
     R"(1.625)",
     R"([{"entry":"cMeanValbyID","args":["N3","P"],"lens":[2,1]}])"},
    {"older rsvattr", [] { float v = -1; via(e::rsvattr, "T1", "H", &v, 2, 1); return F(v); },
     R"(62.5)",
     R"([{"entry":"cRsvValbyID","args":["T1","H"],"lens":[2,1]}])"},
    {"older ntankattr", [] { i32 n = 1; float v = -1; via(e::ntankattr, &n, "H", &v, 1); return F(v); },
     R"(62.5)",
     R"([{"entry":"cGetIndexAttr","args":["H"],"lens":[1]},{"entry":"GetTankAttr","args":[1,5,-1.0],"lens":[]}])"},

    // ---- identifiers and selections
    {"older getid", [] { i32 t = 2, n = 3, len = -1; Field f; via(e::getid, &t, &n, f.b, &len, kLid); return I(len) + f.text(kLid); },
     R"(2'N3                                              ')",
     R"([{"entry":"cGetIdElem","args":[2,3,"\u0000*48"],"lens":[48]}])"},
    {"older strattr", [] { i32 t = 1, len = -1; Field f; via(e::strattr, &t, "B2", "MAT", f.b, &len, 2, 3, kLid); return I(len) + f.text(kLid); },
     R"(3'PVC                                             ')",
     R"([{"entry":"cStrAttrbyID","args":[1,"B2","MAT","\u0000*48"],"lens":[2,3,48]}])"},
    {"older strattr_2014", [] { i32 t = 3, len = -1; Field f; via(e::strattr_2014, &t, "T1", "NAME", f.b, &len, 2, 4, kSid); return I(len) + f.text(kSid); },
     R"(18'HILLTOP RESERVOIR ')",
     R"([{"entry":"cStrAttrbyID","args":[3,"T1","NAME","\u0000*18"],"lens":[2,4,18]}])"},
    {"older nstrattr", [] { i32 t = 2, n = 1, len = -1; Field f; via(e::nstrattr, &t, &n, "ZONE", f.b, &len, 4, kLid); return I(len) + f.text(kLid); },
     R"(5'NORTH                                           ')",
     R"([{"entry":"cStrAttrbyNum","args":[2,1,"ZONE","\u0000*48"],"lens":[4,48]}])"},
    {"older getselectlen+getselect", [] { i32 n = -1, t = -1; via(e::getselectlen, "PUMPS", &n, &t, 5);
                                          // The count 2 from cSelectLen feeds cSelection and sizes
                                          // sel to two slots.
                                          i32 sel[2] = {}; via(e::getselect, &n, sel); return I(n) + " " + I(t) + L(sel, 2); },
     R"(2 1[1 3])",
     R"([{"entry":"cSelectLen","args":["PUMPS",-1,-1],"lens":[5]},{"entry":"cSelection","args":[2,[0,0]],"lens":[]}])"},
    {"older selectlen+select", [] { i32 n = -1, t = -1; via(e::selectlen, "LOW", &n, &t, 3);
                                    // This adapter pair reaches the same two entries, cSelectLen
                                    // and cSelection, as the row above; only the selection name
                                    // and its results differ.
                                    i32 sel[2] = {}; via(e::select, &n, sel); return I(n) + " " + I(t) + L(sel, 2); },
     R"(2 2[2 4])",
     R"([{"entry":"cSelectLen","args":["LOW",-1,-1],"lens":[3]},{"entry":"cSelection","args":[2,[0,0]],"lens":[]}])"},

    // ---- branch geometry and queries
    {"older branchxylen", [] { i32 n = -1; via(e::branchxylen, "B2", &n, 2); return I(n); },
     R"(4)",
     R"([{"entry":"cGetIndexElemByID","args":[1,"B2"],"lens":[2]},{"entry":"GetNbCoudes","args":[2],"lens":[]}])"},
    {"older branchxyzv", [] { i32 n = 3, pts = -1; double x[3] = {}, y[3] = {}; float z[3] = {}, v[3] = {};
                              // Three points for n 3: the first is N3's position, z drops by 0.25
                              // per point, and the value stays at 0.25.
                              via(e::branchxyzv, "B3", "P", &n, x, y, z, v, &pts, 2, 1); return I(pts) + L(x, 3) + L(y, 3) + L(z, 3) + L(v, 3); },
     R"(3[2500200.75 2500217.2916666665 2500233.8333333335][1100000.125 1099991.7708333333 1099983.4166666667][97 96.75 96.5][0.25 0.25 0.25])",
     R"([{"entry":"cBranchXYZV","args":["B3","P",3,[0.0,0.0,0.0],[0.0,0.0,0.0],[0.0,0.0,0.0],[0.0,0.0,0.0]],"lens":[2,1]}])"},
    {"older branchxyzdv", [] { i32 n = 2, pts = -1; double x[2] = {}, y[2] = {}; float z[2] = {}, v[2] = {};
                               // Uses the same branch and expects the same points as the current
                               // build's branchxyzdv case; only the entry name differs.
                               via(e::branchxyzdv, "B1", "V", &n, x, y, z, v, &pts, 2, 1); return I(pts) + L(x, 2) + L(y, 2) + L(z, 2) + L(v, 2); },
     R"(2[2500000.1234567892 2500100.25][1100000.9876543209 1100050.5][101.5 99.25][0 3])",
     R"([{"entry":"cBranchXYZDV","args":["B1","V",2,[0.0,0.0],[0.0,0.0],[0.0,0.0],[0.0,0.0]],"lens":[2,1]}])"},
    {"older extrnodes", [] { i32 arc = 3, ni = -1, nf = -1; via(e::extrnodes, &arc, &ni, &nf); return I(ni) + " " + I(nf); },
     R"(3 4)",
     R"([{"entry":"cGetBranchNodes","args":[3,-1,-1],"lens":[]}])"},

    // ---- series
    {"older solveh", [] { i32 st = -1; via(e::solveh, &st); return I(st); },
     R"(0)",
     R"([{"entry":"cSolveH","args":[],"lens":[]}])"},
    {"older ts", [] { i32 t = 2, n = 3, len = -1; float tim[3] = {}, val[3] = {}, dt = 1.0f;
                      // The interval of 1.0 gives times 0, 1 and 2.
                      via(e::ts, &t, "N2", "P", &n, tim, val, &len, &dt, 2, 1); return I(len) + L(tim, 3) + L(val, 3); },
     R"(3[0 1 2][3.75 3.96036768 3.97732425])",
     R"([{"entry":"cTSValbyId","args":[2,"N2","P",3,[0.0,0.0,0.0],[0.0,0.0,0.0],1.0],"lens":[2,1]}])"},
    {"older mslen", [] { i32 t = 2, n = -1; via(e::mslen, &t, "N1", "P", &n, 2, 1); return I(n); },
     R"(12)",
     R"([{"entry":"cNbMesbyId","args":[2,"N1","P"],"lens":[2,1]}])"},
    {"older ms", [] { i32 t = 2, n = 3, len = -1; float tim[3] = {}, val[3] = {};
                      // As in the current build, a null interval still logs 0.0.
                      via(e::ms, &t, "N1", "P", &n, tim, val, &len, nullptr, 2, 1); return I(len) + L(tim, 3) + L(val, 3); },
     R"(3[0 1 2][4.5 4.71036768 4.72732449])",
     R"([{"entry":"cTSMesbyId","args":[2,"N1","P",3,[0.0,0.0,0.0],[0.0,0.0,0.0],0.0],"lens":[2,1]}])"},
    {"older demand_tslen", [] { i32 n = -1; via(e::demand_tslen, "DOM", &n, 3); return I(n); },
     R"(24)",
     R"([{"entry":"NBTSDemand","args":["DOM"],"lens":[3]}])"},
    {"older device_tslen", [] { i32 n = -1; via(e::device_tslen, "V1", &n, nullptr, 2, 0); return I(n); },
     R"(6)",
     R"([{"entry":"NBTSDevice","args":["V1"," "],"lens":[2,1]}])"},
    {"older device_ts", [] { i32 n = 3, len = -1, mode = -1, val[3] = {}; float tim[3] = {};
                             // val is an i32 array here and logs as [0,0,0] without decimals.
                             // Unlike the current TSDevice record there is no interval argument,
                             // and "ON" is padded to "ON  " with length 4. The device_tslen row
                             // above passes no state (null, length 0), and its log shows a single
                             // blank with length 1.
                             via(e::device_ts, "P1", &n, tim, val, &len, &mode, "ON", 2, 2); return I(len) + " " + I(mode) + L(tim, 3) + L(val, 3); },
     R"(3 2[0 3 6][1 1 1])",
     R"([{"entry":"TSDevice","args":["P1","ON  ",3,[0.0,0.0,0.0],[0,0,0],-1],"lens":[2,4]}])"},

    // ---- calibration, units, demand codes, edits
    {"older getcalind", [] { i32 t = 1, iv = -1; float v = -1; via(e::getcalind, &t, "B1", &v, &iv, 2); return F(v) + " " + I(iv); },
     R"(2.5 2)",
     R"([{"entry":"cGetIndCal","args":[1,"B1",-1.0,-1],"lens":[2]}])"},
    {"older getvar", [] { i32 len = -1; Field f; via(e::getvar, "UNITS", f.b, &len, 5, kLid); return I(len) + f.text(kLid); },
     R"(2'SI                                              ')",
     R"([{"entry":"cGetSysVar","args":["UNITS","\u0000*48",-1],"lens":[5,48]}])"},
    {"older getunit", [] { i32 len = -1; Field f; via(e::getunit, "V", f.b, &len, 1, kLid); return I(len) + f.text(kLid); },
     R"(3'm/s                                             ')",
     R"([{"entry":"cGetUnitName","args":["V","\u0000*48",-1],"lens":[1,48]}])"},
    {"older getdemandnodebycode", [] { float c = -1; i32 st = -1; via(e::getdemandnodebycode, "N2", "DOM", &c, &st, 2, 3); return F(c) + " " + I(st); },
     R"(5 0)",
     R"([{"entry":"cCSNodebyID","args":["N2","DOM",0.0],"lens":[2,3]}])"},
    {"older getcodedemandinit+nextcodedemand", [] { i32 nb = -1; via(e::getcodedemandinit, "N1", &nb, 2); std::string s = I(nb);
                                                   // N1 has 3 pairs; one read gives the first, DOM at
                                                   // 2.5.
                                                   Field f; float c = -1; i32 len = -1; via(e::nextcodedemand, f.b, &c, &len, kSid);
                                                   // The length 3 counts "DOM" without the blanks that
                                                   // pad it to 18.
                                                   return s + " " + f.text(kSid) + F(c) + "/" + I(len); },
     R"(3 'DOM               '2.5/3)",
     R"([{"entry":"cGetNbCsmPair","args":["N1",-1],"lens":[2]},{"entry":"cGetNextCsmPair","args":["\u0000*18",0.0,0],"lens":[18]}])"},
    {"older getcodedemand", [] { i32 nb = -1; via(e::getcodedemandinit, "N3", &nb, 2);
                                 // getcodedemand reads through the same cGetNextCsmPair entry as
                                 // nextcodedemand.
                                 Field f; float c = -1; i32 len = -1; via(e::getcodedemand, f.b, &c, &len, kSid);
                                 // N3 has one pair: DOM at 5, with length 3.
                                 return I(nb) + " " + f.text(kSid) + F(c) + "/" + I(len); },
     R"(1 'DOM               '5/3)",
     R"([{"entry":"cGetNbCsmPair","args":["N3",-1],"lens":[2]},{"entry":"cGetNextCsmPair","args":["\u0000*18",0.0,0],"lens":[18]}])"},
    {"older getcodedemandall", [] { i32 nb = -1; via(e::getcodedemandinit, "N1", &nb, 2); i32 n = 4; char codes[4 * 18] = {};
                                    // Four slots of 18 bytes for three pairs: the log shows four
                                    // cGetNextCsmPair reads, the codes sit back to back in the 72
                                    // bytes, and the fourth coefficient is 0. "FIRE_HYDRANTS_RES1"
                                    // is exactly 18 characters, so it fills its slot with no
                                    // padding.
                                    float c[4] = {}; via(e::getcodedemandall, &n, codes, c); return I(nb) + S(codes, 4 * 18) + L(c, 4); },
     R"(3'DOM               IND               FIRE_HYDRANTS_RES1~~~~~~~~~~~~~~~~~~'[2.5 4.25 0.5 0])",
     R"([{"entry":"cGetNbCsmPair","args":["N1",-1],"lens":[2]},{"entry":"cGetNextCsmPair","args":["\u0000*18",0.0,0],"lens":[18]},{"entry":"cGetNextCsmPair","args":["\u0000*18",0.0,0],"lens":[18]},{"entry":"cGetNextCsmPair","args":["\u0000*18",0.0,0],"lens":[18]},{"entry":"cGetNextCsmPair","args":["\u0000*18",0.0,0],"lens":[18]}])"},
    {"older refdate", [] { i32 len = -1; Field f; via(e::refdate, f.b, &len, e::kSzDate); return I(len) + f.text(e::kSzDate); },
     R"(19'2021-03-15 00:00:00 ')",
     R"([{"entry":"cGetDateref","args":["                    "],"lens":[20]}])"},
    {"older savefile", [] { i32 st = -1; via(e::savefile, "OUT.DAT", "2015", &st, 7, 4); return I(st); },
     R"(0)",
     R"([{"entry":"cSaveFile","args":["OUT.DAT","2015"],"lens":[7,4]}])"},
    {"older setbranchattrbyid", [] { float v = 0.7f; i32 st = -1; via(e::setbranchattrbyid, "B3", "Q", &v, &st, 2, 1); return I(st); },
     R"(0)",
     R"([{"entry":"cGetIndexElemByID","args":[1,"B3"],"lens":[2]},{"entry":"cGetIndexAttr","args":["Q"],"lens":[1]},{"entry":"SetBranchAttr","args":[3,2,0.699999988],"lens":[]}])"},
};
// A namespace-scope object built from this table during static initialization, before main runs.
// Its order relative to such objects in other translation units is unspecified by the language.
const Cases registered(kCases);

}  // namespace
}  // namespace abi
