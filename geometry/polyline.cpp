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

// Which point of a segment is nearest; also the index into the candidates'
// squared distances below.
enum Near : unsigned { kStart = 0, kEnd = 1, kFoot = 2 };

// What a segment offers a point: the nearest point (as the squared distance
// to it, so that the polyline scan can skip the root for segments that cannot
// win) and the segment length.
struct Nearest {
    double l;
    double dsq;
    double qx, qy;  // the foot, meaningful when at == kFoot
    unsigned at;
};

// c ? a : b for c in {0, 1}, as bit operations: compilers turn the
// conditional operator back into a branch.
inline unsigned pick(unsigned c, unsigned a, unsigned b) {
    return b ^ ((a ^ b) & (0u - c));
}

inline Nearest nearest_on_segment(double xp, double yp, double x1, double y1, double x2, double y2) {
    Nearest r;
    const double dx = x2 - x1;
    const double dy = y2 - y1;
    const double q = dx * dx + dy * dy;
    r.l = std::sqrt(q);
    // All three candidates are computed and one is picked by index, without
    // branching: along a polyline the case changes from segment to segment at
    // random (a foot before the start, past the end, inside), and the
    // mispredicted branches cost more than the arithmetic thrown away.  For a
    // degenerate segment t is NaN or infinite; it is not used then.
    const double t = (dx * (xp - x1) + dy * (yp - y1)) / q;
    r.qx = x1 + t * dx;
    r.qy = y1 + t * dy;
    const double squared[3] = {
        squared_distance(x1, y1, xp, yp),      // kStart
        squared_distance(x2, y2, xp, yp),      // kEnd
        squared_distance(r.qx, r.qy, xp, yp),  // kFoot
    };
    // A NaN t fails both bound tests and is interpolated.  Equal end
    // distances keep the start point.
    const unsigned outside = unsigned(t < kMinParam) | unsigned(t > kMaxParam);
    const unsigned end = unsigned(squared[kStart] > squared[kEnd]);  // kEnd or kStart
    r.at = pick(outside, end, kFoot);
    // A segment this short counts as its first end point.
    r.at = pick(unsigned(r.l < kMinSegment), kStart, r.at);
    r.dsq = squared[r.at];
    return r;
}

// Length from the segment start to its nearest point.  The foot's is measured
// from the interpolated point, not taken as t*l, so that it equals the
// distance a caller would compute from the returned coordinates.
inline double along(const Nearest& n, double x1, double y1) {
    switch (n.at) {
        case kEnd:
            return n.l;
        case kFoot:
            return length(x1, y1, n.qx, n.qy);
        default:
            return 0.0;
    }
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
    // Written so that a NaN split walks, like any split not at or before
    // the start, and then reaches no segment.
    if (!(at <= 0.0)) {
        // When no segment reaches the split (it lies beyond the end or is
        // NaN, or there is a single vertex), the point is the last vertex.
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
