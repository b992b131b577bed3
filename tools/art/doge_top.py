"""Top-down running doge, head pointing up (-y), for the 4-frame run cycle.

The runner is only about 25 px long on a phone, so every breed is built to read at that size:
its own silhouette (body length and width, head size, ear shape and spread, tail, leg reach,
fluffy or smooth outline, from doge_data.TOP) and one bold pattern in its colour roles
(saddle, cape, mantle, big spots, collar, mask, socks, tail tip). Hats are drawn smaller than
in the front view and toward the back of the head, so the head and ears keep their shape.
"""

import math

from svg import circle, ellipse, path, g, fmt, P, smooth_d, outline_of, mix, darken, lighten
from shapes import EYE, NOSE, PINK, filled, oval, disc, circle_union, fluffy_d, stroke_limb, shine
import accessories as acc
from doge_front import colours

W = 2.4  # outline width in the top view (bold enough to hold the silhouette at 25 px)
HAT_SCALE = 0.56  # hats and caps, relative to the head


def _mirror(half):
    """A closed outline from its right half (front to back); the left half mirrors it."""
    return half + [(-x, y) for x, y in reversed(half[1:-1])]


def body_outline(t, by, ry):
    rx = t["rx"]
    hip, waist = t.get("hip", 0.9), t.get("waist", 0.92)
    return _mirror([(0, by - ry), (rx * 0.7, by - ry * 0.86), (rx, by - ry * 0.42), (rx * waist, by + ry * 0.12),
                    (rx * hip, by + ry * 0.6), (rx * hip * 0.55, by + ry * 0.95), (0, by + ry)])


def _inset(pts, kx, ky, cy, dy=0.0):
    return [(x * kx, cy + (y - cy) * ky + dy) for x, y in pts]


def _smooth_or_fluffy(pts, col, fluff, bumps=16):
    if fluff > 0:
        return path(fluffy_d(pts, bumps, fluff), fill=col, stroke=outline_of(col), stroke_width=W, stroke_linejoin="round")
    return filled(smooth_d(pts), col, W)


# ---------------------------------------------------------------- tails

def tail_under(t, c, x, y, wag, tip):
    """Tails that trail behind the body (drawn under it)."""
    kind = t["tail"]
    col = c["body"]
    k = t.get("tail_l", 1.0)
    if kind == "plume":
        pts = [(-4.5, -3), (4.5, -3), (8 * k, 9 * k), (5 * k, 19 * k), (0, 23 * k), (-5 * k, 19 * k), (-8 * k, 9 * k)]
        body = path(fluffy_d(pts, 11, 1.5), fill=col, stroke=outline_of(col), stroke_width=W, stroke_linejoin="round")
        if tip != col:
            body += ellipse(0, 18.5 * k, 4 * k, 4.5 * k, fill=tip)
    elif kind == "otter":
        body = stroke_limb("M%sQ%s %s" % (P(0, -2), P(1, 9 * k), P(0, 19 * k)), col, 7.5, W)
        body += path("M%sQ%s %s" % (P(0, 4), P(1, 11 * k), P(0, 18 * k)), stroke=darken(col, 0.12), stroke_width=2.5,
                     stroke_linecap="round", fill="none", opacity=0.5)
    elif kind == "flag":
        body = stroke_limb("M%sL%s" % (P(0, 0), P(0, 15 * k)), col, 4.8, W)
        body += disc(0, 15 * k, 3.6, tip if tip != col else col, 1.4)
    elif kind == "carrot":
        body = filled("M%sL%sQ%s %sZ" % (P(-5 * k, -2), P(5 * k, -2), P(1.5, 10 * k), P(0, 12 * k)), col, W)
    elif kind == "pom":
        body = stroke_limb("M%sL%s" % (P(0, 0), P(0, 12 * k)), c["main"], 2.4, W)
        body += circle_union([(0, 14 * k, 6)], c["main"], W)
    elif kind == "stub":
        body = disc(0, 0.5, 4.2, col, W)
    else:  # thin whip
        body = stroke_limb("M%sQ%s %s" % (P(0, 0), P(3, 11 * k), P(0, 22 * k)), col, 3.2, W)
        if tip != col:
            body += circle(0, 22 * k, 1.9, fill=tip)
    return g(body, transform="translate(%s %s) rotate(%s)" % (fmt(x), fmt(y), fmt(wag)))


def tail_over(t, c, ry, by, wag, pats):
    """Tails carried over the back (curled ring, fluffy plume lying on the back)."""
    kind = t["tail"]
    col = c["body"]
    k = t.get("tail_l", 1.0)
    rx = t["rx"]
    out = []
    if kind == "ring":
        cx, cy = wag / 24.0 * rx * 0.1, by + ry * 0.62
        r = rx * 0.42 * k
        out.append(path("M%sA%s %s 0 1 1 %s" % (P(cx - r, cy + r * 0.3), fmt(r), fmt(r), P(cx - r * 0.2, cy + r)),
                        fill="none", stroke=outline_of(col), stroke_width=r * 0.75 + 2 * W, stroke_linecap="round"))
        out.append(path("M%sA%s %s 0 1 1 %s" % (P(cx - r, cy + r * 0.3), fmt(r), fmt(r), P(cx - r * 0.2, cy + r)),
                        fill="none", stroke=col, stroke_width=r * 0.75, stroke_linecap="round"))
        if "tailring" in pats and c["light"] != col:
            out.append(circle(cx, cy, r * 0.32, fill=c["light"]))
    elif kind == "overback":
        s = 1 if wag >= 0 else -1
        x0, y0 = s * rx * 0.12, by + ry * 0.95
        pts = [(x0 - 5, y0), (x0 + s * rx * 0.55, y0 - ry * 0.45 * k), (x0 + s * rx * 0.45, y0 - ry * 0.95 * k),
               (x0 + s * rx * 0.05, y0 - ry * 1.15 * k), (x0 - s * rx * 0.3, y0 - ry * 0.7 * k), (x0 + 5, y0 - 2)]
        tip = c["light"] if "tailtip" in pats else lighten(col, 0.18)
        out.append(path(fluffy_d(pts, 12, 1.8), fill=tip, stroke=outline_of(col), stroke_width=W, stroke_linejoin="round"))
    return "".join(out)


# ---------------------------------------------------------------- ears

def ears_top(b, t, c, hx, hy, hr, frame):
    kind = t.get("ear", b["ears"])
    el = t.get("ear_l", b["ear_len"])
    out = []
    flap = math.sin(frame * math.pi / 2 + 0.6)
    for s in (-1, 1):
        if kind in ("pointy", "bat"):
            spread = t.get("spread", 25 if kind == "pointy" else 50)
            ln = hr * (0.75 + 0.55 * el) * (1.15 if kind == "bat" else 1.0)
            wide = hr * (0.42 if kind == "pointy" else 0.5) * (0.8 + 0.2 * el)
            a = math.radians(-90 + s * spread)  # direction of the ear tip
            bx, bby = hx + s * hr * (0.62 if kind == "bat" else 0.58), hy + hr * (0.22 if kind == "bat" else 0.05)
            ux, uy = math.cos(a), math.sin(a)
            nx, ny = -uy, ux
            tip = (bx + ux * ln, bby + uy * ln)
            p0 = (bx + nx * wide, bby + ny * wide)
            p1 = (bx - nx * wide, bby - ny * wide)
            m0 = (bx + nx * wide * 0.8 + ux * ln * 0.5, bby + ny * wide * 0.8 + uy * ln * 0.5)
            m1 = (bx - nx * wide * 0.8 + ux * ln * 0.5, bby - ny * wide * 0.8 + uy * ln * 0.5)
            pts = [p0, m0, tip, m1, p1, (bx - ux * 2, bby - uy * 2)]
            out.append(filled(smooth_d(pts, tension=0.55), c["ear"], W))
            inner = [(bx + nx * wide * 0.45 + ux * 1.5, bby + ny * wide * 0.45 + uy * 1.5),
                     (bx + ux * ln * 0.72, bby + uy * ln * 0.72),
                     (bx - nx * wide * 0.45 + ux * 1.5, bby - ny * wide * 0.45 + uy * 1.5)]
            out.append(path(smooth_d(inner, tension=0.5), fill=mix(PINK, c["ear"], 0.25)))
        elif kind == "fold":
            out.append(filled(smooth_d([(hx + s * hr * 0.35, hy - hr * 0.7), (hx + s * hr * 1.05, hy - hr * 0.55),
                                        (hx + s * hr * 1.12, hy - hr * 0.05), (hx + s * hr * 0.62, hy - hr * 0.2)]),
                              c["ear"], W))
        elif kind == "fluffy":
            cx = hx + s * hr * 1.0
            out.append(circle_union([(cx + s * 1.2 * flap, hy, hr * 0.45), (cx + s * 1.8 * flap, hy + hr * 0.65, hr * 0.45)],
                                    c["ear"], W))
        else:  # floppy, long: hang at the sides, flaring out in the run
            ln = (0.85 if kind == "floppy" else 1.25) * el
            wd = hr * (0.5 if kind == "floppy" else 0.55)
            ang = s * (24 + 12 * flap + (8 if kind == "long" else 0))
            ex, ey = hx + s * hr * 0.8, hy - hr * 0.3
            d = smooth_d([(0, -2), (s * wd, -1), (s * wd * 1.25, hr * 0.8 * ln), (s * wd * 0.55, hr * 1.2 * ln),
                          (-s * wd * 0.3, hr * 0.85 * ln)], tension=0.9)
            out.append(g(filled(d, c["ear"], W), transform="translate(%s %s) rotate(%s)" % (fmt(ex), fmt(ey), fmt(ang))))
    return "".join(out)


# ---------------------------------------------------------------- legs

def legs_top(t, c, by, ry, ph, pats):
    rx = t["rx"]
    reach = t.get("leg", 1.0)
    lw = t.get("leg_w", 3.6)
    col = c["body"]
    if "tanlegs" in pats:
        col = c["mark"]
    paw = c["light"] if "socks" in pats else darken(col, 0.06)
    amp = 2.0 + 6.0 * reach
    pr = lw * 0.62 + 0.6
    out = []
    for side, front, phase in ((-1, True, 0), (1, True, math.pi), (-1, False, math.pi), (1, False, 0)):
        d = amp * math.sin(ph + phase)
        ay = by + (-ry * 0.5 if front else ry * 0.58)
        ax = side * rx * (0.55 if front else 0.5) * (1 if front else t.get("hip", 0.9))
        py = ay - d - (2.0 * reach if front else -2.0 * reach)
        # the paw stands out from the flank wherever the stride puts it, so all four legs show
        f = min(1.0, abs(py - by) / ry)
        flank = rx * (1.0 if front else t.get("hip", 0.9)) * math.sqrt(max(0.0, 1.0 - f * f))
        px = side * (max(flank, rx * 0.5) * 0.92 + 1.0 + 3.0 * reach)
        px += side * 0.8 * max(0.0, math.cos(ph + phase))
        out.append(stroke_limb("M%sL%s" % (P(ax, ay), P(px, py)), col, lw, W))
        out.append(oval(px, py, pr, pr * 1.2, paw, W * 0.8))
    return "".join(out)


# ---------------------------------------------------------------- patterns on the back

SPOTS = [(-0.45, -0.55, 0.26), (0.35, -0.38, 0.22), (-0.05, -0.05, 0.28), (0.5, 0.18, 0.2), (-0.5, 0.3, 0.22),
         (0.15, 0.55, 0.25), (-0.2, 0.78, 0.16), (0.55, -0.75, 0.14)]


def back_marks(b, v, t, c, by, ry, pats):
    rx = t["rx"]
    hip, waist = t.get("hip", 0.9), t.get("waist", 0.92)
    mark = c["mark"]
    out = []
    outline = body_outline(t, by, ry)
    if "cape" in pats:  # dark back and crown, light sides and face (husky)
        out.append(path(smooth_d(_inset(outline, 0.76, 0.9, by, ry * 0.02)), fill=mark))
    if "saddle" in pats:  # a black saddle from the shoulders to the rump (beagle)
        out.append(path(smooth_d(_mirror([(0, by - ry * 0.5), (rx * 0.78, by - ry * 0.36), (rx * waist * 0.9, by + ry * 0.15),
                                          (rx * hip * 0.82, by + ry * 0.62), (0, by + ry * 0.78)])), fill=mark))
    if "mantle" in pats:  # the main colour as a big blanket over a light body (saint bernard)
        out.append(path(smooth_d(_mirror([(0, by - ry * 0.62), (rx * 0.86, by - ry * 0.45), (rx * waist * 0.93, by + ry * 0.2),
                                          (rx * hip * 0.84, by + ry * 0.7), (0, by + ry * 0.8)])), fill=c["main"]))
        out.append(path(smooth_d([(0, by - ry * 0.5), (rx * 0.2, by - ry * 0.3), (0, by + ry * 0.1),
                                  (-rx * 0.2, by - ry * 0.3)]), fill=darken(c["main"], 0.12), opacity=0.5))
    if "feather" in pats:  # a lighter fringe along the flanks
        for s in (-1, 1):
            out.append(path(smooth_d([(s * rx * 0.82, by - ry * 0.2), (s * rx * 0.98, by + ry * 0.2),
                                      (s * rx * hip * 0.85, by + ry * 0.62), (s * rx * 0.7, by + ry * 0.25)]),
                            fill=lighten(c["body"], 0.18), opacity=0.8))
    if "bigspots" in pats:
        for x, y, r in SPOTS:
            out.append(circle(x * rx * 0.85, by + y * ry * 0.85, r * rx, fill=mark))
    if "clip" in pats:  # poodle: a shaved waist between the mane and the hip pompoms
        pass
    for m in v["extra"]:
        if m == "sesame":
            out.append(path(smooth_d(_inset(outline, 0.45, 0.8, by)), fill=mark, opacity=0.6))
        elif m in ("dapple", "ticks"):
            n, r = (9, 2.6) if m == "dapple" else (14, 1.7)
            for i in range(n):
                a = i * 2.4
                rr = 0.25 + 0.5 * ((i * 0.37) % 1.0)
                out.append(circle(math.cos(a) * rr * rx, by + math.sin(a) * rr * ry, r, fill=mark))
        elif m == "patches":
            out.append(path(smooth_d([(rx * 0.05, by - ry * 0.55), (rx * 0.75, by - ry * 0.4), (rx * 0.7, by + ry * 0.05),
                                      (rx * 0.1, by + ry * 0.05)]), fill=mark))
            out.append(path(smooth_d([(-rx * 0.7, by + ry * 0.25), (-rx * 0.05, by + ry * 0.2), (-rx * 0.1, by + ry * 0.75),
                                      (-rx * 0.6, by + ry * 0.7)]), fill=mark))
        elif m == "stripes":
            for k in range(5):
                yy = by - ry * 0.6 + k * ry * 0.3
                w = rx * (0.8 - 0.1 * abs(k - 2))
                out.append(path("M%sQ%s %s" % (P(-w, yy), P(0, yy - 4), P(w, yy)), fill="none",
                                stroke=mark, stroke_width=2.6, opacity=0.75, stroke_linecap="round"))
    if "collar" in pats and c["light"] != c["body"]:  # a white ring over the shoulders (corgi)
        out.append(path(smooth_d(_mirror([(0, by - ry * 1.0), (rx * 0.72, by - ry * 0.86), (rx * 0.98, by - ry * 0.5),
                                          (rx * 0.5, by - ry * 0.58), (0, by - ry * 0.6)])), fill=c["light"]))
    if "bib" in pats and c["light"] != c["body"]:
        out.append(path(smooth_d(_mirror([(0, by - ry * 1.0), (rx * 0.45, by - ry * 0.9), (rx * 0.25, by - ry * 0.72),
                                          (0, by - ry * 0.66)])), fill=c["light"]))
    return "".join(out)


# ---------------------------------------------------------------- head

def head_top(b, v, t, c, hx, hy, hr, frame, pats):
    out = []
    col = c["main"]
    kind = b["head"]
    hw = hr * (1.08 if kind == "square" else 0.9 if kind == "long" else 1.0)
    hl = hr * (1.12 if kind == "long" else 0.95)
    snout = t.get("snout", b["snout"])
    # the muzzle sticks out ahead of the head: flat faces barely, long noses a lot
    mcol = mix(c["muzzle"], col, 0.25)
    flat = snout < 0.2
    srx = hr * (0.62 if flat else 0.44 - 0.06 * snout)
    sry = hr * (0.28 + 0.3 * snout)
    scy = hy - hl * 0.78 - sry * 0.35 + (hr * 0.1 if flat else 0)
    out.append(oval(hx, scy, srx, sry, mcol, W))
    if kind == "fluffy":
        out.append(path(fluffy_d([(hx + hw * 1.05 * math.cos(a), hy + hl * 1.02 * math.sin(a)) for a in
                                  [i * math.pi / 6 for i in range(12)]], 14, 1.3),
                        fill=col, stroke=outline_of(col), stroke_width=W, stroke_linejoin="round"))
    else:
        out.append(oval(hx, hy, hw, hl, col, W))
    if "capehead" in pats:  # the dark crown with a light face mask in front (husky)
        out.append(path(smooth_d([(hx, hy - hl * 0.35), (hx + hw * 0.62, hy - hl * 0.55), (hx + hw * 0.88, hy + hl * 0.1),
                                  (hx + hw * 0.5, hy + hl * 0.78), (hx - hw * 0.5, hy + hl * 0.78),
                                  (hx - hw * 0.88, hy + hl * 0.1), (hx - hw * 0.62, hy - hl * 0.55)]), fill=c["mark"]))
    if "urajiro" in pats and c["light"] != col:  # light cheeks either side of the muzzle (shiba)
        for s in (-1, 1):
            out.append(ellipse(hx + s * hw * 0.55, hy - hl * 0.45, hw * 0.32, hl * 0.3, fill=c["light"]))
    if "blaze" in pats and c["light"] != col:
        out.append(path(smooth_d([(hx, hy - hl * 0.95), (hx + hw * 0.2, hy - hl * 0.5), (hx + hw * 0.12, hy + hl * 0.45),
                                  (hx - hw * 0.12, hy + hl * 0.45), (hx - hw * 0.2, hy - hl * 0.5)]), fill=c["light"]))
    if "mask" in pats and c["muzzle"] != col:  # a dark front of the face (pug, great dane, frenchie)
        out.append(path(smooth_d([(hx - hw * 0.7, hy - hl * 0.55), (hx, hy - hl * 0.4), (hx + hw * 0.7, hy - hl * 0.55),
                                  (hx + hw * 0.4, hy - hl * 0.92), (hx - hw * 0.4, hy - hl * 0.92)]),
                        fill=c["muzzle"], opacity=0.9))
    if "wrinkle" in pats:
        for k in (0.15, 0.38):
            out.append(path("M%sQ%s %s" % (P(hx - hw * 0.4, hy - hl * k), P(hx, hy - hl * (k + 0.16)), P(hx + hw * 0.4, hy - hl * k)),
                            fill="none", stroke=darken(col, 0.3), stroke_width=1.1, stroke_linecap="round", opacity=0.8))
    if "bushybrows" in b["face"]:
        for s in (-1, 1):
            out.append(circle_union([(hx + s * hw * 0.42, hy - hl * 0.5, hr * 0.22)], lighten(col, 0.3), 1.0))
    if "spots" in b["face"]:
        out.append(circle(hx - hw * 0.4, hy + hl * 0.15, hr * 0.2, fill=c["mark"]))
        out.append(circle(hx + hw * 0.35, hy + hl * 0.4, hr * 0.16, fill=c["mark"]))
    if "eyepatch" in v["extra"]:
        out.append(ellipse(hx + hw * 0.42, hy - hl * 0.32, hw * 0.38, hl * 0.34, fill=c["mark"]))
    if "topknot" in b["face"]:
        out.append(circle_union([(hx, hy + hl * 0.12, hr * 0.6)], c["main"], W))
    out.append(shine(hx - hw * 0.35, hy - hl * 0.1, hw * 0.28, hl * 0.2, 0.22))
    # the muzzle's front again over the head's outline, then the nose at its tip
    out.append(ellipse(hx, scy + sry * 0.25, srx * 0.86, sry * 0.8, fill=mcol))
    out.append(ellipse(hx, scy - sry * 0.62, hr * (0.26 if flat else 0.2), hr * 0.14, fill=NOSE))
    out.append(ellipse(hx - hr * 0.06, scy - sry * 0.7, hr * 0.07, hr * 0.035, fill="#ffffff", opacity=0.7))
    eyes_xy = [(hx - hw * 0.48, hy - hl * 0.52), (hx + hw * 0.48, hy - hl * 0.52)]
    for ex, ey in eyes_xy:
        out.append(circle(ex, ey, hr * 0.17, fill=EYE))
        out.append(circle(ex - hr * 0.05, ey - hr * 0.06, hr * 0.065, fill="#ffffff"))
    return "".join(out), eyes_xy


# ---------------------------------------------------------------- poodle clip

def poodle_body(t, c, by, ry):
    rx = t["rx"]
    col = c["main"]
    out = []
    # shaved hindquarters: a slim smooth body, then the mane over the front and two hip pompoms
    out.append(filled(smooth_d(_mirror([(0, by - ry * 0.7), (rx * 0.5, by - ry * 0.45), (rx * 0.42, by + ry * 0.3),
                                        (rx * 0.42, by + ry * 0.78), (0, by + ry)])), darken(col, 0.04), W))
    out.append(circle_union([(0, by - ry * 0.5, rx * 0.82), (-rx * 0.45, by - ry * 0.3, rx * 0.6),
                             (rx * 0.45, by - ry * 0.3, rx * 0.6), (0, by - ry * 0.12, rx * 0.6)], col, W))
    out.append(circle_union([(-rx * 0.42, by + ry * 0.66, rx * 0.34), (rx * 0.42, by + ry * 0.66, rx * 0.34)], col, W))
    return "".join(out)


# ---------------------------------------------------------------- one frame

def run_frame(b, v, frame, key=""):
    """One run frame in canonical top-down units, centred on the body."""
    t = b["top"]
    c = dict(colours(b, v))
    c["body"] = c["light"] if t.get("base") == "light" else c["main"]
    pats = list(t["pat"])
    rx, hr = t["rx"], t["hr"]
    ph = frame * math.pi / 2
    bounce = math.cos(2 * ph)
    ry = t["ry"] * (1 + 0.025 * bounce)
    by = 3.0
    hl = hr * (1.12 if b["head"] == "long" else 0.95)
    hx, hy = 0.0, by - ry - hl * 0.42 - 0.8 * bounce
    tip = c["light"] if "tailtip" in pats else c["body"]
    out = []
    # shadow
    out.append(ellipse(2.5, by + 3, rx + 5 + 2 * t.get("leg", 1), ry + hr + 3, fill="#000000", opacity=0.13))
    # trailing tail, legs (trot: front-left with back-right), body
    wag = 24 * math.cos(ph)
    if t["tail"] not in ("ring", "overback"):
        out.append(tail_under(t, c, 0, by + ry * 0.9, wag, tip))
    out.append(legs_top(t, c, by, ry, ph, pats))
    if "clip" in pats:
        out.append(poodle_body(t, c, by, ry))
    elif b["coat"] == "curly":
        out.append(circle_union([(0, by - ry * 0.55, rx * 0.78), (0, by + ry * 0.05, rx * 0.9), (0, by + ry * 0.55, rx * 0.78)],
                                c["body"], W))
    else:
        out.append(_smooth_or_fluffy(body_outline(t, by, ry), c["body"], t.get("fluff", 0), 18))
    out.append(back_marks(b, v, t, c, by, ry, pats))
    out.append(tail_over(t, c, ry, by, wag, pats))
    out.append(shine(-rx * 0.35, by - ry * 0.3, rx * 0.22, ry * 0.25, 0.2))
    # neck accessories
    ny = by - ry * 0.84
    out.append(acc.neck_top(v["acc"], ny, rx * 0.6, c, frame))
    # hanging ears go under the head, erect ears on top
    kind = t.get("ear", b["ears"])
    erect = kind in ("pointy", "bat", "fold")
    if not erect:
        out.append(ears_top(b, t, c, hx, hy, hr, frame))
    head, eyes_xy = head_top(b, v, t, c, hx, hy, hr, frame, pats)
    out.append(head)
    if erect:
        out.append(ears_top(b, t, c, hx, hy, hr, frame))
    # hats smaller and a little back, so the face and ears still show
    out.append(acc.head_top(v["acc"], hx, hy + hr * 0.2, hr * HAT_SCALE, c, frame, eyes_xy))
    return "".join(out)
