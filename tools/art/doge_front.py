"""Front views of a doge: head (portrait), sitting body (album, waiting model, share).

Canonical units: head radius about 37, head centre at the origin; bodies stand on y = 0.
"""

import math
import random
import zlib

from svg import (circle, ellipse, path, rect, g, fmt, P, smooth_d, poly_d, outline_of, mix, lighten, darken,
                 tr, star_pts, polygon)
from shapes import (OUT_W, EYE, NOSE, PINK, TONGUE, BLUSH, filled, oval, disc, circle_union, fluffy_d,
                    scallop_poly_d, stroke_limb, shine, spline_pts, sparkle, heart_d)
import accessories as acc


def seed_of(text):
    return zlib.crc32(text.encode("utf-8"))


# ---------------------------------------------------------------- head geometry

class Head:
    """Outline geometry of a breed's head, used for the fill, the markings and hats."""

    def __init__(self, b):
        self.kind = b["head"]
        hw = b["head_w"]
        if self.kind == "long":
            self.rx, self.ry = 35.0 * hw / 0.92, 40.0
        else:
            self.rx, self.ry = 40.0 * hw, 37.0
        self.jowl = 0.12 if self.kind == "square" else 0.0

    def pt(self, a, k=1.0):
        s = math.sin(a)
        x = self.rx * math.cos(a) * (1 + self.jowl * max(0.0, s) ** 1.5)
        y = self.ry * s * (0.96 if (self.jowl and s > 0) else 1.0)
        return (x * k, y * k)

    def pts(self, n=28, k=1.0):
        return [self.pt(2 * math.pi * i / n - math.pi / 2, k) for i in range(n)]

    def arc(self, a0, a1, n=10, k=0.985):
        """Outline points from angle a0 to a1 (degrees, SVG orientation: 90 = bottom, 270 = top)."""
        return [self.pt(math.radians(a0 + (a1 - a0) * i / (n - 1)), k) for i in range(n)]

    @property
    def top(self):
        return -self.ry

    def half_width_at(self, y):
        t = max(-1.0, min(1.0, y / self.ry))
        return self.rx * math.sqrt(max(0.0, 1 - t * t))


def colours(b, v):
    main = v["main"]
    c = dict(main=main, light=v["light"], mark=v["mark"])
    c["ear"] = v["ear"] or (v["mark"] if b["ears"] == "fold" else main)
    m = b["muzzle"]
    if "nomask" in v["extra"] and m == "dark":
        m = "same"
    c["muzzle"] = {"light": v["light"], "same": lighten(main, 0.22), "dark": v["mark"]}[m]
    if "husky" in b["face"]:
        c["ear"] = v["mark"]
    return c


# ---------------------------------------------------------------- ears

def ear_shapes(b, side, el):
    s = side
    kind = b["ears"]
    if kind == "pointy":
        return [(s * 9, -30), (s * (18 + 4 * el), -40 - 18 * el), (s * (27 + 5 * el), -38 - 27 * el),
                (s * (36 + 3 * el), -34 - 12 * el), (s * 38, -16)]
    if kind == "bat":
        return [(s * 6, -30), (s * (14 + 4 * el), -44 - 18 * el), (s * (32 + 6 * el), -44 - 26 * el),
                (s * (46 + 4 * el), -34 - 14 * el), (s * 41, -10)]
    if kind == "fold":
        return [(s * 14, -34), (s * 30, -39), (s * 43, -29), (s * 44, -16), (s * 37, -12), (s * 30, -22)]
    if kind == "floppy":
        return [(s * 16, -33), (s * 31, -37), (s * 44, -28), (s * 51, -10), (s * 52, 6 * el + 2),
                (s * 46, 16 * el + 6), (s * 37, 14 * el + 4), (s * 33, -2), (s * 25, -24)]
    if kind == "long":
        return [(s * 18, -33), (s * 32, -35), (s * 43, -24), (s * 49, -2), (s * 50, 20 * el + 2),
                (s * 44, 32 * el + 4), (s * 34, 30 * el + 2), (s * 31, 8), (s * 27, -18)]
    return []


def ears_front(b, c, layer):
    """layer 'back': erect ears behind the head; 'front': hanging ears over it."""
    kind = b["ears"]
    el = b["ear_len"]
    out = []
    erect = kind in ("pointy", "bat")
    if layer == "back" and not erect:
        return ""
    if layer == "front" and erect:
        return ""
    for s in (-1, 1):
        if kind == "fluffy":
            circ = [(s * 38, -22, 12), (s * 44, -6, 12), (s * 46, 10, 11.5), (s * 42, 24, 10.5), (s * 34, 30, 9)]
            out.append(circle_union(circ, c["ear"]))
            continue
        pts = ear_shapes(b, s, el)
        out.append(filled(smooth_d(pts), c["ear"]))
        if erect:
            cx = sum(p[0] for p in pts) / len(pts)
            cy = sum(p[1] for p in pts) / len(pts)
            inner = [(cx + (x - cx) * 0.55, cy + (y - cy) * 0.6 + 3) for x, y in pts]
            out.append(path(smooth_d(inner), fill=mix(PINK, c["ear"], 0.25)))
        elif kind == "fold":
            out.append(path("M%sQ%s %s" % (P(s * 16, -32), P(s * 32, -30), P(s * 40, -16)), fill="none",
                            stroke=darken(c["ear"], 0.25), stroke_width=1.6, stroke_linecap="round"))
        else:
            # a soft shading crease along the ear
            out.append(path("M%sQ%s %s" % (P(s * 30, -26), P(s * 40, -6), P(s * 40, 10 * el)), fill="none",
                            stroke=darken(c["ear"], 0.18), stroke_width=1.6, stroke_linecap="round", opacity=0.6))
    return "".join(out)


# ---------------------------------------------------------------- face markings

def markings(b, v, c, hd, rng):
    face = list(b["face"]) + [e for e in v["extra"] if e in ("brows", "eyepatch", "tancheeks", "sesame")]
    out = []
    if "husky" in face:
        pts = hd.arc(188, 352, 14) + [(hd.rx * 0.8, 4), (19, -6), (8, -12), (0, -28), (-8, -12), (-19, -6),
                                        (-hd.rx * 0.8, 4)]
        out.append(path(smooth_d(pts), fill=c["mark"]))
        out.append(ellipse(-15, -16, 5.5, 3.5, fill=c["light"]))
        out.append(ellipse(15, -16, 5.5, 3.5, fill=c["light"]))
    if "sesame" in face:
        pts = hd.arc(205, 335, 10) + [(16, -24), (0, -20), (-16, -24)]
        out.append(path(smooth_d(pts), fill=c["mark"], opacity=0.75))
    if "cheeks" in face:
        pts = hd.arc(8, 172, 14) + [(-hd.rx * 0.78, 6), (-18, 8), (-8, 5), (0, 8), (8, 5), (18, 8),
                                    (hd.rx * 0.78, 6)]
        out.append(path(smooth_d(pts), fill=c["light"]))
    if "tancheeks" in face:
        out.append(ellipse(-24, 14, 8, 6, fill=c["mark"]))
        out.append(ellipse(24, 14, 8, 6, fill=c["mark"]))
    if "blaze" in face:
        top = hd.top + 4
        pts = [(0, top), (5, top + 2), (7, -12), (13, 4), (0, 8), (-13, 4), (-7, -12), (-5, top + 2)]
        out.append(path(smooth_d(pts), fill=c["light"]))
    if "eyepatch" in face:
        out.append(path(smooth_d([(6, -14), (20, -19), (29, -8), (26, 5), (12, 6), (5, -3)]), fill=c["mark"]))
    if "darkeyes" in face and "nomask" not in v["extra"]:
        for s in (-1, 1):
            out.append(ellipse(s * 15, -3, 10, 8.5, fill=c["mark"], opacity=0.85))
    if "spots" in face:
        for x, y, r in ((-24, -20, 3.2), (22, -24, 2.6), (-30, 8, 2.4), (28, 4, 3.0), (8, -28, 2.2),
                        (-10, -30, 2.0)):
            out.append(circle(x, y, r, fill=c["mark"]))
    if "brows" in face:
        for s in (-1, 1):
            out.append(ellipse(s * 15, -15, 5, 3.4, fill=c["light"] if c["light"] != c["main"] else c["mark"]))
    if "wrinkle" in face:
        for dy, w in ((-22, 9), (-17, 6)):
            out.append(path("M%sQ%s %s" % (P(-w, dy), P(0, dy - 3), P(w, dy)), fill="none",
                            stroke=darken(c["main"], 0.3), stroke_width=1.6, stroke_linecap="round"))
    return "".join(out)


def eyes(b, v, c, hd, expr):
    out = []
    ex = 15.5 * (hd.rx / 40.0) ** 0.6
    ey = -7 if hd.kind == "long" else -3
    er = {0: 6.6, 1: 6.1, 2: 5.8}[b["size"]]
    if "bushybrows" in b["face"]:
        for s in (-1, 1):
            out.append(path(smooth_d([(s * (ex - 8), ey - 8), (s * ex, ey - 13), (s * (ex + 8), ey - 9),
                                      (s * ex, ey - 9.5)]), fill=lighten(c["main"], 0.4),
                            stroke=outline_of(c["main"]), stroke_width=1.2))
    for s in (-1, 1):
        x = s * ex
        if expr in ("happy", "sleep"):
            if expr == "happy":
                d = "M%sQ%s %s" % (P(x - er, ey + 1.5), P(x, ey - er * 1.5), P(x + er, ey + 1.5))
            else:
                d = "M%sQ%s %s" % (P(x - er, ey), P(x, ey + er * 0.9), P(x + er, ey))
            out.append(path(d, fill="none", stroke=EYE, stroke_width=2.8, stroke_linecap="round"))
            continue
        if v["eye"]:
            out.append(circle(x, ey, er, fill=v["eye"], stroke=EYE, stroke_width=1.4))
            out.append(circle(x, ey + 0.4, er * 0.5, fill=EYE))
        else:
            out.append(circle(x, ey, er, fill=EYE))
        out.append(circle(x - er * 0.32, ey - er * 0.36, er * 0.36, fill="#ffffff"))
        out.append(circle(x + er * 0.35, ey + er * 0.38, er * 0.15, fill="#ffffff", opacity=0.8))
    # blush
    for s in (-1, 1):
        out.append(ellipse(s * (ex + 9), ey + 12, 5.5, 3.4, fill=BLUSH, opacity=0.42))
    return "".join(out)


def muzzle_geo(b):
    s = b["snout"]
    return dict(rx=21 - 6 * s, ry=9.5 + 7 * s, cy=11 + 9 * s)


def muzzle(b, c, expr):
    m = muzzle_geo(b)
    s = b["snout"]
    out = []
    mc = c["muzzle"]
    if mc != c["main"]:
        out.append(ellipse(-m["rx"] * 0.38, m["cy"] + 1, m["rx"] * 0.7, m["ry"] * 0.92, fill=mc))
        out.append(ellipse(m["rx"] * 0.38, m["cy"] + 1, m["rx"] * 0.7, m["ry"] * 0.92, fill=mc))
        out.append(ellipse(0, m["cy"] - 1, m["rx"] * 0.7, m["ry"] * 0.9, fill=mc))
    ny = m["cy"] - m["ry"] + 5.5
    nw = 7.5 + 2.5 * s
    nd = "M%sQ%s %sQ%s %sQ%s %sZ" % (P(-nw, ny - 2), P(0, ny - 5.5), P(nw, ny - 2), P(nw + 1, ny + 1.5),
                                           P(0, ny + 6.5), P(-nw - 1, ny + 1.5), P(-nw, ny - 2))
    # mouth
    my = ny + 6.5
    if expr == "happy":
        od = "M%sQ%s %sQ%s %sQ%s %sZ" % (P(-10, my + 2.5), P(0, my + 6), P(10, my + 2.5), P(9, my + 16),
                                       P(0, my + 17), P(-9, my + 16), P(-10, my + 2.5))
        out.append(path(od, fill="#8a2f36", stroke=EYE, stroke_width=2.2, stroke_linejoin="round"))
        out.append(path("M%sQ%s %sQ%s %sZ" % (P(-6, my + 11), P(0, my + 6), P(6, my + 11), P(0, my + 17.5),
                                               P(-6, my + 11)), fill=TONGUE))
    else:
        if expr == "normal":
            td = "M%sL%sQ%s %sL%sZ" % (P(-4, my + 3), P(-4, my + 8), P(0, my + 13.5), P(4, my + 8), P(4, my + 3))
            out.append(path(td, fill=TONGUE, stroke=darken(TONGUE, 0.45), stroke_width=1.5, stroke_linejoin="round"))
            out.append(path("M%sL%s" % (P(0, my + 4.5), P(0, my + 9)), stroke=darken(TONGUE, 0.3), stroke_width=1.1))
        wd = "M%sL%sM%sQ%s %sQ%s %s" % (P(0, ny + 5), P(0, my + 2.5), P(-9, my + 1), P(-4.5, my + 6),
                                         P(0, my + 2.5), P(4.5, my + 6), P(9, my + 1))
        out.append(path(wd, fill="none", stroke=EYE, stroke_width=2.2, stroke_linecap="round",
                        stroke_linejoin="round"))
    out.append(path(nd, fill=NOSE))
    out.append(ellipse(-nw * 0.35, ny - 1.2, nw * 0.32, 1.6, fill="#ffffff", opacity=0.6))
    return "".join(out), my + (17 if expr == "happy" else 13)


def head_front(b, v, expr="normal", with_acc=True, key=""):
    """Whole head with ears, face and head accessories, centred on the origin."""
    c = colours(b, v)
    hd = Head(b)
    rng = random.Random(seed_of("head" + key))
    out = [ears_front(b, c, "back")]
    base_pts = hd.pts(28)
    if hd.kind == "fluffy":
        fl = fluffy_d([(x * 1.1, y * 1.08) for x, y in base_pts], bumps=16, depth=2.4)
        out.append(path(fl, fill=c["main"], stroke=outline_of(c["main"]), stroke_width=OUT_W,
                        stroke_linejoin="round"))
        out.append(path(smooth_d(base_pts), fill=c["main"]))
    else:
        out.append(path(smooth_d(base_pts), fill=c["main"]))
    out.append(markings(b, v, c, hd, rng))
    if hd.kind != "fluffy":
        out.append(path(smooth_d(base_pts), fill="none", stroke=outline_of(c["main"]), stroke_width=OUT_W))
    out.append(shine(-hd.rx * 0.45, -hd.ry * 0.55, hd.rx * 0.28, hd.ry * 0.16, 0.25, rot=-25))
    if "topknot" in b["face"]:
        out.append(circle_union([(-10, hd.top - 4, 11), (10, hd.top - 4, 11), (0, hd.top - 12, 13)], c["main"]))
    out.append(ears_front(b, c, "front"))
    out.append(eyes(b, v, c, hd, expr))
    mz, chin_mouth = muzzle(b, c, expr)
    out.append(mz)
    if with_acc:
        out.append(acc.head_front(v["acc"], hd, b, c))
    chin = max(hd.ry, muzzle_geo(b)["cy"] + muzzle_geo(b)["ry"], chin_mouth - 2)
    return "".join(out), hd, chin


# ---------------------------------------------------------------- body (sitting, seen from the front)

SIZE_DIMS = {0: (46.0, 38.0, 0.86), 1: (58.0, 52.0, 0.9), 2: (72.0, 66.0, 0.94)}


def body_dims(b):
    w, h, hs = SIZE_DIMS[b["size"]]
    w *= b["bulk"]
    h *= 0.75 + 0.25 * b["legs"]
    return w, h, hs


def tail_front(b, c, w, h, rot):
    kind = b["tail"]
    ax, ay = w * 0.4, -h * 0.3
    col = c["main"]
    tip = c["light"] if b["tail"] in ("straight", "plume") and c["light"] != col else col
    if kind == "curl":
        d = "M%sC%s %s %s" % (P(0, 0), P(w * 0.25, -4), P(w * 0.32, -h * 0.42), P(w * 0.12, -h * 0.4))
        body = stroke_limb(d, col, 10)
        body += circle(w * 0.16, -h * 0.33, 3.5, fill=c["light"], opacity=0.8)
    elif kind == "plume":
        pts = [(0, 4), (w * 0.3, -4), (w * 0.46, -h * 0.3), (w * 0.42, -h * 0.62), (w * 0.3, -h * 0.72),
               (w * 0.28, -h * 0.45), (w * 0.1, -h * 0.12), (-2, -4)]
        body = path(fluffy_d(pts, 12, 2.0), fill=col, stroke=outline_of(col), stroke_width=OUT_W,
                    stroke_linejoin="round")
        body += ellipse(w * 0.36, -h * 0.64, w * 0.07, h * 0.08, fill=tip)
    elif kind == "fluffy":
        body = circle_union([(w * 0.12, -h * 0.12, 10), (w * 0.22, -h * 0.34, 12), (w * 0.16, -h * 0.56, 11)], col)
    elif kind == "stub":
        body = disc(w * 0.08, -4, 7, col)
    elif kind == "pom":
        d = "M%sQ%s %s" % (P(0, 0), P(w * 0.3, -h * 0.1), P(w * 0.32, -h * 0.45))
        body = stroke_limb(d, col, 5) + circle_union([(w * 0.32, -h * 0.5, 9)], col)
    elif kind == "otter":
        d = "M%sQ%s %s" % (P(0, 0), P(w * 0.42, -h * 0.02), P(w * 0.46, -h * 0.42))
        body = stroke_limb(d, col, 9)
    elif kind == "straight":
        d = "M%sQ%s %s" % (P(0, 0), P(w * 0.3, -h * 0.2), P(w * 0.34, -h * 0.62))
        body = stroke_limb(d, col, 7)
        body += circle(w * 0.34, -h * 0.62, 3.5, fill=tip)
    else:  # thin
        d = "M%sC%s %s %s" % (P(0, 0), P(w * 0.35, 0), P(w * 0.28, -h * 0.5), P(w * 0.44, -h * 0.62))
        body = stroke_limb(d, col, 5)
    return g(body, transform="translate(%s %s) rotate(%s)" % (fmt(ax), fmt(ay), fmt(rot)))


def torso_pts(w, h):
    return [(0, -h - 6), (w * 0.3, -h - 2), (w * 0.44, -h * 0.62), (w * 0.5, -h * 0.25), (w * 0.46, -1.5),
            (0, 0.5), (-w * 0.46, -1.5), (-w * 0.5, -h * 0.25), (-w * 0.44, -h * 0.62), (-w * 0.3, -h - 2)]


def body_marks(b, v, c, w, h, rng):
    out = []
    marks = list(b["body"]) + list(v["extra"])
    if "spots" in marks or "dapple" in marks or "ticks" in marks:
        col = c["mark"] if "dapple" not in marks else v["mark"]
        n, rmax = (9, 3.4) if "spots" in marks else (14, 1.8)
        for _ in range(n):
            for _try in range(20):
                x = rng.uniform(-w * 0.42, w * 0.42)
                y = rng.uniform(-h * 0.95, -h * 0.1)
                if (x / (w * 0.45)) ** 2 + ((y + h * 0.5) / (h * 0.5)) ** 2 < 0.8:
                    break
            out.append(circle(x, y, rng.uniform(rmax * 0.55, rmax), fill=col))
    if "patches" in marks:
        out.append(path(smooth_d([(w * 0.12, -h * 0.9), (w * 0.36, -h * 0.78), (w * 0.4, -h * 0.45),
                                  (w * 0.22, -h * 0.4), (w * 0.1, -h * 0.62)]), fill=c["mark"]))
        out.append(ellipse(-w * 0.3, -h * 0.25, w * 0.11, h * 0.12, fill=c["mark"]))
    if "stripes" in marks:
        for s in (-1, 1):
            for k in range(3):
                y0 = -h * (0.35 + 0.17 * k)
                out.append(path("M%sQ%s %s" % (P(s * w * 0.47, y0), P(s * w * 0.38, y0 - 3), P(s * w * 0.3, y0 + 4)),
                                fill="none", stroke=c["mark"], stroke_width=2.6, stroke_linecap="round",
                                opacity=0.75))
    if "saddle" in marks:
        for s in (-1, 1):
            out.append(path(smooth_d([(s * w * 0.5, -h * 0.5), (s * w * 0.36, -h * 0.62), (s * w * 0.34, -h * 0.3),
                                      (s * w * 0.48, -h * 0.22)]), fill=c["mark"], opacity=0.9))
    return "".join(out)


def body_front(b, v, expr="normal", pose="sit", tail_rot=0.0, head_rot=0.0, key="", with_acc=True):
    """Sitting doge seen from the front; feet on y = 0, centred on x = 0. Returns (svg, top_y, half_w)."""
    c = colours(b, v)
    rng = random.Random(seed_of("body" + key))
    w, h, hs = body_dims(b)
    out = [tail_front(b, c, w, h, tail_rot)]
    fluffy = b["coat"] in ("fluffy", "feather", "curly")
    paw_col = c["light"] if "socks" in b["body"] else c["main"]
    # haunches
    for s in (-1, 1):
        out.append(oval(s * w * 0.38, -h * 0.3, w * 0.22, h * 0.3, c["main"]))
    tp = torso_pts(w, h)
    if b["coat"] == "curly":
        circ = [(0, -h * 0.8, w * 0.32), (-w * 0.2, -h * 0.5, w * 0.28), (w * 0.2, -h * 0.5, w * 0.28),
                (0, -h * 0.3, w * 0.32), (-w * 0.26, -h * 0.18, w * 0.22), (w * 0.26, -h * 0.18, w * 0.22)]
        out.append(circle_union(circ, c["main"]))
    elif fluffy:
        out.append(path(fluffy_d(tp, 18, 2.2), fill=c["main"], stroke=outline_of(c["main"]), stroke_width=OUT_W,
                        stroke_linejoin="round"))
    else:
        out.append(filled(smooth_d(tp), c["main"]))
    out.append(body_marks(b, v, c, w, h, rng))
    bib = c["light"] if c["light"] != c["main"] else None
    if "chest" in b["body"] and bib:
        bp = [(0, -h - 2), (w * 0.3, -h * 0.9), (w * 0.3, -h * 0.6), (w * 0.16, -h * 0.35), (0, -h * 0.28),
              (-w * 0.16, -h * 0.35), (-w * 0.3, -h * 0.6), (-w * 0.3, -h * 0.9)]
        if fluffy:
            out.append(path(fluffy_d(bp, 10, 1.6), fill=bib))
        else:
            out.append(path(smooth_d(bp), fill=bib))
    # back feet
    for s in (-1, 1):
        out.append(oval(s * w * 0.47, -4.5, w * 0.15, 5.5, paw_col))
    # front legs
    lw = w * (0.19 if b["size"] < 2 else 0.2)
    leg_top = -h * 0.72
    for s in (-1, 1):
        x = s * w * 0.17
        if pose == "wave" and s == 1:
            continue
        legcol = c["light"] if "lightlegs" in b["body"] else c["mark"] if "tanlegs" in b["body"] else c["main"]
        out.append(filled(smooth_d([(x - lw / 2, leg_top), (x + lw / 2, leg_top), (x + lw / 2, -5),
                                    (x, -2), (x - lw / 2, -5)], tension=0.6), legcol))
        out.append(oval(x, -4.5, lw * 0.62, lw * 0.36 + 1, paw_col))
        for dx in (-0.2, 0.2):
            out.append(path("M%sL%s" % (P(x + dx * lw, -7), P(x + dx * lw, -3.5)), stroke=outline_of(paw_col),
                            stroke_width=1.4, stroke_linecap="round"))
    # head
    hsvg, hd, chin = head_front(b, v, expr, with_acc, key)
    head_cy = -h - hd.ry * hs * 0.62
    head_t = "translate(0 %s) rotate(%s) scale(%s)" % (fmt(head_cy), fmt(head_rot), fmt(hs))
    neck_y = head_cy + chin * hs + 2
    neck = acc.neck_front(v["acc"], w, neck_y, hs, c, b)
    out.append(g(hsvg, transform=head_t))
    out.append(neck)
    if pose == "wave":
        x = w * 0.2
        px = max(w * 0.55, hd.rx * hs + lw * 0.4)
        py = head_cy + 6 * hs
        d = "M%sQ%s %s" % (P(x, -h * 0.6), P(px + lw * 0.2, -h * 0.62), P(px, py + lw * 0.5))
        out.append(stroke_limb(d, c["main"], lw))
        out.append(oval(px, py, lw * 0.62, lw * 0.6, paw_col))
        out.append(ellipse(px, py + 1.5, lw * 0.28, lw * 0.22, fill=PINK))
        for dx, dy in ((-0.32, -0.3), (0, -0.42), (0.32, -0.3)):
            out.append(circle(px + dx * lw, py + dy * lw, lw * 0.11, fill=PINK))
    el = b["ear_len"]
    ear_top = {"pointy": -40 - 27 * el, "bat": -46 - 26 * el}.get(b["ears"], hd.top - 3)
    hat_h = {"tophat": 38, "crown": 26, "santa": 34, "beanie": 22, "cap": 18, "pirate": 28, "captain": 16,
             "straw": 20, "sailor": 22, "earmuffs": 28, "flowercrown": 8, "bow": 8, "flower": 6}
    extra = max([hat_h.get(it[0], 0) for it in v["acc"]] + [0]) + (12 if "topknot" in b["face"] else 0)
    top = head_cy + min(ear_top, hd.top - extra) * hs
    return "".join(out), top, w
