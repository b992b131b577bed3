"""Tiny SVG writer used by every art generator.

Only features that a small embedded SVG rasteriser handles well are used:
paths, circles, ellipses, rects, polygons, groups with transforms, linear and
radial gradients, and presentation attributes (fill, stroke, opacity...).
No CSS, text, filters, masks or clip paths.
"""

import math


def fmt(v):
    """Short, stable number text (two decimals at most)."""
    if isinstance(v, str):
        return v
    f = float(v)
    # one decimal is plenty for coordinates; keep two for small values such as opacities
    r = round(f, 2) if abs(f) < 1 else round(f, 1)
    if r == 0:
        return "0"
    return (("%.2f" if abs(f) < 1 else "%.1f") % r).rstrip("0").rstrip(".")


def _attrs(kw):
    out = []
    for k, v in kw.items():
        if v is None:
            continue
        name = k.rstrip("_").replace("_", "-")
        out.append('%s="%s"' % (name, fmt(v) if not isinstance(v, str) else v))
    return (" " + " ".join(out)) if out else ""


# ---------------------------------------------------------------- colours

def hex2rgb(c):
    c = c.lstrip("#")
    return tuple(int(c[i:i + 2], 16) for i in (0, 2, 4))


def rgb2hex(r, g, b):
    clamp = lambda x: max(0, min(255, int(round(x))))
    return "#%02x%02x%02x" % (clamp(r), clamp(g), clamp(b))


def mix(a, b, t):
    ra, ga, ba = hex2rgb(a)
    rb, gb, bb = hex2rgb(b)
    return rgb2hex(ra + (rb - ra) * t, ga + (gb - ga) * t, ba + (bb - ba) * t)


def darken(c, t=0.3):
    return mix(c, "#2a1a10", t)


def lighten(c, t=0.3):
    return mix(c, "#ffffff", t)


def outline_of(c):
    """Soft cartoon outline colour for a fill colour."""
    return mix(c, "#3a2418", 0.62)


# ---------------------------------------------------------------- elements

def circle(cx, cy, r, **kw):
    return '<circle cx="%s" cy="%s" r="%s"%s/>' % (fmt(cx), fmt(cy), fmt(r), _attrs(kw))


def ellipse(cx, cy, rx, ry, **kw):
    return '<ellipse cx="%s" cy="%s" rx="%s" ry="%s"%s/>' % (
        fmt(cx), fmt(cy), fmt(rx), fmt(ry), _attrs(kw))


def rect(x, y, w, h, rx=None, **kw):
    extra = ' rx="%s"' % fmt(rx) if rx else ""
    return '<rect x="%s" y="%s" width="%s" height="%s"%s%s/>' % (
        fmt(x), fmt(y), fmt(w), fmt(h), extra, _attrs(kw))


def path(d, **kw):
    return '<path d="%s"%s/>' % (d, _attrs(kw))


def polygon(pts, **kw):
    return '<polygon points="%s"%s/>' % (" ".join("%s,%s" % (fmt(x), fmt(y)) for x, y in pts), _attrs(kw))


def line(x1, y1, x2, y2, **kw):
    return '<line x1="%s" y1="%s" x2="%s" y2="%s"%s/>' % (fmt(x1), fmt(y1), fmt(x2), fmt(y2), _attrs(kw))


def g(children, **kw):
    if isinstance(children, str):
        children = [children]
    return "<g%s>%s</g>" % (_attrs(kw), "".join(children))


def tr(x=0, y=0, s=None, rot=None, sx=None, sy=None):
    """Transform text: translate, then rotate, then scale."""
    parts = []
    if x or y:
        parts.append("translate(%s %s)" % (fmt(x), fmt(y)))
    if rot:
        parts.append("rotate(%s)" % fmt(rot))
    if s is not None and s != 1:
        parts.append("scale(%s)" % fmt(s))
    if sx is not None or sy is not None:
        parts.append("scale(%s %s)" % (fmt(sx if sx is not None else 1), fmt(sy if sy is not None else 1)))
    return " ".join(parts) if parts else None


# ---------------------------------------------------------------- paths

def P(x, y):
    return "%s %s" % (fmt(x), fmt(y))


def poly_d(pts, closed=True):
    d = "M" + P(*pts[0]) + "".join("L" + P(x, y) for x, y in pts[1:])
    return d + ("Z" if closed else "")


def smooth_d(pts, closed=True, tension=1.0):
    """Catmull-Rom spline through the points, as cubic Beziers."""
    n = len(pts)
    if n < 3:
        return poly_d(pts, closed)
    d = "M" + P(*pts[0])
    rng = range(n) if closed else range(n - 1)
    for i in rng:
        p0 = pts[(i - 1) % n] if (closed or i > 0) else pts[i]
        p1 = pts[i]
        p2 = pts[(i + 1) % n]
        p3 = pts[(i + 2) % n] if (closed or i + 2 < n) else pts[(i + 1) % n]
        k = tension / 6.0
        c1 = (p1[0] + (p2[0] - p0[0]) * k, p1[1] + (p2[1] - p0[1]) * k)
        c2 = (p2[0] - (p3[0] - p1[0]) * k, p2[1] - (p3[1] - p1[1]) * k)
        d += "C" + P(*c1) + " " + P(*c2) + " " + P(*p2)
    return d + ("Z" if closed else "")


def star_pts(cx, cy, r_out, r_in, n=5, rot=-90):
    pts = []
    for i in range(n * 2):
        a = math.radians(rot + i * 180.0 / n)
        r = r_out if i % 2 == 0 else r_in
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


# ---------------------------------------------------------------- document

class Doc:
    def __init__(self, w, h, vb=None):
        self.w, self.h = w, h
        self.vb = vb or (0, 0, w, h)
        self.defs = []
        self.body = []
        self._n = 0

    def _id(self, kind):
        self._n += 1
        return "%s%d" % (kind, self._n)

    @staticmethod
    def _gc(v, units):
        # bounding-box gradient coordinates are written as percentages: small rasterisers
        # read bare fractions as user-space pixels
        return fmt(v) if units == "user" else fmt(v * 100) + "%"

    def lin(self, stops, x1=0, y1=0, x2=0, y2=1, units=None):
        """Linear gradient; stops = [(offset, colour[, opacity])]. Returns fill text."""
        gid = self._id("l")
        u = ' gradientUnits="userSpaceOnUse"' if units == "user" else ""
        c = lambda v: self._gc(v, units)
        self.defs.append('<linearGradient id="%s" x1="%s" y1="%s" x2="%s" y2="%s"%s>%s</linearGradient>' % (
            gid, c(x1), c(y1), c(x2), c(y2), u, self._stops(stops)))
        return "url(#%s)" % gid

    def rad(self, stops, cx=0.5, cy=0.5, r=0.5, fx=None, fy=None, units=None):
        gid = self._id("r")
        u = ' gradientUnits="userSpaceOnUse"' if units == "user" else ""
        c = lambda v: self._gc(v, units)
        cx, cy, r = c(cx), c(cy), c(r)
        f = ""
        if fx is not None:
            f = ' fx="%s" fy="%s"' % (c(fx), c(fy))
        self.defs.append('<radialGradient id="%s" cx="%s" cy="%s" r="%s"%s%s>%s</radialGradient>' % (
            gid, cx, cy, r, f, u, self._stops(stops)))
        return "url(#%s)" % gid

    @staticmethod
    def _stops(stops):
        out = []
        for s in stops:
            off, col = s[0], s[1]
            op = s[2] if len(s) > 2 else None
            o = ' stop-opacity="%s"' % fmt(op) if op is not None else ""
            out.append('<stop offset="%s" stop-color="%s"%s/>' % (fmt(off), col, o))
        return "".join(out)

    def add(self, *items):
        for it in items:
            if isinstance(it, (list, tuple)):
                self.add(*it)
            elif it:
                self.body.append(it)
        return self

    def text(self):
        vb = " ".join(fmt(v) for v in self.vb)
        head = '<svg xmlns="http://www.w3.org/2000/svg" width="%s" height="%s" viewBox="%s">' % (
            fmt(self.w), fmt(self.h), vb)
        defs = "<defs>%s</defs>" % "".join(self.defs) if self.defs else ""
        return head + defs + "".join(self.body) + "</svg>\n"
