// Cases of the current adapters that only the current builds have (those
// the older builds share are in cases_shared.cpp): with them, every entry of
// the current set is called at least once.
#include <cstring>

#include "adapters.hpp"
#include "driver.hpp"
#include "state.hpp"

namespace abi {
namespace {
namespace a = binding::adapt;

// Field widths for long ids, short ids and keywords, passed as the trailing length arguments; the
// expected logs record them as 48, 18 and 24.
constexpr i32 kLid = binding::kSzLid, kSid = binding::kSzSid, kKw = binding::kSzKw;

// Each row names a case and calls one or more adapters, returning their outputs as text. It then
// gives the expected text and the expected log in standin_log's form, with one record per engine
// call in call order. Output places appear with the values the case gave them before the call,
// e.g. cwfold's exists as -1. Statuses the adapter takes from a return value, such as batchmode's
// st, are not engine arguments and do not appear. The seven bytes D:\RUNS log as "D:\\RUNS".
const Case kCases[] = {
    // ---- engine control
    {"closeorv", [] { via(a::closeorv); return std::string(); },
     R"()",
     R"([{"entry":"VBCloseOrvana","args":[],"lens":[]}])"},
    {"batchmode", [] { i32 b = 1, st = -1; via(a::batchmode, &b, &st); return I(st); },
     R"(0)",
     R"([{"entry":"SetBatchMode","args":[1],"lens":[]}])"},
    {"cwfold", [] { std::int8_t ex = -1; via(a::cwfold, "D:\\RUNS", &ex, 7); return I(ex); },
     R"(1)",
     R"([{"entry":"cChangeWorkFolder","args":["D:\\RUNS",-1],"lens":[7]}])"},

    // ---- command language
    {"addcmd", [] { via(a::addcmd, "SIM H", 5); return std::string(); },
     R"()",
     R"([{"entry":"CmdAddForExec","args":["SIM H"],"lens":[5]}])"},
    {"gencmd", [] { i32 p = 3, m = 4, w = 5, x = 1; via(a::gencmd, &p, &m, &w, "ARG", &x, 3); return std::string(); },
     R"()",
     R"([{"entry":"CmdGen","args":[3,4,5,"ARG",1],"lens":[3]}])"},
    {"modulekeyword", [] { i32 p = 1, m = 3, ln = -1; Field f; via(a::modulekeyword, &p, &m, &ln, f.b, kKw); return I(ln) + f.text(kKw); },
     R"(9'NODE:TANK               ')",
     R"([{"entry":"cOrvModuleKW","args":[1,3,-1,"\u0000*24"],"lens":[24]}])"},
    {"attrkeyword", [] { i32 s = 2; Field f; via(a::attrkeyword, &s, f.b, 2); return f.text(2); },
     R"('Q ')",
     R"([{"entry":"GetAttr","args":[2,"\u0000*2"],"lens":[2]}])"},
    {"commit", [] { i32 fl = 1, st = -1; via(a::commit, &fl, &st); return I(st); },
     R"(0)",
     R"([{"entry":"CmdCommit","args":[1],"lens":[]}])"},
    {"cmd", [] { i32 st = -1; via(a::cmd, "RUN", &st, 3); return I(st); },
     R"(0)",
     R"([{"entry":"CmdExec","args":["RUN"],"lens":[3]}])"},
    {"cmdfile", [] { i32 st = -1; via(a::cmdfile, "A.CMD", "X Y", &st, 5, 3); return I(st); },
     R"(0)",
     R"([{"entry":"ReadExecCmdFile","args":["A.CMD","X Y"],"lens":[5,3]}])"},

    // ---- element attributes
    {"nbobjects", [] { i32 t = 2, n = -1; via(a::nbobjects, &t, &n); return I(n); },
     R"(4)",
     R"([{"entry":"GetNbObjects","args":[2],"lens":[]}])"},
    {"nodeattr", [] { float v = -1; via(a::nodeattr, "N2", "P", &v, 2, 1); return F(v); },
     R"(3.75)",
     R"([{"entry":"NodeValbyID","args":["N2","P"],"lens":[2,1]}])"},
    {"branchattr", [] { float v = -1; via(a::branchattr, "B1", "Q", &v, 2, 1); return F(v); },
     R"(1.5)",
     R"([{"entry":"LinkValbyID","args":["B1","Q"],"lens":[2,1]}])"},
    {"nodemeanattr", [] { float v = -1; via(a::nodemeanattr, "N3", "P", &v, 2, 1); return F(v); },
     R"(1.625)",
     R"([{"entry":"MeanValbyID","args":["N3","P"],"lens":[2,1]}])"},
    {"rsvattr", [] { float v = -1; via(a::rsvattr, "T1", "H", &v, 2, 1); return F(v); },
     R"(62.5)",
     R"([{"entry":"TankValbyID","args":["T1","H"],"lens":[2,1]}])"},
    {"nnodeattr", [] { i32 n = 2; float v = -1; via(a::nnodeattr, &n, "Z", &v, 1); return F(v); },
     R"(11.25)",
     R"([{"entry":"GetIndexAttr","args":["Z"],"lens":[1]},{"entry":"GetNodeAttr","args":[2,3,-1.0],"lens":[]}])"},
    {"nlinkattr", [] { i32 n = 3; float v = -1; via(a::nlinkattr, &n, "V", &v, 1); return F(v); },
     R"(1)",
     R"([{"entry":"GetIndexAttr","args":["V"],"lens":[1]},{"entry":"GetLinkAttr","args":[3,4,-1.0],"lens":[]}])"},
    {"ntankattr", [] { i32 n = 1; float v = -1; via(a::ntankattr, &n, "H", &v, 1); return F(v); },
     R"(62.5)",
     R"([{"entry":"GetIndexAttr","args":["H"],"lens":[1]},{"entry":"GetTankAttr","args":[1,5,-1.0],"lens":[]}])"},
    {"nodexyz", [] { double x = 0, y = 0; float z = 0, dz = 0; via(a::nodexyz, "N1", &x, &y, &z, &dz, 2);
                     // The four outputs start at 0, so NodePosbyID logs each as 0.0. The expected
                     // coordinates are N1's, which recur as the first point of B1 in the
                     // branchxyzdv row.
                     return D(x) + " " + D(y) + " " + F(z) + " " + F(dz); },
     R"(2500000.1234567892 1100000.9876543209 101.5 0.100000001)",
     R"([{"entry":"NodePosbyID","args":["N1",0.0,0.0,0.0,0.0],"lens":[2]}])"},

    // ---- simulation run and result series
    {"simulh", [] { i32 st = -1; via(a::simulh, &st); return I(st); },
     R"(0)",
     R"([{"entry":"SolveH","args":[],"lens":[]}])"},
    {"wqtsinfo", [] { i32 t = 2, n = -1; float tm = 0; via(a::wqtsinfo, &t, &n, &tm); return I(n) + " " + F(tm); },
     R"(24 11.5)",
     R"([{"entry":"GetWQTSInfo","args":[2,0.0],"lens":[]}])"},
    {"ts", [] { i32 t = 2, n = 4, len = -1; float tim[4] = {}, val[4] = {}, dt = 0.5f;
                // nbval 4 bounds both arrays. The expected text gives the count 4 first, then
                // times from 0 to 1.5 in steps of the requested interval 0.5, then the values.
                via(a::ts, &t, "N1", "P", &n, tim, val, &len, &dt, 2, 1); return I(len) + L(tim, 4) + L(val, 4); },
     R"(4[0 0.5 1 1.5][4.5 4.61985636 4.71036768 4.74937391])",
     R"([{"entry":"TSValbyId","args":[2,"N1","P",4,[0.0,0.0,0.0,0.0],[0.0,0.0,0.0,0.0],0.5],"lens":[2,1]}])"},
    {"mslen", [] { i32 t = 1, n = -1; via(a::mslen, &t, "B1", "Q", &n, 2, 1); return I(n); },
     R"(6)",
     R"([{"entry":"NbMesbyId","args":[1,"B1","Q"],"lens":[2,1]}])"},
    {"ms", [] { i32 t = 1, n = 3, len = -1; float tim[3] = {}, val[3] = {};
                // No interval pointer is passed, yet TSMesbyId logs interval 0.0, so the adapter
                // hands the engine a value of its own. The measured times come out as 0, 1 and 2.
                via(a::ms, &t, "B1", "Q", &n, tim, val, &len, nullptr, 2, 1); return I(len) + L(tim, 3) + L(val, 3); },
     R"(3[0 1 2][1.5 1.71036768 1.72732437])",
     R"([{"entry":"TSMesbyId","args":[1,"B1","Q",3,[0.0,0.0,0.0],[0.0,0.0,0.0],0.0],"lens":[2,1]}])"},

    // ---- identifiers and selections
    {"getid", [] { i32 t = 1, n = 2, len = -1; Field f; via(a::getid, &t, &n, f.b, &len, kLid); return I(len) + f.text(kLid); },
     R"(2'B2                                              ')",
     R"([{"entry":"GetIdElem","args":[1,2,"\u0000*48"],"lens":[48]}])"},
    {"strattr", [] { i32 t = 1, len = -1; Field f; via(a::strattr, &t, "B1", "MAT", f.b, &len, 2, 3, kLid); return I(len) + f.text(kLid); },
     R"(9'CAST IRON                                       ')",
     R"([{"entry":"StrAttrbyID","args":[1,"B1","MAT","\u0000*48"],"lens":[2,3,48]}])"},
    {"getselectlen+getselect", [] { i32 n = -1, t = -1; via(a::getselectlen, "HIGH", &n, &t, 4);
                                    // The count 3 from SelectLen is passed on to Selection and
                                    // sizes sel to three slots; n and t are logged at -1, their
                                    // values on entry.
                                    i32 sel[3] = {}; via(a::getselect, &n, sel); return I(n) + " " + I(t) + L(sel, 3); },
     R"(3 2[1 3 4])",
     R"([{"entry":"SelectLen","args":["HIGH",-1,-1],"lens":[4]},{"entry":"Selection","args":[3,[0,0,0]],"lens":[]}])"},

    // ---- branch geometry
    {"branchxylen", [] { i32 n = -1; via(a::branchxylen, "B3", &n, 2); return I(n); },
     R"(7)",
     R"([{"entry":"GetElementIndex","args":[1,"B3",0],"lens":[2]},{"entry":"GetNbCoudes","args":[3],"lens":[]}])"},
    {"branchxyzv", [] { i32 n = 4, pts = -1; double x[4] = {}, y[4] = {}; float z[4] = {}, v[4] = {};
                        // The four x values split B2's extent, 2500100.25 to 2500200.75 as the
                        // bbox row reports it, into three equal steps of 33.5; y and z also step
                        // evenly.
                        via(a::branchxyzv, "B2", "P", &n, x, y, z, v, &pts, 2, 1); return I(pts) + L(x, 4) + L(y, 4) + L(z, 4) + L(v, 4); },
     R"(4[2500100.25 2500133.75 2500167.25 2500200.75][1100050.5 1100033.7083333333 1100016.9166666667 1100000.125][99.25 98.5 97.75 97][0.5 0.5 0.5 0.5])",
     R"([{"entry":"LinkXYZV","args":["B2","P",4,[0.0,0.0,0.0,0.0],[0.0,0.0,0.0,0.0],[0.0,0.0,0.0,0.0],[0.0,0.0,0.0,0.0]],"lens":[2,1]}])"},
    {"branchxyzdv", [] { i32 n = 2, pts = -1; double x[2] = {}, y[2] = {}; float z[2] = {}, v[2] = {};
                         // The two points are B1's ends: the first equals N1's position in nodexyz
                         // and the second equals the first point of B2.
                         via(a::branchxyzdv, "B1", "V", &n, x, y, z, v, &pts, 2, 1); return I(pts) + L(x, 2) + L(y, 2) + L(z, 2) + L(v, 2); },
     R"(2[2500000.1234567892 2500100.25][1100000.9876543209 1100050.5][101.5 99.25][0 3])",
     R"([{"entry":"LinkXYZDV","args":["B1","V",2,[0.0,0.0],[0.0,0.0],[0.0,0.0],[0.0,0.0]],"lens":[2,1]}])"},
    {"bbox", [] { double b[4] = {}; i32 r = -1; via(a::bbox, "B2", b, b + 1, b + 2, b + 3, &r, 2); return I(r) + L(b, 4); },
     R"(0[2500100.25 2500200.75 1100000.125 1100050.5])",
     R"([{"entry":"LinkBBox","args":["B2",0.0,0.0,0.0,0.0],"lens":[2]}])"},

    // ---- branch and node queries
    {"extrnodes", [] { i32 arc = 2, ni = -1, nf = -1; via(a::extrnodes, &arc, &ni, &nf); return I(ni) + " " + I(nf); },
     R"(2 3)",
     R"([{"entry":"cGetLinkNodes","args":[2,-1,-1],"lens":[]}])"},
    {"shearstr", [] { float v = -0.5f, s = 0, ds = 0; via(a::shearstr, "B2", &v, &s, &ds, 2); return F(s) + " " + F(ds); },
     R"(0.375 1.5)",
     R"([{"entry":"cShearStr","args":["B2",0.5,0.0,0.0],"lens":[]}])"},

    // ---- demand and device series
    {"demand_tslen", [] { i32 n = -1; via(a::demand_tslen, "IND", &n, 3); return I(n); },
     R"(4)",
     R"([{"entry":"NBTSDemand","args":["IND",-1],"lens":[3]}])"},
    {"demandcz_tslen", [] { i32 n = -1; via(a::demandcz_tslen, "DOM", "Z2", &n, 3, 2); return I(n); },
     R"(24)",
     R"([{"entry":"NBTSDemandCZ","args":["DOM","Z2",-1],"lens":[3,2]}])"},
    {"demandcz_ts", [] { i32 n = 3, len = -1, mode = -1; float tim[3] = {}, val[3] = {};
                         // The mode comes back as 1 and the times as 0, 1 and 2. The log shows
                         // mode at -1, its value on entry, and has no entry for len.
                         via(a::demandcz_ts, "DOM", "Z1", &n, tim, val, &len, &mode, 3, 2); return I(len) + " " + I(mode) + L(tim, 3) + L(val, 3); },
     R"(3 1[0 1 2][0.75 0.787499964 0.824999988])",
     R"([{"entry":"TSDemandCZ","args":["DOM","Z1",3,[0.0,0.0,0.0],[0.0,0.0,0.0],-1],"lens":[3,2]}])"},
    {"device_tslen", [] { i32 n = -1; via(a::device_tslen, "P1", &n, "ON", 2, 2); return I(n); },
     R"(8)",
     R"([{"entry":"NBTSDevice","args":["P1","ON",-1],"lens":[2,2]}])"},
    {"device_ts", [] { i32 n = 3, len = -1, mode = -1; float tim[3] = {}, val[3] = {}, dt = 0;
                       // "OP" given with length 2 reaches TSDevice as "OP  " with length 4, so the
                       // adapter pads the state to four characters; dt is logged at 0.0 as set.
                       via(a::device_ts, "V1", &n, tim, val, &len, &mode, &dt, "OP", 2, 2); return I(len) + " " + I(mode) + L(tim, 3) + L(val, 3); },
     R"(3 0[0 4 8][100 80 60])",
     R"([{"entry":"TSDevice","args":["V1","OP  ",3,0.0,[0.0,0.0,0.0],[0.0,0.0,0.0],-1],"lens":[2,4]}])"},

    // ---- calibration and units
    {"getcalind", [] { i32 t = 2, iv = -1; float v = -1; via(a::getcalind, &t, "N2", &v, &iv, 2); return F(v) + " " + I(iv); },
     R"(0.75 1)",
     R"([{"entry":"GetIndCal","args":[2,"N2",-1.0,-1],"lens":[2]}])"},
    {"getvar", [] { i32 len = -1; Field f; via(a::getvar, "TITLE", f.b, &len, 5, kLid); return I(len) + f.text(kLid); },
     R"(12'Demo network                                    ')",
     R"([{"entry":"sGetSysVar","args":["TITLE","\u0000*48",-1],"lens":[5,48]}])"},
    {"getunit", [] { i32 len = -1; Field f; via(a::getunit, "Q", f.b, &len, 1, kLid); return I(len) + f.text(kLid); },
     R"(3'l/s                                             ')",
     R"([{"entry":"GetUnitName","args":["Q","\u0000*48",-1],"lens":[1,48]}])"},
    {"getunitval", [] { float c = -1; via(a::getunitval, "Q", &c, 1); return F(c); },
     R"(3.5999999)",
     R"([{"entry":"GetUnitCoef","args":["Q"],"lens":[1]}])"},

    // ---- demand codes
    {"getdemandnodebycode", [] { float c = -1; i32 st = -1; via(a::getdemandnodebycode, "N1", "IND", &c, &st, 2, 3); return F(c) + " " + I(st); },
     R"(4.25 0)",
     R"([{"entry":"CSNodebyID","args":["N1","IND",0.0],"lens":[2,3]}])"},
    {"getcodedemandinit+nextcodedemand", [] { i32 nb = -1, sz = -1; via(a::getcodedemandinit, "N2", &nb, &sz, 2);
                                             // GetNbCsmPair reports 2 pairs, with 8 as sz. Three
                                             // reads follow, one more than there are pairs.
                                             std::string s = I(nb) + " " + I(sz);
                                             // Each read starts from a fresh Field with c and len
                                             // at -1, yet the log shows 0.0 and 0 for them, so the
                                             // adapter resets both before each GetNextCsmPair
                                             // call.
                                             for (int k = 0; k < 3; ++k) { Field f; float c = -1; i32 len = -1;
                                                 // kSid makes each code field 18 wide, the lens of
                                                 // every record. The third read, past the last pair,
                                                 // yields coefficient 0 and length 0.
                                                 via(a::nextcodedemand, f.b, &c, &len, kSid); s += " " + f.text(kSid) + F(c) + "/" + I(len); }
                                             return s; },
     R"(2 8 'DOM               '5/3 'COMMERCE          '0.75/8 '~~~~~~~~~~~~~~~~~~'0/0)",
     R"([{"entry":"GetNbCsmPair","args":["N2",-1,-1],"lens":[2]},{"entry":"GetNextCsmPair","args":["\u0000*18",0.0,0],"lens":[18]},{"entry":"GetNextCsmPair","args":["\u0000*18",0.0,0],"lens":[18]},{"entry":"GetNextCsmPair","args":["\u0000*18",0.0,0],"lens":[18]}])"},

    // ---- table and simulation info
    {"refdate", [] { i32 len = -1; Field f; via(a::refdate, f.b, &len, a::kSzDate); return I(len) + f.text(a::kSzDate); },
     R"(19'2021-03-15 00:00:00       ')",
     R"([{"entry":"cGetDateref","args":[26,"                          "],"lens":[]}])"},

    // ---- water quality
    {"wqcompmaxcount", [] { i32 n = -1; via(a::wqcompmaxcount, &n); return I(n); },
     R"(3)",
     R"([{"entry":"GetNBMaxWQcomp","args":[],"lens":[]}])"},
    {"wqdatainit+wqdata", [] { i32 nv = -1; via(a::wqdatainit, "N1", &nv, 2); i32 nx = 4, r = -1, n = -1, ln = -1, lc = -1;
                               // nx gives four slots for times and concentrations. r is logged at
                               // -1 on entry, and the expected text shows 0 after the call.
                               float t[4] = {}, c[4] = {}; Field sn, sc, at;
                               // Passes two short-id fields and one two-character field, logged
                               // with lens 18, 18 and 2.
                               via(a::wqdata, &nx, &r, &n, t, c, sn.b, sc.b, at.b, &ln, &lc, kSid, kSid, 2);
                               // The expected text reads: nv 2, r 0, n 4, four times from 0 by
                               // 0.5, four concentrations, the fields 'N1', 'CL2' and 'C ', then
                               // 2/3 as the lengths of the first two fields.
                               return I(nv) + " " + I(r) + " " + I(n) + L(t, 4) + L(c, 4) + sn.text(kSid) + sc.text(kSid) + at.text(2) + I(ln) + "/" + I(lc); },
     R"(2 0 4[0 0.5 1 1.5][0.5 0.449999988 0.400000006 0.349999994]'N1                ''CL2               ''C '2/3)",
     R"([{"entry":"GetWQDataInit","args":["N1",-1],"lens":[2]},{"entry":"GetWQData","args":[4,-1,[0.0,0.0,0.0,0.0],[0.0,0.0,0.0,0.0],"\u0000*18","\u0000*18","\u0000*2",-1,-1],"lens":[18,18,2]}])"},

    // ---- model edits and SHL
    {"savefile", [] { i32 st = -1; via(a::savefile, "OUT.DAT", "2021", &st, 7, 4); return I(st); },
     R"(0)",
     R"([{"entry":"fSaveFile","args":["OUT.DAT","2021"],"lens":[7,4]}])"},
    {"setbranchattrbyid", [] { float v = 0.3f; i32 st = -1; via(a::setbranchattrbyid, "B2", "V", &v, &st, 2, 1); return I(st); },
     R"(0)",
     R"([{"entry":"GetElementIndex","args":[1,"B2",0],"lens":[2]},{"entry":"GetIndexAttr","args":["V"],"lens":[1]},{"entry":"SetBranchAttr","args":[2,4,0.300000012],"lens":[]}])"},
    {"setnodeattrbyid", [] { float v = 7.5f; i32 st = -1; via(a::setnodeattrbyid, "N4", "P", &v, &st, 2, 1); return I(st); },
     R"(0)",
     R"([{"entry":"GetElementIndex","args":[2,"N4",0],"lens":[2]},{"entry":"GetIndexAttr","args":["P"],"lens":[1]},{"entry":"SetNodeAttr","args":[4,1,7.5],"lens":[]}])"},

    // ---- bulk results and statistics
    {"getall", [] { i32 t = 2, n = 4; float v[4] = {}; via(a::getall, &t, "P", &n, v, 1); return L(v, 4); },
     R"([4.5 3.75 3.25 2.5])",
     R"([{"entry":"cGetAll","args":[2,"P",4],"lens":[1]}])"},

};
// A namespace-scope object built from the whole table during static initialization, before main
// runs. Its order relative to such objects in other translation units is unspecified by the
// language.
const Cases registered(kCases);

}  // namespace
}  // namespace abi
