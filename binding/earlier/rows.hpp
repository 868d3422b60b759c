// Rows of the builds for the earlier engines where the routine's form differs
// from the current one (other arguments, other results, another conversion
// order), and the routines found only there. Routines whose form is the
// current one list their earlier adapter in the current row (../routines.hpp),
// which also places each row below at its slot.
#ifndef BINDING_EARLIER_ROWS_HPP
#define BINDING_EARLIER_ROWS_HPP

#include "../../pywrap/routine.hpp"
#include "../adapters.hpp"
#include "../profiles.hpp"
#include "../state.hpp"
#include "adapters.hpp"

namespace binding {
// Rows are written in the row vocabulary of the generic machinery.
using namespace pywrap;
}  // namespace binding

namespace binding::earlier {

inline constexpr std::uint64_t k2014 = of(Release::R2014);

// --- other results
// These builds name the result `val`, as their docstrings show.
inline constexpr Routine nnodeattr =
    routine("nnodeattr", {bind<adapt::nnodeattr>(k2016to2016b)}, {int32("num"), text("sattr"), out(Elem::F32, "val")});
// The 2014 engine gives string attributes in identifier-wide fields.
inline constexpr Routine strattr_2014 =
    routine("strattr", {bind<adapt::strattr_2014>(k2014)},
            {int32("typelt"), text("sid"), text("sattr"), buffer("str", kSzSid), out(Elem::I32, "length")},
            "str sid sattr typelt");
inline constexpr Routine refdate =
    routine("refdate", {bind<adapt::refdate>(kEarlier)}, {buffer("sdate", adapt::kSzDate), out(Elem::I32, "s_len")});
inline constexpr Routine getcodedemandinit =
    routine("getcodedemandinit", {bind<adapt::getcodedemandinit>(kEarlier)}, {text("sid"), out(Elem::I32, "nb")});

// --- other arguments
// No resampling interval, int32 values; `nbval` is converted first, then
// `sattr`, then `sid`.
inline constexpr Routine device_ts =
    routine("device_ts", {bind<adapt::device_ts>(k2015to2016b)},
            {text("sid"), size("nbval"), out_array(Elem::F32, "vec_tim", 1), out_array(Elem::I32, "vec_val", 1),
             out(Elem::I32, "vec_len"), out(Elem::I32, "mode"), opt(text("sattr"))},
            "nbval sattr sid vec_tim vec_val", {{"vec_tim", "nbval"}, {"vec_val", "nbval"}});

// --- another conversion order
// The current adapter; `attr` is converted first, then `nbval`, then
// `typelt`.
inline constexpr Routine getall =
    routine("getall", {bind<binding::adapt::getall>(k2015to2016b)},
            {int32("typelt"), text("attr"), size("nbval"), out_array(Elem::F32, "vect", 1)}, "attr nbval typelt vect",
            {{"vect", "nbval"}});

// --- routines of the earlier builds only
inline constexpr Routine setbatchmode =
    routine("setbatchmode", {bind<adapt::setbatchmode>(kEarlier)}, {int32("batch"), out(Elem::I32, "istat")});
inline constexpr Routine solveh = routine("solveh", {bind<adapt::solveh>(kEarlier)}, {out(Elem::I32, "istat")});
inline constexpr Routine selectlen = routine("selectlen", {bind<adapt::selectlen>(k2014)},
                                             {text("sname"), out(Elem::I32, "nbelt"), out(Elem::I32, "typelt")});
inline constexpr Routine select =
    routine("select", {bind<adapt::select>(k2014)}, {size("nbelt"), out_array(Elem::I32, "selbuf", 1)}, "",
            {{"selbuf", "nbelt"}});
inline constexpr Routine getcodedemand =
    routine("getcodedemand", {bind<adapt::getcodedemand>(k2014)},
            {buffer("scode", kSzSid), out(Elem::F32, "csm"), out(Elem::I32, "length")});
// `csm` is made before `scode`: a size of 0 or less is refused by `csm`.
inline constexpr Routine getcodedemandall =
    routine("getcodedemandall", {bind<adapt::getcodedemandall>(k2014)},
            {size("nbval"), out_strings("scode", kSzSid), out_array(Elem::F32, "csm", 1)}, "nbval csm scode",
            {{"scode", "nbval"}, {"csm", "nbval"}});

}  // namespace binding::earlier

#endif
