"""Shared cartoon building blocks: outlined shapes, unions of circles, fluffy edges."""

import math
from svg import (circle, ellipse, path, g, fmt, P, smooth_d, outline_of, mix, lighten, darken)

OUT_W = 2.6          # standard outline width in canonical doge units
EYE = "#2b2120"
NOSE = "#2e2424"
PINK = "#f59fae"
TONGUE = "#f2727f"
BLUSH = "#ff8d9e"


def filled(d, fill, w=OUT_W, stroke=None, **kw):
    """A filled path with a soft darker outline."""
    return path(d, fill=fill, stroke=stroke or outline_of(fill), stroke_width=w, stroke_linejoin="round", **kw)


def oval(cx, cy, rx, ry, fill, w=OUT_W, stroke=None, **kw):
    return ellipse(cx, cy, rx, ry, fill=fill, stroke=stroke or outline_of(fill), stroke_width=w, **kw)


def disc(cx, cy, r, fill, w=OUT_W, stroke=None, **kw):
    return circle(cx, cy, r, fill=fill, stroke=stroke or outline_of(fill), stroke_width=w, **kw)


def circle_union(circles, fill, w=OUT_W, stroke=None):
    """Outlined union of circles: thick strokes first, plain fills on top hide the inner lines."""
    st = stroke or outline_of(fill)
    out = [circle(x, y, r + w / 2, fill=st) for x, y, r in circles]
    out += [circle(x, y, r - w / 2, fill=fill) for x, y, r in circles]
    return "".join(out)


def scallop_poly_d(pts, depth=3.0, closed=True):
    """Fluffy edge: outward bulges between consecutive points of a closed polygon."""
    n = len(pts)
    cx = sum(p[0] for p in pts) / n
    cy = sum(p[1] for p in pts) / n
    d = "M" + P(*pts[0])
    for i in range(n if closed else n - 1):
        x1, y1 = pts[i]
        x2, y2 = pts[(i + 1) % n]
        mx, my = (x1 + x2) / 2, (y1 + y2) / 2
        nx, ny = -(y2 - y1), (x2 - x1)
        ln = math.hypot(nx, ny) or 1
        nx, ny = nx / ln, ny / ln
        if (mx - cx) * nx + (my - cy) * ny < 0:
            nx, ny = -nx, -ny
        d += "Q" + P(mx + nx * depth * 2, my + ny * depth * 2) + " " + P(x2, y2)
    return d + ("Z" if closed else "")


def resample(pts, n):
    """n points evenly spaced along a closed smooth-ish polygon (linear)."""
    segs = []
    total = 0.0
    m = len(pts)
    for i in range(m):
        a, b = pts[i], pts[(i + 1) % m]
        ln = math.hypot(b[0] - a[0], b[1] - a[1])
        segs.append((a, b, ln))
        total += ln
    out = []
    step = total / n
    t = 0.0
    idx = 0
    acc = 0.0
    for k in range(n):
        target = k * step
        while idx < m - 1 and acc + segs[idx][2] < target:
            acc += segs[idx][2]
            idx += 1
        a, b, ln = segs[idx]
        f = (target - acc) / ln if ln else 0
        out.append((a[0] + (b[0] - a[0]) * f, a[1] + (b[1] - a[1]) * f))
    return out


def spline_pts(pts, per=6):
    """Densify a closed Catmull-Rom spline into a polygon."""
    n = len(pts)
    out = []
    for i in range(n):
        p0, p1, p2, p3 = pts[i - 1], pts[i], pts[(i + 1) % n], pts[(i + 2) % n]
        for k in range(per):
            t = k / per
            t2, t3 = t * t, t * t * t
            x = 0.5 * ((2 * p1[0]) + (-p0[0] + p2[0]) * t + (2 * p0[0] - 5 * p1[0] + 4 * p2[0] - p3[0]) * t2 +
                       (-p0[0] + 3 * p1[0] - 3 * p2[0] + p3[0]) * t3)
            y = 0.5 * ((2 * p1[1]) + (-p0[1] + p2[1]) * t + (2 * p0[1] - 5 * p1[1] + 4 * p2[1] - p3[1]) * t2 +
                       (-p0[1] + 3 * p1[1] - 3 * p2[1] + p3[1]) * t3)
            out.append((x, y))
    return out


def fluffy_d(pts, bumps=14, depth=2.6):
    return scallop_poly_d(resample(spline_pts(pts), bumps), depth)


def stroke_limb(d, fill, width, w=OUT_W):
    """A tube along a path (tails, raised legs): dark wide stroke under a coloured stroke."""
    return (path(d, fill="none", stroke=outline_of(fill), stroke_width=width + 2 * w, stroke_linecap="round",
                 stroke_linejoin="round") +
            path(d, fill="none", stroke=fill, stroke_width=width, stroke_linecap="round", stroke_linejoin="round"))


def shine(cx, cy, rx, ry, op=0.35, rot=None):
    t = "rotate(%s %s %s)" % (fmt(rot), fmt(cx), fmt(cy)) if rot else None
    return ellipse(cx, cy, rx, ry, fill="#ffffff", opacity=op, transform=t)


def sparkle(cx, cy, r, fill="#fff6c2", stroke=None, w=1.5):
    d = ("M%s %sQ%s %s %s %sQ%s %s %s %sQ%s %s %s %sQ%s %s %s %sZ" % (
        fmt(cx), fmt(cy - r), fmt(cx + r * 0.18), fmt(cy - r * 0.18), fmt(cx + r), fmt(cy),
        fmt(cx + r * 0.18), fmt(cy + r * 0.18), fmt(cx), fmt(cy + r),
        fmt(cx - r * 0.18), fmt(cy + r * 0.18), fmt(cx - r), fmt(cy),
        fmt(cx - r * 0.18), fmt(cy - r * 0.18), fmt(cx), fmt(cy - r)))
    if stroke:
        return path(d, fill=fill, stroke=stroke, stroke_width=w, stroke_linejoin="round")
    return path(d, fill=fill)


def heart_d(cx, cy, s):
    return ("M%s %sC%s %s %s %s %s %sC%s %s %s %s %s %sC%s %s %s %s %s %sC%s %s %s %s %s %sZ" % (
        fmt(cx), fmt(cy + s * 0.9),
        fmt(cx - s * 0.2), fmt(cy + s * 0.7), fmt(cx - s), fmt(cy + s * 0.25), fmt(cx - s), fmt(cy - s * 0.25),
        fmt(cx - s), fmt(cy - s * 0.8), fmt(cx - s * 0.2), fmt(cy - s * 0.95), fmt(cx), fmt(cy - s * 0.45),
        fmt(cx + s * 0.2), fmt(cy - s * 0.95), fmt(cx + s), fmt(cy - s * 0.8), fmt(cx + s), fmt(cy - s * 0.25),
        fmt(cx + s), fmt(cy + s * 0.25), fmt(cx + s * 0.2), fmt(cy + s * 0.7), fmt(cx), fmt(cy + s * 0.9)))


def paw_print(cx, cy, s, fill, **kw):
    out = [ellipse(cx, cy + s * 0.25, s * 0.55, s * 0.45, fill=fill, **kw)]
    for dx, dy, r in ((-0.62, -0.3, 0.22), (-0.22, -0.68, 0.23), (0.22, -0.68, 0.23), (0.62, -0.3, 0.22)):
        out.append(ellipse(cx + dx * s, cy + dy * s, r * s, r * s * 1.2, fill=fill, **kw))
    return "".join(out)
