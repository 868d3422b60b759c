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
    routine("getid", adapter<adapt::getid>, kCurrent,
            {int32("typelt"), int32("num"), buffer("sid", kSzLid), out(Elem::I32, "id_len")}, "num typelt sid"),
    routine("strattr", adapter<adapt::strattr>, kCurrent,
            {int32("typelt"), text("sid"), text("sattr"), buffer("str", kSzLid), out(Elem::I32, "length")},
            "str sid sattr typelt"),
    routine("nstrattr", adapter<adapt::nstrattr>, kCurrent,
            {int32("typelt"), int32("num"), text("sattr"), buffer("str", kSzLid), out(Elem::I32, "length")},
            "num str sattr typelt"),
    routine("getselectlen", adapter<adapt::getselectlen>, kCurrent,
            {text("sname"), out(Elem::I32, "nbelt"), out(Elem::I32, "typelt")}),
    routine("getselect", adapter<adapt::getselect>, kCurrent, {size("nbelt"), out_array(Elem::I32, "selbuf", 1)},
            "", {{"selbuf", "nbelt"}}),

    // ---- branch geometry
    routine("branchxylen", adapter<adapt::branchxylen>, kCurrent, {text("sid"), out(Elem::I32, "nbval")}),
    // The arrays are created vb first and xb last, but handed over and
    // returned x, y, z, v.
    routine("branchxyzv", adapter<adapt::branchxyzv>, kCurrent,
            {text("sid"), text("attr"), size("nbval"), out_array(Elem::F64, "xb", 1), out_array(Elem::F64, "yb", 1),
             out_array(Elem::F32, "zb", 1), out_array(Elem::F32, "vb", 1), out(Elem::I32, "nbpts")},
            "attr nbval sid vb yb zb xb", {{"xb", "nbval"}, {"yb", "nbval"}, {"zb", "nbval"}, {"vb", "nbval"}}),
    routine("bbox", adapter<adapt::bbox>, since(Release::R2018),
            {text("sid"), out(Elem::F64, "xmin"), out(Elem::F64, "xmax"), out(Elem::F64, "ymin"),
             out(Elem::F64, "ymax"), out(Elem::I32, "iret")}),
    routine("branchxyzdv", adapter<adapt::branchxyzdv>, kCurrent,
            {text("sid"), text("attr"), size("nbval"), out_array(Elem::F64, "xb", 1), out_array(Elem::F64, "yb", 1),
             out_array(Elem::F32, "zb", 1), out_array(Elem::F32, "vb", 1), out(Elem::I32, "nbpts")},
            "attr nbval sid vb yb zb xb", {{"xb", "nbval"}, {"yb", "nbval"}, {"zb", "nbval"}, {"vb", "nbval"}}),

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

    // ---- branch and node queries: extrnodes
    routine("extrnodes", adapter<adapt::extrnodes>, kCurrent,
            {int32("iarc"), out(Elem::I32, "ni"), out(Elem::I32, "nf")}),

    // ---- demand codes: getdemandnodebycode, getcodedemandinit, nextcodedemand

    // ---- table and simulation info: refdate

    // ---- model edits and SHL

    // ---- demand codes: getcodescount, nextcodecsmnodecount

    // ---- table and simulation info: hstepcount .. nextunstableentry

    // ---- calibration: inv_summary

    // ---- branch and node queries: symmetric_node, distlink
    routine("symmetric_node", adapter<adapt::symmetric_node>, kCurrent,
            {text("sid"), buffer("sids", kSzSid), out(Elem::I32, "lnid")}, "sids sid"),
    routine("distlink", adapter<adapt::distlink>, kCurrent,
            {text("sid"), real64("xp"), real64("yp"), out(Elem::F64, "d"), out(Elem::F64, "s1"),
             out(Elem::F64, "s2")},
            "yp sid xp"),

    // ---- water quality: wqcompmaxcount

    // ---- statistics

    // ---- branch and node queries: shearstr
    routine("shearstr", adapter<adapt::shearstr>, kCurrent,
            {text("sid"), real("v"), out(Elem::F32, "s"), out(Elem::F32, "ds")}),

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
