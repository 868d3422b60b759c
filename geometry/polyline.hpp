// Planar point, segment and polyline computations of the _pytlvutl module.
//
// Every argument is passed by pointer, inputs first, then outputs, and the
// vertex count last, because the module's generic wrapper hands each routine
// the addresses of its converted values in that order.  The routines keep no
// state, allocate nothing and never fail: degenerate input has a defined
// result (see polyline.cpp).
//
// Preconditions left to the caller (the wrapper enforces them): 1 <= *nb,
// xpoly and ypoly hold at least *nb values.  Vertex 1 is read whatever *nb is.
#pragma once

#include <cstdint>

namespace geometry {

// *d = distance between (x1, y1) and (x2, y2).
void dist(const double* x1, const double* y1, const double* x2, const double* y2, double* d);

// Distance *d from P = (xp, yp) to the segment from (x1, y1) to (x2, y2),
// length *s from (x1, y1) along the segment to the point taken as nearest,
// and the segment length *l.
void dist_p_seg(const double* xp, const double* yp, const double* x1, const double* y1,
                const double* x2, const double* y2, double* d, double* s, double* l);

// Shortest distance *ds from N = (xn, yn) to the polyline of *nb vertices,
// the along-line length *s1 of the nearest point and the remaining length *s2.
void dist_to_poly(const double* xn, const double* yn, const double* xpoly, const double* ypoly,
                  double* ds, double* s1, double* s2, const std::int32_t* nb);

// Point (*xsplit, *ysplit) at along-line length *split, the number *ksplit of
// the vertex that starts its segment (0 at or before the start, *nb beyond
// the end) and the total length *totlen.
void split_poly_at(const double* xpoly, const double* ypoly, const double* split,
                   std::int32_t* ksplit, double* xsplit, double* ysplit, double* totlen,
                   const std::int32_t* nb);

}  // namespace geometry
