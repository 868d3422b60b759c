#include "geometry/polyline.hpp"

#include <cmath>

// Scripts compare these results with ones computed elsewhere in plain double
// arithmetic, so every expression keeps the order in which the algorithm is
// written, squares are plain products and the roots come from std::sqrt
// (correctly rounded) rather than a hypotenuse routine that scales.  The build
// compiles this file with -ffp-contract=off, because a fused multiply-add
// rounds once where the plain transcription rounds twice.  Fast-math would
// also reassociate the sums and assume away the NaN paths, which decide the
// "otherwise" branches below.
#if defined(__FAST_MATH__)
#error "geometry/polyline.cpp must not be built with fast-math: its results must match plain double arithmetic bit for bit"
#endif

namespace geometry {
namespace {

// Segments shorter than this count as their first end point: the projection
// divides by the squared length.
constexpr double kMinSegment = 1e-8;
// Projection parameters below kMinParam are not interpolated; the nearer end
// is taken instead.  The bounds are deliberately asymmetric: a foot at
// exactly kMaxParam is still interpolated.
constexpr double kMinParam = 1e-5;
constexpr double kMaxParam = 1.0;

inline double length(double ax, double ay, double bx, double by) {
    const double ex = ax - bx;
    const double ey = ay - by;
    return std::sqrt(ex * ex + ey * ey);
}

inline double squared_distance(double ax, double ay, double bx, double by) {
    const double ex = ax - bx;
    const double ey = ay - by;
    return ex * ex + ey * ey;
}

enum class Near : unsigned char { Start, End, Foot };

// What a segment offers a point: the nearest point (as the squared distance
// to it, so that the polyline scan can skip the root for segments that cannot
// win) and the segment length.
struct Nearest {
    double l;
    double dsq;
    double qx, qy;  // the foot; set only when at == Near::Foot
    Near at;
};

inline Nearest nearest_on_segment(double xp, double yp, double x1, double y1, double x2, double y2) {
    Nearest r{};
    const double dx = x2 - x1;
    const double dy = y2 - y1;
    const double q = dx * dx + dy * dy;
    r.l = std::sqrt(q);
    if (r.l < kMinSegment) {
        r.at = Near::Start;
        r.dsq = squared_distance(x1, y1, xp, yp);
        return r;
    }
    const double t = (dx * (xp - x1) + dy * (yp - y1)) / q;
    // Two comparisons, not the negated interval test: a NaN t must reach the
    // interpolation, as every failed comparison does.
    if (t < kMinParam || t > kMaxParam) {
        const double d1 = squared_distance(x1, y1, xp, yp);
        const double d2 = squared_distance(x2, y2, xp, yp);
        // Equal distances keep the start point.
        if (d1 > d2) {
            r.at = Near::End;
            r.dsq = d2;
        } else {
            r.at = Near::Start;
            r.dsq = d1;
        }
        return r;
    }
    r.at = Near::Foot;
    r.qx = x1 + t * dx;
    r.qy = y1 + t * dy;
    r.dsq = squared_distance(r.qx, r.qy, xp, yp);
    return r;
}

// Length from the segment start to its nearest point.  The foot's is measured
// from the interpolated point, not taken as t*l, so that it equals the
// distance a caller would compute from the returned coordinates.
inline double along(const Nearest& n, double x1, double y1) {
    switch (n.at) {
        case Near::End:
            return n.l;
        case Near::Foot:
            return length(x1, y1, n.qx, n.qy);
        case Near::Start:
            break;
    }
    return 0.0;
}

inline double segment_length(const double* x, const double* y, std::int32_t i) {
    return length(x[i], y[i], x[i - 1], y[i - 1]);
}

}  // namespace

void dist(const double* x1, const double* y1, const double* x2, const double* y2, double* d) {
    *d = length(*x1, *y1, *x2, *y2);
}

void dist_p_seg(const double* xp, const double* yp, const double* x1, const double* y1,
                const double* x2, const double* y2, double* d, double* s, double* l) {
    const Nearest n = nearest_on_segment(*xp, *yp, *x1, *y1, *x2, *y2);
    *d = std::sqrt(n.dsq);
    *s = along(n, *x1, *y1);
    *l = n.l;
}

void dist_to_poly(const double* xn, const double* yn, const double* xpoly, const double* ypoly,
                  double* ds, double* s1, double* s2, const std::int32_t* nb) {
    const double px = *xn;
    const double py = *yn;
    const std::int32_t count = *nb;
    double best_sq = squared_distance(px, py, xpoly[0], ypoly[0]);
    double best = std::sqrt(best_sq);
    double best_at = 0.0;
    double cum = 0.0;
    for (std::int32_t i = 1; i < count; ++i) {
        const double x1 = xpoly[i - 1];
        const double y1 = ypoly[i - 1];
        const Nearest n = nearest_on_segment(px, py, x1, y1, xpoly[i], ypoly[i]);
        // A correctly rounded root never decreases, so only a squared
        // distance below the best one can give a strictly smaller distance;
        // the others skip their root.  A NaN on either side could not win
        // the strict test below either.
        if (n.dsq < best_sq) {
            const double d = std::sqrt(n.dsq);
            // Strict: on equal distances the earlier candidate stays.
            if (best > d) {
                best = d;
                best_sq = n.dsq;
                best_at = cum + along(n, x1, y1);
            }
        }
        cum = cum + n.l;
    }
    *ds = best;
    *s1 = best_at;
    *s2 = cum - best_at;
}

void split_poly_at(const double* xpoly, const double* ypoly, const double* split,
                   std::int32_t* ksplit, double* xsplit, double* ysplit, double* totlen,
                   const std::int32_t* nb) {
    const double* x = xpoly;
    const double* y = ypoly;
    const std::int32_t count = *nb;
    const double at = *split;
    // The walk's running length is the same sequence of partial sums as the
    // total length, so one pass gives both: walk to the split, then finish
    // the sum.
    double cum = 0.0;
    std::int32_t i = 1;
    std::int32_t k = 0;
    double xs = x[0];
    double ys = y[0];
    if (!(at <= 0.0)) {
        // Unless a segment reaches the split (beyond the end, a NaN split, a
        // single vertex), the point is the last vertex.
        k = count;
        xs = x[count - 1];
        ys = y[count - 1];
        for (; i < count; ++i) {
            const double seg = segment_length(x, y, i);
            cum = cum + seg;
            // cum was below the split before this segment, so a segment that
            // reaches it is never of length zero and seg is a safe divisor.
            // A split exactly at a vertex lands on the segment ending there.
            if (cum >= at) {
                const double r = (cum - at) / seg;
                xs = x[i] + (x[i - 1] - x[i]) * r;
                ys = y[i] + (y[i - 1] - y[i]) * r;
                k = i;
                ++i;
                break;
            }
        }
    }
    for (; i < count; ++i) {
        cum = cum + segment_length(x, y, i);
    }
    *ksplit = k;
    *xsplit = xs;
    *ysplit = ys;
    *totlen = cum;
}

}  // namespace geometry
