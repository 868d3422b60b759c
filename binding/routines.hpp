// The routine table of the engine-binding builds, in the order of the module
// docstring. A row names the builds that have it; each build keeps the rows
// of its profile, in this order.
#ifndef BINDING_ROUTINES_HPP
#define BINDING_ROUTINES_HPP

#include "adapters.hpp"
#include "profiles.hpp"
#include "routine.hpp"
#include "state.hpp"

namespace binding {

using adapt::i32;

inline constexpr Routine kRoutines[] = {
    // ---- engine control
    routine("iniorv", adapter<adapt::iniorv>, kCurrent, {out(Elem::I32, "istat")}),
    routine("iniorvfld", adapter<adapt::iniorvfld>, kCurrent, {opt(text("folder")), out(Elem::I32, "istat")}),
    routine("closeorv", adapter<adapt::closeorv>, kCurrent, {}),
    routine("batchmode", adapter<adapt::batchmode>, kCurrent, {int32("batch"), out(Elem::I32, "istat")}),
    routine("cwfold", adapter<adapt::cwfold>, since(Release::R2017b), {text("folder"), out(Elem::I8, "exists")}),

    // ---- command language
    routine("addcmd", adapter<adapt::addcmd>, kCurrent, {text("scmd")}),
    // The optional arguments are converted first, and `mmodul` before
    // `mprinc`: with several bad arguments, that decides which one the
    // message names.
    routine("gencmd", adapter<adapt::gencmd>, kCurrent,
            {int32("mprinc"), int32("mmodul"), opt(int32("word")), opt(text("scmd")), opt(truth("extmode"))},
            "word scmd extmode mmodul mprinc"),
    routine("keyword", adapter<adapt::keyword>, kCurrent,
            {int32("dict"), out(Elem::I32, "ln"), buffer("sout", kSzKw)}),
    routine("modulekeyword", adapter<adapt::modulekeyword>, kCurrent,
            {int32("mprinc"), int32("mmodul"), out(Elem::I32, "ln"), buffer("sout", kSzKw)}, "mmodul mprinc sout"),
    routine("attrkeyword", adapter<adapt::attrkeyword>, kCurrent, {int32("isym"), buffer("sout", kSzSym)}),
    routine("commit", adapter<adapt::commit>, kCurrent, {opt(truth("flg")), out(Elem::I32, "istat")}),
    routine("cmd", adapter<adapt::cmd>, kCurrent, {text("scmd"), out(Elem::I32, "istat")}),
    routine("cmdfile", adapter<adapt::cmdfile>, kCurrent,
            {text("filename"), opt(text("args")), out(Elem::I32, "istat")}, "args filename"),

    // ---- element attributes
    routine("nbobjects", adapter<adapt::nbobjects>, kCurrent, {int32("typelt"), out(Elem::I32, "nbelt")}),
    routine("geteltindex", adapter<adapt::geteltindex>, kCurrent,
            {int32("typelt"), text("sid"), out(Elem::I32, "num")}),
    routine("nodeattr", adapter<adapt::nodeattr>, kCurrent, {text("sid"), text("sattr"), out(Elem::F32, "val")}),
    routine("nnodeattr", adapter<adapt::nnodeattr>, kCurrent,
            {int32("num"), text("sattr"), out(Elem::F32, "rval")}),
    routine("nodexyz", adapter<adapt::nodexyz>, kCurrent,
            {text("sid"), out(Elem::F64, "x"), out(Elem::F64, "y"), out(Elem::F32, "z"), out(Elem::F32, "dz")}),
    routine("branchattr", adapter<adapt::branchattr>, kCurrent,
            {text("sid"), text("sattr"), out(Elem::F32, "val")}),
    routine("nlinkattr", adapter<adapt::nlinkattr>, kCurrent, {int32("num"), text("sattr"), out(Elem::F32, "val")}),
    routine("nodemeanattr", adapter<adapt::nodemeanattr>, kCurrent,
            {text("sid"), text("sattr"), out(Elem::F32, "val")}),
    routine("rsvattr", adapter<adapt::rsvattr>, kCurrent, {text("sid"), text("sattr"), out(Elem::F32, "val")}),
    routine("ntankattr", adapter<adapt::ntankattr>, kCurrent, {int32("num"), text("sattr"), out(Elem::F32, "val")}),

    // ---- identifiers and selections

    // ---- branch geometry

    // ---- simulation run and result series
    routine("simulh", adapter<adapt::simulh>, kCurrent, {out(Elem::I32, "istat")}),
    routine("tslen", adapter<adapt::tslen>, kCurrent, {out(Elem::I32, "nbval")}),
    routine("tsinterv", adapter<adapt::tsinterv>, kCurrent,
            {out(Elem::F32, "tmin"), out(Elem::F32, "tmax"), out(Elem::I32, "nbval")}),
    routine("wqtsinfo", adapter<adapt::wqtsinfo>, since(Release::R2020),
            {int32("typelt"), out(Elem::I32, "nbval"), out(Elem::F32, "tmax")}),
    routine("ts", adapter<adapt::ts>, kCurrent,
            {int32("typelt"), text("sid"), text("sattr"), size("nbval"), out_array(Elem::F32, "vec_tim", 1),
             out_array(Elem::F32, "vec_val", 1), out(Elem::I32, "vec_len"), opt(real("fixed_interval"))},
            "fixed_interval nbval sattr sid typelt vec_tim vec_val", {{"vec_tim", "nbval"}, {"vec_val", "nbval"}}),
    routine("mslen", adapter<adapt::mslen>, kCurrent,
            {int32("typelt"), text("sid"), text("sattr"), out(Elem::I32, "nbval")}, "sid typelt sattr"),
    routine("ms", adapter<adapt::ms>, kCurrent,
            {int32("typelt"), text("sid"), text("sattr"), size("nbval"), out_array(Elem::F32, "vec_tim", 1),
             out_array(Elem::F32, "vec_val", 1), out(Elem::I32, "vec_len"), opt(real("fixed_interval"))},
            "fixed_interval nbval sattr sid typelt vec_tim vec_val", {{"vec_tim", "nbval"}, {"vec_val", "nbval"}}),

    // ---- demand and device series

    // ---- calibration and units

    // ---- bulk results
    routine("getall", adapter<adapt::getall>, kCurrent,
            {int32("typelt"), text("attr"), size("nbval"), out_array(Elem::F32, "vect", 1)},
            "nbval typelt attr vect", {{"vect", "nbval"}}),
    routine("getallminmax", adapter<adapt::getallminmax>, kCurrent,
            {int32("typelt"), text("attr"), size("nbval"), out_array(Elem::F32, "vmin", 1),
             out_array(Elem::F32, "vmax", 1), out_array(Elem::F32, "vmoy", 1), out_array(Elem::F32, "tmin", 1),
             out_array(Elem::F32, "tmax", 1)},
            "attr nbval typelt tmin vmin tmax vmax vmoy",
            {{"vmin", "nbval"}, {"vmax", "nbval"}, {"vmoy", "nbval"}, {"tmin", "nbval"}, {"tmax", "nbval"}}),

    // ---- branch and node queries: extrnodes

    // ---- demand codes: getdemandnodebycode, getcodedemandinit, nextcodedemand

    // ---- table and simulation info: refdate

    // ---- model edits and SHL
    routine("savefile", adapter<adapt::savefile>, kCurrent,
            {text("sfile"), text("sversion"), out(Elem::I32, "istat")}),
    // `nbval` may not exceed the length of `tval`: the engine reads that many.
    routine("setdensity", adapter<adapt::setdensity>, kCurrent,
            {opt(size("nbval")), in_array(Elem::F32, "tval"), in_array(Elem::F32, "dval"), out(Elem::I32, "istat")},
            "tval nbval dval", {{"tval", "nbval"}, {"dval", "nbval"}}, {{"nbval", "tval"}},
            {Check{CheckRule::LenAtLeast, "nbval", "tval", "(len(tval)>=nbval) failed for 1st keyword nbval"}}),
    routine("addshlentry", adapter<adapt::addshlentry>, kCurrent,
            {text("shlid"), in_array(Elem::F32, "shl"), text("comment"), out(Elem::I32, "istat")},
            "comment shl shlid", {{"shl", "2"}}),
    routine("addsingleshl", adapter<adapt::addsingleshl>, kCurrent, {text("sid"), text("shlid"), int32("shl")},
            "shl shlid sid"),
    routine("updatesingleshl", adapter<adapt::updatesingleshl>, kCurrent,
            {text("sid"), text("shlid"), int32("shl")}, "shl shlid sid"),
    routine("removeshl", adapter<adapt::removeshl>, kCurrent, {text("sid"), text("shlid")}, "shlid sid"),
    routine("setbranchattrbyid", adapter<adapt::setbranchattrbyid>, kCurrent,
            {text("sid"), text("sattr"), real("val"), out(Elem::I32, "istat")}, "val sattr sid"),
    routine("setnodeattrbyid", adapter<adapt::setnodeattrbyid>, since(Release::R2020),
            {text("sid"), text("sattr"), real("val"), out(Elem::I32, "istat")}, "val sattr sid"),

    // ---- demand codes: getcodescount, nextcodecsmnodecount

    // ---- table and simulation info: hstepcount .. nextunstableentry

    // ---- calibration: inv_summary

    // ---- branch and node queries: symmetric_node, distlink

    // ---- water quality: wqcompmaxcount

    // ---- statistics
    // The engine reads `lres` indices of `bufres` and `nqtl` levels of `qtl`:
    // counts beyond the arrays are refused before it is called.
    routine("stat_quantiles", adapter<adapt::stat_quantiles>, kCurrent,
            {int32("typres"), text("sattr"), in_array(Elem::F32, "qtl"), in_array(Elem::I32, "bufres"),
             out_array(Elem::F32, "tabres", 2), opt(size("lres")), opt(size("nqtl"))},
            "qtl sattr bufres typres lres nqtl tabres",
            {{"qtl", "nqtl"}, {"bufres", "lres"}, {"tabres", "lres nqtl"}}, {{"lres", "bufres"}, {"nqtl", "qtl"}},
            {Check{CheckRule::LenAtLeast, "lres", "bufres", "(len(bufres)>=lres) failed for 1st keyword lres"},
             Check{CheckRule::LenAtLeast, "nqtl", "qtl", "(len(qtl)>=nqtl) failed for 2nd keyword nqtl"}}),
    routine("stat_squantiles", adapter<adapt::stat_squantiles>, kCurrent,
            {text("sel"), text("sattr"), size("lres"), in_array(Elem::F32, "qtl"), out_array(Elem::F32, "tabres", 2),
             opt(size("nqtl"))},
            "lres sel qtl sattr nqtl tabres", {{"qtl", "nqtl"}, {"tabres", "lres nqtl"}}, {{"nqtl", "qtl"}},
            {Check{CheckRule::LenAtLeast, "nqtl", "qtl", "(len(qtl)>=nqtl) failed for 1st keyword nqtl"}}),
    routine("stat_duration", adapter<adapt::stat_duration>, kCurrent,
            {int32("typres"), text("sattr"), text("sop"), real("seuil"), in_array(Elem::I32, "bufres"),
             out_array(Elem::F32, "tabres", 1), opt(size("lres"))},
            "sop sattr seuil bufres typres lres tabres", {{"bufres", "lres"}, {"tabres", "lres"}},
            {{"lres", "bufres"}},
            {Check{CheckRule::LenAtLeast, "lres", "bufres", "(len(bufres)>=lres) failed for 1st keyword lres"}}),
    routine("stat_sduration", adapter<adapt::stat_sduration>, kCurrent,
            {text("sel"), text("sattr"), text("sop"), real("seuil"), size("lres"), out_array(Elem::F32, "tabres", 1)},
            "sop lres sel sattr seuil tabres", {{"tabres", "lres"}}),

    // ---- branch and node queries: shearstr

    // ---- water quality: wqdatainit, wqdata
};

// Names are unique within the table.
constexpr bool unique_names() {
    constexpr std::size_t n = sizeof(kRoutines) / sizeof(kRoutines[0]);
    for (std::size_t i = 0; i < n; ++i)
        for (std::size_t j = i + 1; j < n; ++j)
            if (detail::same(kRoutines[i].name, kRoutines[j].name) && (kRoutines[i].profiles & kRoutines[j].profiles))
                return false;
    return true;
}
static_assert(unique_names(), "a build may not have two routines of one name");

// The rows of one build, in table order.
template <std::size_t P> constexpr std::size_t row_count() {
    std::size_t n = 0;
    for (const Routine& r : kRoutines) n += (r.profiles >> P) & 1u;
    return n;
}
template <std::size_t P> constexpr auto rows_of() {
    std::array<Routine, row_count<P>()> out{};
    std::size_t k = 0;
    for (const Routine& r : kRoutines)
        if ((r.profiles >> P) & 1u) out[k++] = r;
    return out;
}

}  // namespace binding

#endif
