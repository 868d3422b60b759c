// The routine table of the engine-binding builds, in the order of the module
// docstring. One row per routine; its bindings name the adapter each build
// calls. Each build keeps the rows it binds, in this order.
#ifndef BINDING_ROUTINES_HPP
#define BINDING_ROUTINES_HPP

#include "../pywrap/routine.hpp"
#include "adapters.hpp"
#include "earlier/rows.hpp"
#include "profiles.hpp"
#include "state.hpp"

namespace binding {

using adapt::i32;

// Each row pairs a routine name with its bindings, its argument list and, in some rows, a
// conversion order, size links, default lengths and length checks; a row written as a bare
// `earlier::` name is taken whole. In a mask, bit i stands for row i of kProfiles, so kCurrent
// holds bits 0 to 9 (the Current entry set from R2017 on) and kEarlier holds bits 10 to 16. For
// example, `iniorv` for profile 12 (`_pytlvsim2016a`, R2016a) falls in k2016to2016b and binds
// adapt::iniorv, while profile 16 (R2014) falls in k2014to2015 and binds earlier::adapt::iniorv.
inline constexpr Routine kRoutines[] = {
    // ---- engine control
    // The open routines read the minimum date of the build's profile.
    routine("iniorv", {bind<adapt::iniorv>(kCurrent | k2016to2016b), bind<earlier::adapt::iniorv>(k2014to2015)},
            {out(Elem::I32, "istat")}),
    routine("iniorvfld", {bind<adapt::iniorvfld>(kCurrent | k2016to2016b)},
            {opt(text("folder")), out(Elem::I32, "istat")}),
    routine("closeorv", {bind<adapt::closeorv>(kCurrent), bind<earlier::adapt::closeorv>(kEarlier)}, {}),
    routine("batchmode", {bind<adapt::batchmode>(kCurrent)}, {int32("batch"), out(Elem::I32, "istat")}),
    earlier::setbatchmode,
    routine("cwfold", {bind<adapt::cwfold>(since(Release::R2017b))}, {text("folder"), out(Elem::I8, "exists")}),

    // ---- command language
    routine("addcmd", {bind<adapt::addcmd>(kCurrent), bind<earlier::adapt::addcmd>(kEarlier)}, {text("scmd")}),
    // The optional arguments are converted first, and `mmodul` before
    // `mprinc`: with several bad arguments, that decides which one the
    // message names.
    routine("gencmd", {bind<adapt::gencmd>(kCurrent), bind<earlier::adapt::gencmd>(kEarlier)},
            {int32("mprinc"), int32("mmodul"), opt(int32("word")), opt(text("scmd")), opt(truth("extmode"))},
            "word scmd extmode mmodul mprinc"),
    routine("keyword", {bind<adapt::keyword>(kCurrent | k2016b)},
            {int32("dict"), out(Elem::I32, "ln"), buffer("sout", kSzKw)}),
    routine("modulekeyword", {bind<adapt::modulekeyword>(kCurrent)},
            {int32("mprinc"), int32("mmodul"), out(Elem::I32, "ln"), buffer("sout", kSzKw)}, "mmodul mprinc sout"),
    routine("attrkeyword", {bind<adapt::attrkeyword>(kCurrent)}, {int32("isym"), buffer("sout", kSzSym)}),
    routine("commit", {bind<adapt::commit>(kCurrent), bind<earlier::adapt::commit>(kEarlier)},
            {opt(truth("flg")), out(Elem::I32, "istat")}),
    routine("cmd", {bind<adapt::cmd>(kCurrent), bind<earlier::adapt::cmd>(kEarlier)},
            {text("scmd"), out(Elem::I32, "istat")}),
    routine("cmdfile", {bind<adapt::cmdfile>(kCurrent), bind<earlier::adapt::cmdfile>(kEarlier)},
            {text("filename"), opt(text("args")), out(Elem::I32, "istat")}, "args filename"),

    // ---- element attributes
    routine("nbobjects", {bind<adapt::nbobjects>(kCurrent), bind<earlier::adapt::nbobjects>(kEarlier)},
            {int32("typelt"), out(Elem::I32, "nbelt")}),
    routine("geteltindex", {bind<adapt::geteltindex>(kCurrent | k2016to2016b)},
            {int32("typelt"), text("sid"), out(Elem::I32, "num")}),
    routine("nodeattr", {bind<adapt::nodeattr>(kCurrent), bind<earlier::adapt::nodeattr>(kEarlier)},
            {text("sid"), text("sattr"), out(Elem::F32, "val")}),
    routine("nnodeattr", {bind<adapt::nnodeattr>(kCurrent)}, {int32("num"), text("sattr"), out(Elem::F32, "rval")}),
    earlier::nnodeattr,
    routine("nodexyz", {bind<adapt::nodexyz>(kCurrent), bind<earlier::adapt::nodexyz>(k2015to2016b)},
            {text("sid"), out(Elem::F64, "x"), out(Elem::F64, "y"), out(Elem::F32, "z"), out(Elem::F32, "dz")}),
    routine("branchattr", {bind<adapt::branchattr>(kCurrent), bind<earlier::adapt::branchattr>(kEarlier)},
            {text("sid"), text("sattr"), out(Elem::F32, "val")}),
    routine("nlinkattr", {bind<adapt::nlinkattr>(kCurrent), bind<earlier::adapt::nlinkattr>(k2016to2016b)},
            {int32("num"), text("sattr"), out(Elem::F32, "val")}),
    routine("nodemeanattr", {bind<adapt::nodemeanattr>(kCurrent), bind<earlier::adapt::nodemeanattr>(k2015to2016b)},
            {text("sid"), text("sattr"), out(Elem::F32, "val")}),
    routine("rsvattr", {bind<adapt::rsvattr>(kCurrent), bind<earlier::adapt::rsvattr>(kEarlier)},
            {text("sid"), text("sattr"), out(Elem::F32, "val")}),
    routine("ntankattr", {bind<adapt::ntankattr>(kCurrent), bind<earlier::adapt::ntankattr>(k2016to2016b)},
            {int32("num"), text("sattr"), out(Elem::F32, "val")}),

    // ---- identifiers and selections
    routine("getid", {bind<adapt::getid>(kCurrent), bind<earlier::adapt::getid>(kEarlier)},
            {int32("typelt"), int32("num"), buffer("sid", kSzLid), out(Elem::I32, "id_len")}, "num typelt sid"),
    routine("strattr", {bind<adapt::strattr>(kCurrent), bind<earlier::adapt::strattr>(k2015to2016b)},
            {int32("typelt"), text("sid"), text("sattr"), buffer("str", kSzLid), out(Elem::I32, "length")},
            "str sid sattr typelt"),
    earlier::strattr_2014,
    routine("nstrattr",
            {bind<adapt::nstrattr>(kCurrent | k2016to2016b), bind<earlier::adapt::nstrattr>(of(Release::R2015))},
            {int32("typelt"), int32("num"), text("sattr"), buffer("str", kSzLid), out(Elem::I32, "length")},
            "num str sattr typelt"),
    routine("getselectlen", {bind<adapt::getselectlen>(kCurrent), bind<earlier::adapt::getselectlen>(k2015to2016b)},
            {text("sname"), out(Elem::I32, "nbelt"), out(Elem::I32, "typelt")}),
    routine("getselect", {bind<adapt::getselect>(kCurrent), bind<earlier::adapt::getselect>(k2015to2016b)},
            {size("nbelt"), out_array(Elem::I32, "selbuf", 1)}, "", {{"selbuf", "nbelt"}}),
    earlier::selectlen,
    earlier::select,

    // ---- branch geometry
    routine("branchxylen", {bind<adapt::branchxylen>(kCurrent), bind<earlier::adapt::branchxylen>(kEarlier)},
            {text("sid"), out(Elem::I32, "nbval")}),
    // The arrays are created vb first and xb last, but handed over and
    // returned x, y, z, v.
    routine("branchxyzv", {bind<adapt::branchxyzv>(kCurrent), bind<earlier::adapt::branchxyzv>(kEarlier)},
            {text("sid"), text("attr"), size("nbval"), out_array(Elem::F64, "xb", 1), out_array(Elem::F64, "yb", 1),
             out_array(Elem::F32, "zb", 1), out_array(Elem::F32, "vb", 1), out(Elem::I32, "nbpts")},
            "attr nbval sid vb yb zb xb", {{"xb", "nbval"}, {"yb", "nbval"}, {"zb", "nbval"}, {"vb", "nbval"}}),
    routine("bbox", {bind<adapt::bbox>(since(Release::R2018))},
            {text("sid"), out(Elem::F64, "xmin"), out(Elem::F64, "xmax"), out(Elem::F64, "ymin"),
             out(Elem::F64, "ymax"), out(Elem::I32, "iret")}),
    routine("branchxyzdv", {bind<adapt::branchxyzdv>(kCurrent), bind<earlier::adapt::branchxyzdv>(k2016ato2016b)},
            {text("sid"), text("attr"), size("nbval"), out_array(Elem::F64, "xb", 1), out_array(Elem::F64, "yb", 1),
             out_array(Elem::F32, "zb", 1), out_array(Elem::F32, "vb", 1), out(Elem::I32, "nbpts")},
            "attr nbval sid vb yb zb xb", {{"xb", "nbval"}, {"yb", "nbval"}, {"zb", "nbval"}, {"vb", "nbval"}}),

    // ---- simulation run and result series
    routine("simulh", {bind<adapt::simulh>(kCurrent)}, {out(Elem::I32, "istat")}),
    earlier::solveh,
    routine("tslen", {bind<adapt::tslen>(kCurrent | kEarlier)}, {out(Elem::I32, "nbval")}),
    routine("tsinterv", {bind<adapt::tsinterv>(kCurrent | kEarlier)},
            {out(Elem::F32, "tmin"), out(Elem::F32, "tmax"), out(Elem::I32, "nbval")}),
    routine("wqtsinfo", {bind<adapt::wqtsinfo>(since(Release::R2020))},
            {int32("typelt"), out(Elem::I32, "nbval"), out(Elem::F32, "tmax")}),
    routine("ts", {bind<adapt::ts>(kCurrent), bind<earlier::adapt::ts>(kEarlier)},
            {int32("typelt"), text("sid"), text("sattr"), size("nbval"), out_array(Elem::F32, "vec_tim", 1),
             out_array(Elem::F32, "vec_val", 1), out(Elem::I32, "vec_len"), opt(real("fixed_interval"))},
            "fixed_interval nbval sattr sid typelt vec_tim vec_val", {{"vec_tim", "nbval"}, {"vec_val", "nbval"}}),
    routine("mslen", {bind<adapt::mslen>(kCurrent), bind<earlier::adapt::mslen>(kEarlier)},
            {int32("typelt"), text("sid"), text("sattr"), out(Elem::I32, "nbval")}, "sid typelt sattr"),
    routine("ms", {bind<adapt::ms>(kCurrent), bind<earlier::adapt::ms>(kEarlier)},
            {int32("typelt"), text("sid"), text("sattr"), size("nbval"), out_array(Elem::F32, "vec_tim", 1),
             out_array(Elem::F32, "vec_val", 1), out(Elem::I32, "vec_len"), opt(real("fixed_interval"))},
            "fixed_interval nbval sattr sid typelt vec_tim vec_val", {{"vec_tim", "nbval"}, {"vec_val", "nbval"}}),

    // ---- demand and device series
    routine("demand_tslen", {bind<adapt::demand_tslen>(kCurrent), bind<earlier::adapt::demand_tslen>(k2015to2016b)},
            {text("scode"), out(Elem::I32, "nbval")}),
    routine("demandcz_tslen", {bind<adapt::demandcz_tslen>(since(Release::R2020_11))},
            {text("scode"), text("szone"), out(Elem::I32, "nbval")}, "szone scode"),
    routine("demand_ts", {bind<adapt::demand_ts>(kCurrent | k2015to2016b)},
            {text("scode"), size("nbval"), out_array(Elem::F32, "vec_tim", 1), out_array(Elem::F32, "vec_val", 1),
             out(Elem::I32, "vec_len"), out(Elem::I32, "mode")},
            "nbval scode vec_tim vec_val", {{"vec_tim", "nbval"}, {"vec_val", "nbval"}}),
    routine("demandcz_ts", {bind<adapt::demandcz_ts>(since(Release::R2020_11))},
            {text("scode"), text("szone"), size("nbval"), out_array(Elem::F32, "vec_tim", 1),
             out_array(Elem::F32, "vec_val", 1), out(Elem::I32, "vec_len"), out(Elem::I32, "mode")},
            "nbval scode szone vec_tim vec_val", {{"vec_tim", "nbval"}, {"vec_val", "nbval"}}),
    routine("device_tslen", {bind<adapt::device_tslen>(kCurrent), bind<earlier::adapt::device_tslen>(k2015to2016b)},
            {text("sid"), out(Elem::I32, "nbval"), opt(text("sattr"))}),
    routine("device_ts", {bind<adapt::device_ts>(kCurrent)},
            {text("sid"), size("nbval"), out_array(Elem::F32, "vec_tim", 1), out_array(Elem::F32, "vec_val", 1),
             out(Elem::I32, "vec_len"), out(Elem::I32, "mode"), opt(real("fixed_interval")), opt(text("sattr"))},
            "fixed_interval nbval sattr sid vec_tim vec_val", {{"vec_tim", "nbval"}, {"vec_val", "nbval"}}),
    earlier::device_ts,

    // ---- calibration and units
    // The thresholds are converted first, last, then the middle one: with
    // several bad ones, that decides which the message names.
    routine("defcalind", {bind<adapt::defcalind>(kCurrent | kEarlier)},
            {real("seuilb"), real("seuiln"), real("seuilr")}, "seuilb seuilr seuiln"),
    routine("getcalind", {bind<adapt::getcalind>(kCurrent), bind<earlier::adapt::getcalind>(kEarlier)},
            {int32("typelt"), text("sid"), out(Elem::F32, "val"), out(Elem::I32, "ival")}),
    routine("getvar", {bind<adapt::getvar>(kCurrent), bind<earlier::adapt::getvar>(kEarlier)},
            {text("varname"), buffer("sval", kSzLid), out(Elem::I32, "len_val")}),
    routine("getunit", {bind<adapt::getunit>(kCurrent), bind<earlier::adapt::getunit>(kEarlier)},
            {text("attr"), buffer("att_name", kSzLid), out(Elem::I32, "len_name")}),
    routine("getunitval", {bind<adapt::getunitval>(since(Release::R2017b))}, {text("attr"), out(Elem::F32, "coef")}),

    // ---- bulk results
    routine("getall", {bind<adapt::getall>(kCurrent)},
            {int32("typelt"), text("attr"), size("nbval"), out_array(Elem::F32, "vect", 1)}, "nbval typelt attr vect",
            {{"vect", "nbval"}}),
    earlier::getall,
    routine(
        "getallminmax", {bind<adapt::getallminmax>(kCurrent | kEarlier)},
        {int32("typelt"), text("attr"), size("nbval"), out_array(Elem::F32, "vmin", 1), out_array(Elem::F32, "vmax", 1),
         out_array(Elem::F32, "vmoy", 1), out_array(Elem::F32, "tmin", 1), out_array(Elem::F32, "tmax", 1)},
        "attr nbval typelt tmin vmin tmax vmax vmoy",
        {{"vmin", "nbval"}, {"vmax", "nbval"}, {"vmoy", "nbval"}, {"tmin", "nbval"}, {"tmax", "nbval"}}),

    // ---- branch and node queries: extrnodes
    routine("extrnodes", {bind<adapt::extrnodes>(kCurrent), bind<earlier::adapt::extrnodes>(kEarlier)},
            {int32("iarc"), out(Elem::I32, "ni"), out(Elem::I32, "nf")}),

    // ---- demand codes: getdemandnodebycode, getcodedemandinit, nextcodedemand
    // `scode` is converted before `sid`: with both bad, the message names `scode`.
    routine("getdemandnodebycode",
            {bind<adapt::getdemandnodebycode>(kCurrent), bind<earlier::adapt::getdemandnodebycode>(kEarlier)},
            {text("sid"), text("scode"), out(Elem::F32, "csm"), out(Elem::I32, "istat")}, "scode sid"),
    routine("getcodedemandinit", {bind<adapt::getcodedemandinit>(kCurrent)},
            {text("sid"), out(Elem::I32, "nb"), out(Elem::I32, "szcod")}),
    earlier::getcodedemandinit,
    routine("nextcodedemand",
            {bind<adapt::nextcodedemand>(kCurrent), bind<earlier::adapt::nextcodedemand>(k2015to2016b)},
            {buffer("scode", kSzSid), out(Elem::F32, "csm"), out(Elem::I32, "length")}),
    earlier::getcodedemand,
    earlier::getcodedemandall,

    // ---- table and simulation info: refdate
    routine("refdate", {bind<adapt::refdate>(kCurrent)}, {buffer("sdate", adapt::kSzDate), out(Elem::I32, "s_len")}),
    earlier::refdate,

    // ---- model edits and SHL
    routine("savefile", {bind<adapt::savefile>(kCurrent), bind<earlier::adapt::savefile>(kEarlier)},
            {text("sfile"), text("sversion"), out(Elem::I32, "istat")}),
    // `nbval` may not exceed the length of `tval`: the engine reads that many.
    routine("setdensity", {bind<adapt::setdensity>(kCurrent | k2015to2016b)},
            {opt(size("nbval")), in_array(Elem::F32, "tval"), in_array(Elem::F32, "dval"), out(Elem::I32, "istat")},
            "tval nbval dval", {{"tval", "nbval"}, {"dval", "nbval"}}, {{"nbval", "tval"}},
            {len_at_least("nbval", "tval")}),
    routine("addshlentry", {bind<adapt::addshlentry>(kCurrent | k2015to2016b)},
            {text("shlid"), in_array(Elem::F32, "shl"), text("comment"), out(Elem::I32, "istat")}, "comment shl shlid",
            {{"shl", "2"}}),
    routine("addsingleshl", {bind<adapt::addsingleshl>(kCurrent | k2015to2016b)},
            {text("sid"), text("shlid"), int32("shl")}, "shl shlid sid"),
    routine("updatesingleshl", {bind<adapt::updatesingleshl>(kCurrent | k2015to2016b)},
            {text("sid"), text("shlid"), int32("shl")}, "shl shlid sid"),
    routine("removeshl", {bind<adapt::removeshl>(kCurrent | k2015to2016b)}, {text("sid"), text("shlid")}, "shlid sid"),
    routine("setbranchattrbyid",
            {bind<adapt::setbranchattrbyid>(kCurrent), bind<earlier::adapt::setbranchattrbyid>(k2015to2016b)},
            {text("sid"), text("sattr"), real("val"), out(Elem::I32, "istat")}, "val sattr sid"),
    routine("setnodeattrbyid", {bind<adapt::setnodeattrbyid>(since(Release::R2020))},
            {text("sid"), text("sattr"), real("val"), out(Elem::I32, "istat")}, "val sattr sid"),

    // ---- demand codes: getcodescount, nextcodecsmnodecount
    routine("getcodescount", {bind<adapt::getcodescount>(kCurrent | k2015to2016b)},
            {truth("used_only"), out(Elem::I32, "nbc")}),
    routine("nextcodecsmnodecount", {bind<adapt::nextcodecsmnodecount>(kCurrent | k2015to2016b)},
            {buffer("code", kSzSid), out(Elem::F32, "demand"), out(Elem::I32, "nodecount"), out(Elem::I32, "lncode")}),

    // ---- table and simulation info: hstepcount .. nextunstableentry
    routine("hstepcount", {bind<adapt::hstepcount>(kCurrent | k2015to2016b)}, {out(Elem::I32, "nbhs")}),
    // `ityp` is converted before `table`.
    routine("tablecount", {bind<adapt::tablecount>(kCurrent | k2015to2016b)},
            {text("table"), int32("ityp"), out(Elem::I32, "nbc")}, "ityp table"),
    routine("nexttableentry", {bind<adapt::nexttableentry>(kCurrent | k2015to2016b)},
            {buffer("item", kSzSid), out(Elem::I32, "ncount"), out(Elem::I32, "lnitem")}),
    routine("unstablecount", {bind<adapt::unstablecount>(kCurrent | k2015to2016b)}, {out(Elem::I32, "nbelt")}),
    routine("nextunstableentry", {bind<adapt::nextunstableentry>(kCurrent | k2015to2016b)},
            {buffer("item", kSzSid), out(Elem::I32, "typelt"), out(Elem::I32, "lnitem")}),

    // ---- calibration: inv_summary
    routine("inv_summary", {bind<adapt::inv_summary>(kCurrent | k2016to2016b)},
            {out(Elem::I32, "iter"), out(Elem::I32, "iter100"), out(Elem::F32, "fobjmin"), out(Elem::F32, "fobj100"),
             out(Elem::F32, "fobj0"), out(Elem::F32, "flambda")}),

    // ---- branch and node queries: symmetric_node, distlink
    routine("symmetric_node", {bind<adapt::symmetric_node>(kCurrent | k2016ato2016b)},
            {text("sid"), buffer("sids", kSzSid), out(Elem::I32, "lnid")}, "sids sid"),
    routine("distlink", {bind<adapt::distlink>(kCurrent | k2016ato2016b)},
            {text("sid"), real64("xp"), real64("yp"), out(Elem::F64, "d"), out(Elem::F64, "s1"), out(Elem::F64, "s2")},
            "yp sid xp"),

    // ---- water quality: wqcompmaxcount
    routine("wqcompmaxcount", {bind<adapt::wqcompmaxcount>(since(Release::R2018b))}, {out(Elem::I32, "nval")}),

    // ---- statistics
    // The engine reads `lres` indices of `bufres` and `nqtl` levels of `qtl`:
    // counts beyond the arrays are refused before it is called.
    routine("stat_quantiles", {bind<adapt::stat_quantiles>(kCurrent | k2016b)},
            {int32("typres"), text("sattr"), in_array(Elem::F32, "qtl"), in_array(Elem::I32, "bufres"),
             out_array(Elem::F32, "tabres", 2), opt(size("lres")), opt(size("nqtl"))},
            "qtl sattr bufres typres lres nqtl tabres", {{"qtl", "nqtl"}, {"bufres", "lres"}, {"tabres", "lres nqtl"}},
            {{"lres", "bufres"}, {"nqtl", "qtl"}}, {len_at_least("lres", "bufres"), len_at_least("nqtl", "qtl")}),
    routine("stat_squantiles", {bind<adapt::stat_squantiles>(kCurrent | k2016b)},
            {text("sel"), text("sattr"), size("lres"), in_array(Elem::F32, "qtl"), out_array(Elem::F32, "tabres", 2),
             opt(size("nqtl"))},
            "lres sel qtl sattr nqtl tabres", {{"qtl", "nqtl"}, {"tabres", "lres nqtl"}}, {{"nqtl", "qtl"}},
            {len_at_least("nqtl", "qtl")}),
    routine("stat_duration", {bind<adapt::stat_duration>(kCurrent | k2016b)},
            {int32("typres"), text("sattr"), text("sop"), real("seuil"), in_array(Elem::I32, "bufres"),
             out_array(Elem::F32, "tabres", 1), opt(size("lres"))},
            "sop sattr seuil bufres typres lres tabres", {{"bufres", "lres"}, {"tabres", "lres"}}, {{"lres", "bufres"}},
            {len_at_least("lres", "bufres")}),
    routine("stat_sduration", {bind<adapt::stat_sduration>(kCurrent | k2016b)},
            {text("sel"), text("sattr"), text("sop"), real("seuil"), size("lres"), out_array(Elem::F32, "tabres", 1)},
            "sop lres sel sattr seuil tabres", {{"tabres", "lres"}}),

    // ---- branch and node queries: shearstr
    routine("shearstr", {bind<adapt::shearstr>(kCurrent)},
            {text("sid"), real("v"), out(Elem::F32, "s"), out(Elem::F32, "ds")}),

    // ---- water quality: wqdatainit, wqdata
    routine("wqdatainit", {bind<adapt::wqdatainit>(since(Release::R2020))}, {text("snode"), out(Elem::I32, "nvec")}),
    // The symbol field is made first and `cvec` before `tvec`: that order
    // decides which failure a call reports.
    routine("wqdata", {bind<adapt::wqdata>(since(Release::R2020))},
            {size("nvecx"), out(Elem::I32, "iret"), out(Elem::I32, "nvec"), out_array(Elem::F32, "tvec", 1),
             out_array(Elem::F32, "cvec", 1), buffer("snode", kSzSid), buffer("scode", kSzSid), buffer("attr", kSzSym),
             out(Elem::I32, "lnod"), out(Elem::I32, "lcod")},
            "attr nvecx snode scode cvec tvec", {{"tvec", "nvecx"}, {"cvec", "nvecx"}}),
};

// Names are unique within the table.
constexpr bool unique_names() {
    // The row count of the table, taken from the array size so that added rows are covered without
    // a separate count.
    constexpr std::size_t n = sizeof(kRoutines) / sizeof(kRoutines[0]);
    // Every unordered pair is compared once at compile time. A pair fails only when the names
    // match and the two `builds` masks share a bit. So one name may appear in two rows bound to
    // disjoint builds: a row on kCurrent (bits 0 to 9) and one on kEarlier (bits 10 to 16) give an
    // AND of 0 and pass.
    for (std::size_t i = 0; i < n; ++i)
        for (std::size_t j = i + 1; j < n; ++j)
            if (detail::same(kRoutines[i].name, kRoutines[j].name) && (kRoutines[i].builds & kRoutines[j].builds))
                return false;
    // No two rows that a single build would both keep share a name.
    return true;
}
// The check runs in every unit that includes this header, so a clash stops the build instead of
// reaching a module that holds two routines of one name.
static_assert(unique_names(), "a build may not have two routines of one name");

// The rows of one build, in table order.
template <std::size_t P>
constexpr std::size_t row_count() {
    // Counts the rows whose mask holds build P; P is the index of the profile row in kProfiles.
    std::size_t n = 0;
    // Shifting right by P and masking with 1 isolates bit P, which adds 1 for a kept row and 0
    // otherwise. rows_of uses the same test, so the array it sizes from this count is filled
    // exactly, with no slot left over and no write past the end.
    for (const Routine& r : kRoutines) n += (r.builds >> P) & 1u;
    // The result must be a constant expression because it is the extent of the std::array in
    // rows_of.
    return n;
}
// Each row keeps the one binding of build P: the table a module holds names
// no adapter of another build, so none is emitted into it.
template <std::size_t P>
constexpr auto rows_of() {
    // The array is value-initialised, so every field of every slot starts empty before the rows
    // are copied in.
    std::array<Routine, row_count<P>()> out{};
    // k is the next free slot. It ends equal to row_count<P>() because both loops skip the same
    // rows.
    std::size_t k = 0;
    // Walking kRoutines in order keeps the build's rows in the table's order, which is the order
    // of the module docstring.
    for (const Routine& r : kRoutines) {
        // Rows that do not hold bit P are left out, so a build holds none of the routines bound
        // only to other builds.
        if (!((r.builds >> P) & 1u)) continue;
        // A row is copied so that kRoutines keeps every binding for the other builds.
        Routine row = r;
        // Clearing all binding slots first means that no slot past 0 can still name another
        // build's adapter after the copy.
        row.bindings = {};
        // The trimmed row reports one binding, so code that walks bindings up to nbindings sees
        // only slot 0.
        row.nbindings = 1;
        // Each binding whose mask holds bit P is copied into slot 0, so if several match, the last
        // one wins. If none matches, slot 0 keeps the empty value it was given by the reset above.
        // For example, `closeorv` in profile 10 (R2016b) skips adapt::closeorv (kCurrent) and
        // takes earlier::adapt::closeorv (kEarlier).
        for (int b = 0; b < r.nbindings; ++b)
            if ((r.bindings[b].builds >> P) & 1u) row.bindings[0] = r.bindings[b];
        // The row's own `adapter` field mirrors the chosen binding, so readers of the row and
        // readers of slot 0 see the same adapter.
        row.adapter = row.bindings[0].adapter;
        // The post-increment stores the trimmed row at the next slot and advances the cursor in
        // one step.
        out[k++] = row;
    }
    // The array is returned by value from a constexpr function, so each build's table is a
    // compile-time constant of row_count<P>() rows.
    return out;
}

}  // namespace binding

#endif
