// Identifiers, string attributes and named selections; branch polylines and
// bounding boxes; end nodes, symmetric nodes, distances and shear stress.
#ifndef BINDING_ADAPT_IDS_HPP
#define BINDING_ADAPT_IDS_HPP

#include <cmath>

#include "adapt_common.hpp"
#include "engine.hpp"

namespace binding::adapt {

// ---------------------------------------------------------------- identifiers and selections

inline void getid(const i32* typelt, const i32* num, char* sid, i32* id_len, i32 width) {
    common::element_id(GetIdElem, typelt, num, sid, id_len, width);
}

inline void strattr(const i32* typelt, const char* sid, const char* sattr, char* str, i32* length, i32 len_sid,
                    i32 len_sattr, i32 width) {
    *length = StrAttrbyID(typelt, sid, sattr, str, len_sid, len_sattr, width);
}

inline void nstrattr(const i32* typelt, const i32* num, const char* sattr, char* str, i32* length, i32 len_sattr,
                     i32 width) {
    *length = StrAttrbyNum(typelt, num, sattr, str, len_sattr, width);
}

inline void getselectlen(const char* sname, i32* nbelt, i32* typelt, i32 len_sname) {
    common::selection_length(SelectLen, sname, nbelt, typelt, len_sname);
}

inline void getselect(const i32* nbelt, i32* selbuf) { (void)Selection(nbelt, selbuf); }

// ---------------------------------------------------------------- branch geometry

// An index the engine does not write stays 0, which reads as an unknown
// branch.
inline void branchxylen(const char* sid, i32* nbval, i32 len_sid) {
    i32 index = 0;
    GetElementIndex(&common::kBranchType, sid, &index, len_sid);
    *nbval = common::polyline_points(index);
}

inline void branchxyzv(const char* sid, const char* attr, const i32* nbval, double* xb, double* yb, float* zb,
                       float* vb, i32* nbpts, i32 len_sid, i32 len_attr) {
    *nbpts = LinkXYZV(sid, attr, nbval, xb, yb, zb, vb, len_sid, len_attr);
}

inline void bbox(const char* sid, double* xmin, double* xmax, double* ymin, double* ymax, i32* iret, i32 len_sid) {
    *iret = LinkBBox(sid, xmin, xmax, ymin, ymax, len_sid);
}

inline void branchxyzdv(const char* sid, const char* attr, const i32* nbval, double* xb, double* yb, float* zb,
                        float* vb, i32* nbpts, i32 len_sid, i32 len_attr) {
    *nbpts = LinkXYZDV(sid, attr, nbval, xb, yb, zb, vb, len_sid, len_attr);
}

// ---------------------------------------------------------------- branch and node queries

inline void extrnodes(const i32* iarc, i32* ni, i32* nf) { cGetLinkNodes(iarc, ni, nf); }

// The length is measured over the whole field, not up to a NUL: only
// trailing blanks are dropped, so a NUL the engine wrote still counts.
inline void symmetric_node(const char* sid, char* sids, i32* lnid, i32 len_sid, i32 width) {
    GetSymmetricNodeID(sid, sids, len_sid, width);
    i32 n = width;
    while (n > 0 && sids[n - 1] == ' ') --n;
    *lnid = n;
}

// The engine flags a failure instead of writing usable distances; callers
// test for -1.0. An error flag the engine does not write stays 0.
inline void distlink(const char* sid, const double* xp, const double* yp, double* d, double* s1, double* s2,
                     i32 len_sid) {
    i32 ierr = 0;
    GetDistLink(sid, xp, yp, d, s1, s2, &ierr, len_sid);
    if (ierr != 0) *d = *s1 = *s2 = -1.0;
}

// The engine wants a speed without direction; the caller's value is left as
// it is. The identifier goes without a length: the engine reads it up to the
// NUL that ends every character copy.
inline void shearstr(const char* sid, const float* v, float* s, float* ds, i32 /*len_sid*/) {
    float speed = std::fabs(*v);
    cShearStr(sid, &speed, s, ds);
}

}  // namespace binding::adapt

#endif
