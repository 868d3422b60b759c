"""Plain double transcription of the four geometry computations.

Written step by step in the most literal form (two passes in split_poly_at,
a root per segment in dist_to_poly) so that the differential test compares
the module's shortcuts against the obvious formulation.  Python floats are
IEEE doubles and math.sqrt is correctly rounded, so a faithful C++ build must
agree bit for bit.  Vertices are indexed from 0 here.
"""

import math

MIN_SEGMENT = 1e-8
MIN_PARAM = 1e-5
MAX_PARAM = 1.0


def dist(x1, y1, x2, y2):
    return math.sqrt((x1 - x2) * (x1 - x2) + (y1 - y2) * (y1 - y2))


def dist_p_seg(xp, yp, x1, y1, x2, y2):
    dx = x2 - x1
    dy = y2 - y1
    q = dx * dx + dy * dy
    l = math.sqrt(q)
    if l < MIN_SEGMENT:
        return math.sqrt((x1 - xp) * (x1 - xp) + (y1 - yp) * (y1 - yp)), 0.0, l
    t = (dx * (xp - x1) + dy * (yp - y1)) / q
    if t < MIN_PARAM or t > MAX_PARAM:
        d1 = (x1 - xp) * (x1 - xp) + (y1 - yp) * (y1 - yp)
        d2 = (x2 - xp) * (x2 - xp) + (y2 - yp) * (y2 - yp)
        if d1 > d2:
            return math.sqrt(d2), l, l
        return math.sqrt(d1), 0.0, l
    qx = x1 + t * dx
    qy = y1 + t * dy
    d = math.sqrt((qx - xp) * (qx - xp) + (qy - yp) * (qy - yp))
    s = math.sqrt((x1 - qx) * (x1 - qx) + (y1 - qy) * (y1 - qy))
    return d, s, l


def dist_to_poly(xn, yn, xpoly, ypoly, nb):
    ds = dist(xn, yn, xpoly[0], ypoly[0])
    s1 = 0.0
    cum = 0.0
    for i in range(1, nb):
        d, s, l = dist_p_seg(xn, yn, xpoly[i - 1], ypoly[i - 1], xpoly[i], ypoly[i])
        if ds > d:
            ds = d
            s1 = cum + s
        cum = cum + l
    return ds, s1, cum - s1


def seg_length(xpoly, ypoly, i):
    dx = xpoly[i] - xpoly[i - 1]
    dy = ypoly[i] - ypoly[i - 1]
    return math.sqrt(dx * dx + dy * dy)


def split_poly_at(xpoly, ypoly, split, nb):
    totlen = 0.0
    for i in range(1, nb):
        totlen = totlen + seg_length(xpoly, ypoly, i)
    if split <= 0:
        return 0, xpoly[0], ypoly[0], totlen
    cum = 0.0
    for i in range(1, nb):
        seg = seg_length(xpoly, ypoly, i)
        cum = cum + seg
        if cum >= split:
            r = (cum - split) / seg
            xs = xpoly[i] + (xpoly[i - 1] - xpoly[i]) * r
            ys = ypoly[i] + (ypoly[i - 1] - ypoly[i]) * r
            return i, xs, ys, totlen
    return nb, xpoly[nb - 1], ypoly[nb - 1], totlen
