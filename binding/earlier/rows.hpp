// Rows of the builds for the older engines: routines whose adapter or
// wrapper differs there, and the routines found only there. The table in
// ../routines.hpp places each at its slot.
#ifndef BINDING_EARLIER_ROWS_HPP
#define BINDING_EARLIER_ROWS_HPP

#include "../adapters.hpp"
#include "../profiles.hpp"
#include "../routine.hpp"
#include "../state.hpp"
#include "adapters.hpp"

namespace binding::earlier {

inline constexpr std::uint64_t k2014to2015 = of(Release::R2014, Release::R2015);

// --- opening and closing
inline constexpr Routine iniorv =
    routine("iniorv", adapter<adapt::iniorv>, k2014to2015, {out(Elem::I32, "istat")});

// --- older entry set: commands, elements and series
// The wrappers are those of the current rows of the same name (slots,
// conversion order, bounds); adapt_entries.cpp holds them to that. Routines
// of one shape share it.
namespace shape {
// one attribute value of an element named by identifier, or by index
constexpr Routine by_id(const char* name, Adapter a, std::uint64_t builds) {
    return routine(name, a, builds, {text("sid"), text("sattr"), out(Elem::F32, "val")});
}
constexpr Routine by_index(const char* name, Adapter a, std::uint64_t builds) {
    return routine(name, a, builds, {int32("num"), text("sattr"), out(Elem::F32, "val")});
}
// a branch's points and values
constexpr Routine polyline(const char* name, Adapter a, std::uint64_t builds) {
    return routine(name, a, builds,
                   {text("sid"), text("attr"), size("nbval"), out_array(Elem::F64, "xb", 1),
                    out_array(Elem::F64, "yb", 1), out_array(Elem::F32, "zb", 1), out_array(Elem::F32, "vb", 1),
                    out(Elem::I32, "nbpts")},
                   "attr nbval sid vb yb zb xb", {{"xb", "nbval"}, {"yb", "nbval"}, {"zb", "nbval"}, {"vb", "nbval"}});
}
// a result or measured series of an element's attribute
constexpr Routine series(const char* name, Adapter a, std::uint64_t builds) {
    return routine(name, a, builds,
                   {int32("typelt"), text("sid"), text("sattr"), size("nbval"), out_array(Elem::F32, "vec_tim", 1),
                    out_array(Elem::F32, "vec_val", 1), out(Elem::I32, "vec_len"), opt(real("fixed_interval"))},
                   "fixed_interval nbval sattr sid typelt vec_tim vec_val",
                   {{"vec_tim", "nbval"}, {"vec_val", "nbval"}});
}
}  // namespace shape

inline constexpr Routine closeorv = routine("closeorv", adapter<adapt::closeorv>, kEarlier, {});
inline constexpr Routine addcmd = routine("addcmd", adapter<adapt::addcmd>, kEarlier, {text("scmd")});
inline constexpr Routine gencmd =
    routine("gencmd", adapter<adapt::gencmd>, kEarlier,
            {int32("mprinc"), int32("mmodul"), opt(int32("word")), opt(text("scmd")), opt(truth("extmode"))},
            "word scmd extmode mmodul mprinc");
inline constexpr Routine commit =
    routine("commit", adapter<adapt::commit>, kEarlier, {opt(truth("flg")), out(Elem::I32, "istat")});
inline constexpr Routine cmd = routine("cmd", adapter<adapt::cmd>, kEarlier, {text("scmd"), out(Elem::I32, "istat")});
inline constexpr Routine cmdfile =
    routine("cmdfile", adapter<adapt::cmdfile>, kEarlier,
            {text("filename"), opt(text("args")), out(Elem::I32, "istat")}, "args filename");
inline constexpr Routine nbobjects =
    routine("nbobjects", adapter<adapt::nbobjects>, kEarlier, {int32("typelt"), out(Elem::I32, "nbelt")});
inline constexpr Routine nodeattr = shape::by_id("nodeattr", adapter<adapt::nodeattr>, kEarlier);
// These builds name the result `val`, as their docstrings show.
inline constexpr Routine nnodeattr = shape::by_index("nnodeattr", adapter<adapt::nnodeattr>, kFrom2016);
inline constexpr Routine nodexyz =
    routine("nodexyz", adapter<adapt::nodexyz>, kFrom2015,
            {text("sid"), out(Elem::F64, "x"), out(Elem::F64, "y"), out(Elem::F32, "z"), out(Elem::F32, "dz")});
inline constexpr Routine branchattr = shape::by_id("branchattr", adapter<adapt::branchattr>, kEarlier);
inline constexpr Routine nlinkattr = shape::by_index("nlinkattr", adapter<adapt::nlinkattr>, kFrom2016);
inline constexpr Routine nodemeanattr = shape::by_id("nodemeanattr", adapter<adapt::nodemeanattr>, kFrom2015);
inline constexpr Routine rsvattr = shape::by_id("rsvattr", adapter<adapt::rsvattr>, kEarlier);
inline constexpr Routine ntankattr = shape::by_index("ntankattr", adapter<adapt::ntankattr>, kFrom2016);
inline constexpr Routine getid =
    routine("getid", adapter<adapt::getid>, kEarlier,
            {int32("typelt"), int32("num"), buffer("sid", kSzLid), out(Elem::I32, "id_len")}, "num typelt sid");
// 2014 has a strattr of its own.
inline constexpr Routine strattr =
    routine("strattr", adapter<adapt::strattr>, kFrom2015,
            {int32("typelt"), text("sid"), text("sattr"), buffer("str", kSzLid), out(Elem::I32, "length")},
            "str sid sattr typelt");
// From 2016 on nstrattr runs the current entry.
inline constexpr Routine nstrattr =
    routine("nstrattr", adapter<adapt::nstrattr>, of(Release::R2015),
            {int32("typelt"), int32("num"), text("sattr"), buffer("str", kSzLid), out(Elem::I32, "length")},
            "num str sattr typelt");
inline constexpr Routine getselectlen =
    routine("getselectlen", adapter<adapt::getselectlen>, kFrom2015,
            {text("sname"), out(Elem::I32, "nbelt"), out(Elem::I32, "typelt")});
inline constexpr Routine getselect = routine("getselect", adapter<adapt::getselect>, kFrom2015,
                                             {size("nbelt"), out_array(Elem::I32, "selbuf", 1)}, "",
                                             {{"selbuf", "nbelt"}});
inline constexpr Routine branchxylen =
    routine("branchxylen", adapter<adapt::branchxylen>, kEarlier, {text("sid"), out(Elem::I32, "nbval")});
inline constexpr Routine branchxyzv = shape::polyline("branchxyzv", adapter<adapt::branchxyzv>, kEarlier);
inline constexpr Routine branchxyzdv = shape::polyline("branchxyzdv", adapter<adapt::branchxyzdv>, kFrom2016a);
inline constexpr Routine extrnodes = routine("extrnodes", adapter<adapt::extrnodes>, kEarlier,
                                             {int32("iarc"), out(Elem::I32, "ni"), out(Elem::I32, "nf")});
inline constexpr Routine ts = shape::series("ts", adapter<adapt::ts>, kEarlier);
inline constexpr Routine mslen =
    routine("mslen", adapter<adapt::mslen>, kEarlier,
            {int32("typelt"), text("sid"), text("sattr"), out(Elem::I32, "nbval")}, "sid typelt sattr");
inline constexpr Routine ms = shape::series("ms", adapter<adapt::ms>, kEarlier);
inline constexpr Routine demand_tslen =
    routine("demand_tslen", adapter<adapt::demand_tslen>, kFrom2015, {text("scode"), out(Elem::I32, "nbval")});
inline constexpr Routine device_tslen = routine("device_tslen", adapter<adapt::device_tslen>, kFrom2015,
                                                {text("sid"), out(Elem::I32, "nbval"), opt(text("sattr"))});

// --- older entry set: demand codes, units and edits
inline constexpr Routine getcalind =
    routine("getcalind", adapter<adapt::getcalind>, kEarlier,
            {int32("typelt"), text("sid"), out(Elem::F32, "val"), out(Elem::I32, "ival")});
inline constexpr Routine getvar = routine("getvar", adapter<adapt::getvar>, kEarlier,
                                          {text("varname"), buffer("sval", kSzLid), out(Elem::I32, "len_val")});
inline constexpr Routine getunit = routine("getunit", adapter<adapt::getunit>, kEarlier,
                                           {text("attr"), buffer("att_name", kSzLid), out(Elem::I32, "len_name")});
inline constexpr Routine getdemandnodebycode =
    routine("getdemandnodebycode", adapter<adapt::getdemandnodebycode>, kEarlier,
            {text("sid"), text("scode"), out(Elem::F32, "csm"), out(Elem::I32, "istat")}, "scode sid");
// 2014 steps the same cursor with getcodedemand.
inline constexpr Routine nextcodedemand =
    routine("nextcodedemand", adapter<adapt::nextcodedemand>, kFrom2015,
            {buffer("scode", kSzSid), out(Elem::F32, "csm"), out(Elem::I32, "length")});
inline constexpr Routine savefile = routine("savefile", adapter<adapt::savefile>, kEarlier,
                                            {text("sfile"), text("sversion"), out(Elem::I32, "istat")});
inline constexpr Routine setbranchattrbyid =
    routine("setbranchattrbyid", adapter<adapt::setbranchattrbyid>, kFrom2015,
            {text("sid"), text("sattr"), real("val"), out(Elem::I32, "istat")}, "val sattr sid");

// --- older signatures
inline constexpr std::uint64_t k2014 = of(Release::R2014);

// No resampling interval, int32 values; `nbval` is converted first, then
// `sattr`, then `sid`.
inline constexpr Routine device_ts =
    routine("device_ts", adapter<adapt::device_ts>, kFrom2015,
            {text("sid"), size("nbval"), out_array(Elem::F32, "vec_tim", 1), out_array(Elem::I32, "vec_val", 1),
             out(Elem::I32, "vec_len"), out(Elem::I32, "mode"), opt(text("sattr"))},
            "nbval sattr sid vec_tim vec_val", {{"vec_tim", "nbval"}, {"vec_val", "nbval"}});
inline constexpr Routine refdate =
    routine("refdate", adapter<adapt::refdate>, kEarlier, {buffer("sdate", adapt::kSzDate), out(Elem::I32, "s_len")});
inline constexpr Routine getcodedemandinit =
    routine("getcodedemandinit", adapter<adapt::getcodedemandinit>, kEarlier, {text("sid"), out(Elem::I32, "nb")});
inline constexpr Routine strattr_2014 =
    routine("strattr", adapter<adapt::strattr_2014>, k2014,
            {int32("typelt"), text("sid"), text("sattr"), buffer("str", kSzSid), out(Elem::I32, "length")},
            "str sid sattr typelt");
// The current adapter; only the conversion order differs: `attr` first,
// then `nbval`, then `typelt`.
inline constexpr Routine getall =
    routine("getall", adapter<binding::adapt::getall>, kFrom2015,
            {int32("typelt"), text("attr"), size("nbval"), out_array(Elem::F32, "vect", 1)},
            "attr nbval typelt vect", {{"vect", "nbval"}});

// --- routines of the older builds only
inline constexpr Routine setbatchmode =
    routine("setbatchmode", adapter<adapt::setbatchmode>, kEarlier, {int32("batch"), out(Elem::I32, "istat")});
inline constexpr Routine solveh = routine("solveh", adapter<adapt::solveh>, kEarlier, {out(Elem::I32, "istat")});
inline constexpr Routine selectlen =
    routine("selectlen", adapter<adapt::selectlen>, k2014,
            {text("sname"), out(Elem::I32, "nbelt"), out(Elem::I32, "typelt")});
inline constexpr Routine select = routine("select", adapter<adapt::select>, k2014,
                                          {size("nbelt"), out_array(Elem::I32, "selbuf", 1)}, "", {{"selbuf", "nbelt"}});
inline constexpr Routine getcodedemand =
    routine("getcodedemand", adapter<adapt::getcodedemand>, k2014,
            {buffer("scode", kSzSid), out(Elem::F32, "csm"), out(Elem::I32, "length")});
// `csm` is made before `scode`: a size of 0 or less is refused by `csm`.
inline constexpr Routine getcodedemandall =
    routine("getcodedemandall", adapter<adapt::getcodedemandall>, k2014,
            {size("nbval"), out_strings("scode", kSzSid), out_array(Elem::F32, "csm", 1)}, "nbval csm scode",
            {{"scode", "nbval"}, {"csm", "nbval"}});

}  // namespace binding::earlier

#endif
