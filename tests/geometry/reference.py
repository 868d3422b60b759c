"""Plain double transcription of the four geometry computations.

Written step by step in the most literal form (two passes in split_poly_at,
a root per segment in dist_to_poly) so that the differential test compares
the module's shortcuts against the obvious formulation.  A faithful C++ build
must agree with it bit for bit, so every operation here is the correctly
rounded IEEE double one: the arithmetic is done on the numbers' exact values
(integers scaled by powers of two) and rounded once, to nearest even.  Python
floats cannot be trusted for that everywhere: an interpreter built for x87
arithmetic (32-bit x86) rounds each result twice, first to its 64-bit
mantissa and then to the double's 53 bits, and is sometimes 1 ulp off.
Vertices are indexed from 0 here.
"""

import math


def _parts(x):
    """x = n * 2**e, n an integer of at most 53 bits (x finite)."""
    m, e = math.frexp(x)
    return int(m * 2.0**53), e - 53  # scaling by a power of two is exact


def _round(n, e, sticky=False):
    """The double nearest to (n + f) * 2**e, ties to even, where n is an
    integer and 0 < f < 1 when sticky (else f = 0): rounded at 2**-1074 among
    the subnormals, infinity beyond the largest double.  A sticky value must
    carry at least 55 significant bits in n."""
    neg, n = n < 0, abs(n)
    ulp = max(e + n.bit_length() - 53, -1074)
    shift = ulp - e
    if shift <= 0:
        q = n << -shift
    else:
        q, rem = n >> shift, n & ((1 << shift) - 1)
        half = 1 << (shift - 1)
        if rem > half or (rem == half and (sticky or q & 1)):
            q += 1
    r = math.inf if q.bit_length() + ulp > 1024 else math.ldexp(float(q), ulp)
    return -r if neg else r


class D(float):
    """A double whose arithmetic rounds once.  Non-finite operands and zero
    results are exact in any float arithmetic: those go to float's own."""

    __slots__ = ()

    def __add__(self, other):
        if not (math.isfinite(self) and math.isfinite(other)):
            return D(float(self) + float(other))
        (a, ea), (b, eb) = _parts(self), _parts(other)
        e = min(ea, eb)
        n = (a << (ea - e)) + (b << (eb - e))
        return D(_round(n, e) if n else float(self) + float(other))

    __radd__ = __add__

    def __sub__(self, other):
        return self + -float(other)

    def __rsub__(self, other):
        return D(other) + -float(self)

    def __mul__(self, other):
        if not (math.isfinite(self) and math.isfinite(other)) or not self or not other:
            return D(float(self) * float(other))
        (a, ea), (b, eb) = _parts(self), _parts(other)
        return D(_round(a * b, ea + eb))

    __rmul__ = __mul__

    def __truediv__(self, other):
        if not (math.isfinite(self) and math.isfinite(other)) or not self or not other:
            return D(float(self) / float(other))
        (a, ea), (b, eb) = _parts(self), _parts(other)
        k = max(0, 60 + b.bit_length() - abs(a).bit_length())
        q, rem = divmod(abs(a) << k, abs(b))
        return D(_round(q if (a < 0) == (b < 0) else -q, ea - eb - k, rem != 0))

    def __rtruediv__(self, other):
        return D(other) / self

    def __neg__(self):
        return D(-float(self))


def sqrt(x):
    if not math.isfinite(x) or x <= 0:
        return D(math.sqrt(x))
    n, e = _parts(x)
    k = 120 - n.bit_length()  # 60 bits of root,
    k += (e - k) & 1  # and an even exponent left to halve
    r = math.isqrt(n << k)
    return D(_round(r, (e - k) // 2, r * r != n << k))


MIN_SEGMENT = 1e-8
MIN_PARAM = 1e-5
MAX_PARAM = 1.0


def _dist(x1, y1, x2, y2):
    return sqrt((x1 - x2) * (x1 - x2) + (y1 - y2) * (y1 - y2))


def _dist_p_seg(xp, yp, x1, y1, x2, y2):
    dx = x2 - x1
    dy = y2 - y1
    q = dx * dx + dy * dy
    l = sqrt(q)
    if l < MIN_SEGMENT:
        return sqrt((x1 - xp) * (x1 - xp) + (y1 - yp) * (y1 - yp)), 0.0, l
    t = (dx * (xp - x1) + dy * (yp - y1)) / q
    if t < MIN_PARAM or t > MAX_PARAM:
        d1 = (x1 - xp) * (x1 - xp) + (y1 - yp) * (y1 - yp)
        d2 = (x2 - xp) * (x2 - xp) + (y2 - yp) * (y2 - yp)
        if d1 > d2:
            return sqrt(d2), l, l
        return sqrt(d1), 0.0, l
    qx = x1 + t * dx
    qy = y1 + t * dy
    d = sqrt((qx - xp) * (qx - xp) + (qy - yp) * (qy - yp))
    s = sqrt((x1 - qx) * (x1 - qx) + (y1 - qy) * (y1 - qy))
    return d, s, l


def _dist_to_poly(xn, yn, xpoly, ypoly, nb):
    ds = _dist(xn, yn, xpoly[0], ypoly[0])
    s1 = 0.0
    cum = 0.0
    for i in range(1, nb):
        d, s, l = _dist_p_seg(xn, yn, xpoly[i - 1], ypoly[i - 1], xpoly[i], ypoly[i])
        if ds > d:
            ds = d
            s1 = cum + s
        cum = cum + l
    return ds, s1, cum - s1


def _seg_length(xpoly, ypoly, i):
    dx = xpoly[i] - xpoly[i - 1]
    dy = ypoly[i] - ypoly[i - 1]
    return sqrt(dx * dx + dy * dy)


def _split_poly_at(xpoly, ypoly, split, nb):
    totlen = 0.0
    for i in range(1, nb):
        totlen = totlen + _seg_length(xpoly, ypoly, i)
    if split <= 0:
        return 0, xpoly[0], ypoly[0], totlen
    cum = 0.0
    for i in range(1, nb):
        seg = _seg_length(xpoly, ypoly, i)
        cum = cum + seg
        if cum >= split:
            r = (cum - split) / seg
            xs = xpoly[i] + (xpoly[i - 1] - xpoly[i]) * r
            ys = ypoly[i] + (ypoly[i - 1] - ypoly[i]) * r
            return i, xs, ys, totlen
    return nb, xpoly[nb - 1], ypoly[nb - 1], totlen


def _exact(f):
    """f on the arguments' values as D, its results as plain floats."""
    def d(v):
        return D(v) if isinstance(v, float) else v

    def call(*args):
        r = f(*(list(map(D, a)) if isinstance(a, (list, tuple)) else d(a) for a in args))
        return tuple(map(_plain, r)) if isinstance(r, tuple) else _plain(r)
    return call


def _plain(v):
    return float(v) if isinstance(v, float) else v


dist = _exact(_dist)
dist_p_seg = _exact(_dist_p_seg)
dist_to_poly = _exact(_dist_to_poly)
seg_length = _exact(_seg_length)
split_poly_at = _exact(_split_poly_at)
