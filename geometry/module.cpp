// The geometry module `_pytlvutl`: the same frame and wrapper as the engine
// builds, four computing routines, no engine and no module variables.
#include "../pywrap/wrapper.hpp"
#include "polyline.hpp"

namespace {

using namespace pywrap;

// `nb` must name vertices that exist: the procedures index both arrays up to
// vertex nb and always read vertex 1.
constexpr Check kVertexCount = within_len("nb", "xpoly");

constexpr Routine kTable[] = {
    routine("dist", {bind<geometry::dist>()},
            {real64("x1"), real64("y1"), real64("x2"), real64("y2"), out(Elem::F64, "d")}, "y1 x2 x1 y2"),
    routine("dist_p_seg", {bind<geometry::dist_p_seg>()},
            {real64("xp"), real64("yp"), real64("x1"), real64("y1"), real64("x2"), real64("y2"), out(Elem::F64, "d"),
             out(Elem::F64, "s"), out(Elem::F64, "l")},
            "x1 y1 yp x2 y2 xp"),
    routine("dist_to_poly", {bind<geometry::dist_to_poly>()},
            {real64("xn"), real64("yn"), in_array(Elem::F64, "xpoly"), in_array(Elem::F64, "ypoly"),
             out(Elem::F64, "ds"), out(Elem::F64, "s1"), out(Elem::F64, "s2"), opt(size("nb"))},
            "xn yn xpoly nb ypoly", {{"xpoly", "nb"}, {"ypoly", "nb"}}, {{"nb", "xpoly"}}, {kVertexCount}),
    routine("split_poly_at", {bind<geometry::split_poly_at>()},
            {in_array(Elem::F64, "xpoly"), in_array(Elem::F64, "ypoly"), real64("split"), out(Elem::I32, "ksplit"),
             out(Elem::F64, "xsplit"), out(Elem::F64, "ysplit"), out(Elem::F64, "totlen"), opt(size("nb"))},
            "split xpoly nb ypoly", {{"xpoly", "nb"}, {"ypoly", "nb"}}, {{"nb", "xpoly"}}, {kVertexCount}),
};

PyModuleDef kDef = {PyModuleDef_HEAD_INIT, "_pytlvutl", nullptr, -1, nullptr, nullptr, nullptr, nullptr, nullptr};

}  // namespace

PyMODINIT_FUNC PyInit__pytlvutl() {
    return pywrap::init_module(module_spec<kTable>(&kDef));
}
