"""Doge accessories in the front view (head and neck) and the top-down running view."""

import math
from svg import circle, ellipse, path, rect, g, fmt, P, smooth_d, outline_of, mix, lighten, darken, polygon, star_pts
from shapes import OUT_W, filled, oval, disc, circle_union, stroke_limb, shine

STRAW = "#f0cf7a"
GOLD = "#f6c443"
GOLD_D = "#d99a2b"
BLACKISH = "#2e2a30"


def _kinds(items):
    return [it[0] for it in items]


def _get(items, kind):
    for it in items:
        if it[0] == kind:
            return it
    return None


def eye_pos(hd):
    ex = 15.5 * (hd.rx / 40.0) ** 0.6
    ey = -7 if hd.kind == "long" else -3
    return ex, ey


def flower(cx, cy, r, col, centre="#ffd23f", petals=5, rot=0.0):
    out = []
    for i in range(petals):
        a = math.radians(rot + i * 360.0 / petals)
        out.append(circle(cx + math.cos(a) * r * 0.62, cy + math.sin(a) * r * 0.62, r * 0.48, fill=col,
                          stroke=outline_of(col), stroke_width=0.9))
    out.append(circle(cx, cy, r * 0.38, fill=centre, stroke=outline_of(centre), stroke_width=0.8))
    return "".join(out)


def bow_shape(cx, cy, s, col, rot=0.0):
    d1 = "M%sQ%s %sQ%s %sQ%s %sZ" % (P(0, 0), P(-s * 0.9, -s * 0.9), P(-s * 1.1, -s * 0.1),
                                     P(-s * 1.1, s * 0.8), P(-s * 0.2, s * 0.35), P(-s * 0.1, s * 0.1), P(0, 0))
    d2 = "M%sQ%s %sQ%s %sQ%s %sZ" % (P(0, 0), P(s * 0.9, -s * 0.9), P(s * 1.1, -s * 0.1),
                                     P(s * 1.1, s * 0.8), P(s * 0.2, s * 0.35), P(s * 0.1, s * 0.1), P(0, 0))
    body = filled(d1, col, 1.8) + filled(d2, col, 1.8) + disc(0, 0, s * 0.3, darken(col, 0.1), 1.6)
    return g(body, transform="translate(%s %s) rotate(%s)" % (fmt(cx), fmt(cy), fmt(rot)))


# ======================================================================== front view

def glasses_front(items, hd):
    out = []
    ex, ey = eye_pos(hd)
    it = _get(items, "sunglasses")
    if it:
        col = it[1]
        for s in (-1, 1):
            x = s * ex
            d = smooth_d([(x - 10, ey - 6), (x + 10, ey - 6), (x + 9, ey + 3), (x, ey + 8), (x - 9, ey + 3)], tension=0.8)
            out.append(path(d, fill=col, stroke="#1c1b20", stroke_width=2))
            out.append(path("M%sL%s" % (P(x - 6, ey - 2), P(x - 2, ey - 4)), stroke="#ffffff", stroke_width=2,
                            stroke_linecap="round", opacity=0.7))
        out.append(path("M%sQ%s %s" % (P(-ex + 9, ey - 4), P(0, ey - 8), P(ex - 9, ey - 4)), fill="none",
                        stroke="#1c1b20", stroke_width=2.4))
    it = _get(items, "glasses")
    if it:
        col = it[1]
        for s in (-1, 1):
            out.append(circle(s * ex, ey, 9.5, fill="#ffffff", fill_opacity=0.25, stroke=col, stroke_width=2.4))
        out.append(path("M%sQ%s %s" % (P(-ex + 9, ey - 2), P(0, ey - 6), P(ex - 9, ey - 2)), fill="none",
                        stroke=col, stroke_width=2.2))
    it = _get(items, "starglasses")
    if it:
        col = it[1]
        for s in (-1, 1):
            out.append(polygon(star_pts(s * ex, ey, 12.5, 6.5), fill=col, stroke=outline_of(col), stroke_width=1.8,
                               stroke_linejoin="round"))
            out.append(circle(s * ex, ey, 5.6, fill="#7fd3f7", stroke=outline_of(col), stroke_width=1.2))
            out.append(circle(s * ex - 1.8, ey - 1.8, 1.6, fill="#ffffff"))
    it = _get(items, "goggles")
    if it:
        col = it[1]
        y = -19
        out.append(path("M%sQ%s %s" % (P(-hd.rx * 0.86, y + 4), P(0, y - 10), P(hd.rx * 0.86, y + 4)), fill="none",
                        stroke="#3b3f4a", stroke_width=5, stroke_linecap="round"))
        for s in (-1, 1):
            out.append(ellipse(s * 9, y - 3, 9, 7, fill=col, stroke="#3b3f4a", stroke_width=2.4))
            out.append(ellipse(s * 9 - 3, y - 5, 3, 2, fill="#ffffff", opacity=0.75))
    return "".join(out)


def hats_front(items, hd, b, c):
    out = []
    top = hd.top - (10 if "topknot" in b["face"] else 0)
    rx = hd.rx
    for it in items:
        k, col = it[0], it[1]
        col2 = it[2] if len(it) > 2 else "#ffffff"
        if k == "cap":
            a, y0 = rx * 0.8, top + 14
            out.append(filled("M%sC%s %s %sZ" % (P(-a, y0), P(-a, y0 - 30), P(a, y0 - 30), P(a, y0)), col))
            out.append(path("M%sC%s %s %sZ" % (P(-a * 0.45, y0 - 2), P(-a * 0.45, y0 - 18), P(a * 0.45, y0 - 18),
                                               P(a * 0.45, y0 - 2)), fill=lighten(col, 0.35)))
            out.append(disc(0, y0 - 22.5, 3, darken(col, 0.1), 1.6))
            out.append(filled("M%sQ%s %sQ%s %sZ" % (P(-a * 1.02, y0 - 1), P(0, y0 + 12), P(a * 1.02, y0 - 1),
                                                    P(0, y0 + 4), P(-a * 1.02, y0 - 1)), darken(col, 0.15)))
        elif k == "beanie":
            a, y0 = rx * 0.86, top + 17
            out.append(filled("M%sC%s %s %sZ" % (P(-a, y0), P(-a, y0 - 34), P(a, y0 - 34), P(a, y0)), col))
            for yy in (y0 - 10, y0 - 18):
                hw = a * (0.95 if yy > y0 - 12 else 0.78)
                out.append(path("M%sQ%s %s" % (P(-hw, yy), P(0, yy - 4), P(hw, yy)), fill="none", stroke=col2,
                                stroke_width=3.2, stroke_linecap="round"))
            out.append(filled(smooth_d([(-a - 3, y0 - 7), (a + 3, y0 - 7), (a + 4, y0 + 3), (-a - 4, y0 + 3)],
                                       tension=0.4), col2))
            out.append(circle_union([(0, y0 - 28, 6.5), (-4, y0 - 31, 5), (4, y0 - 31, 5), (0, y0 - 34, 5)], col2))
        elif k == "sailor":
            y0 = top + 4
            body = [filled("M%sC%s %s %sZ" % (P(-20, y0), P(-22, y0 - 22), P(22, y0 - 22), P(20, y0)), "#ffffff"),
                    filled(smooth_d([(-26, y0 - 4), (26, y0 - 4), (27, y0 + 4), (-27, y0 + 4)], tension=0.4),
                           "#ffffff"),
                    rect(-20, y0 - 6, 40, 5, fill=col),
                    path("M%sL%sL%sZ" % (P(18, y0 - 3), P(28, y0 + 10), P(22, y0 + 11)), fill=col)]
            out.append(g(body, transform="rotate(-10 0 %s)" % fmt(y0)))
        elif k == "straw":
            y0 = top + 8
            out.append(filled("M%sC%s %s %sZ" % (P(-22, y0), P(-23, y0 - 26), P(23, y0 - 26), P(22, y0)), STRAW))
            out.append(rect(-22, y0 - 7, 44, 6, fill=col))
            out.append(oval(0, y0 + 1, rx * 1.32, 9, STRAW))
            out.append(ellipse(0, y0 - 1, rx * 0.75, 3.5, fill=darken(STRAW, 0.15), opacity=0.6))
            for xx in (-rx * 1.0, -rx * 0.5, rx * 0.5, rx * 1.0):
                out.append(path("M%sL%s" % (P(xx, y0 - 3), P(xx * 1.08, y0 + 6)), stroke=darken(STRAW, 0.2),
                                stroke_width=1.2, opacity=0.7))
        elif k == "captain":
            y0 = top + 10
            band = col if col != "#fbf7f0" and col != "#ffffff" else "#2f4a7a"
            out.append(filled(smooth_d([(-24, y0 - 6), (0, y0 - 16), (24, y0 - 6), (30, y0 - 14), (0, y0 - 24),
                                        (-30, y0 - 14)], tension=0.7), "#ffffff"))
            out.append(filled(smooth_d([(-24, y0 - 8), (24, y0 - 8), (24, y0 + 1), (-24, y0 + 1)], tension=0.3), band))
            out.append(filled("M%sQ%s %sQ%s %sZ" % (P(-22, y0), P(0, y0 + 11), P(22, y0), P(0, y0 + 4), P(-22, y0)),
                              "#26252b"))
            out.append(disc(0, y0 - 5, 4, GOLD, 1.4))
        elif k == "pirate":
            y0 = top + 10
            out.append(filled("M%sQ%s %sQ%s %sQ%s %sZ" % (P(-40, y0 + 2), P(-20, y0 - 36), P(0, y0 - 30),
                                                          P(20, y0 - 36), P(40, y0 + 2), P(0, y0 - 8),
                                                          P(-40, y0 + 2)), col))
            out.append(path("M%sQ%s %s" % (P(-36, y0 - 1), P(0, y0 - 10), P(36, y0 - 1)), fill="none", stroke=GOLD,
                            stroke_width=2.2))
            out.append(circle(0, y0 - 19, 5, fill="#ffffff"))
            out.append(path("M%sL%sM%sL%s" % (P(-7, y0 - 10), P(7, y0 - 15), P(-7, y0 - 15), P(7, y0 - 10)),
                            stroke="#ffffff", stroke_width=2.2, stroke_linecap="round"))
            out.append(circle(-1.8, y0 - 19.5, 1.2, fill=col))
            out.append(circle(1.8, y0 - 19.5, 1.2, fill=col))
        elif k == "crown":
            y0 = top + 6
            pts = [(-18, y0), (-20, y0 - 18), (-10, y0 - 9), (0, y0 - 22), (10, y0 - 9), (20, y0 - 18), (18, y0)]
            body = [polygon(pts, fill=GOLD, stroke=GOLD_D, stroke_width=2, stroke_linejoin="round"),
                    circle(0, y0 - 5, 3, fill="#e94b6a"), circle(-11, y0 - 4, 2.2, fill="#4fb6f0"),
                    circle(11, y0 - 4, 2.2, fill="#4fb6f0"),
                    circle(0, y0 - 23, 2.5, fill=GOLD, stroke=GOLD_D, stroke_width=1.2),
                    circle(-20, y0 - 19, 2.2, fill=GOLD, stroke=GOLD_D, stroke_width=1.2),
                    circle(20, y0 - 19, 2.2, fill=GOLD, stroke=GOLD_D, stroke_width=1.2)]
            out.append(g(body, transform="rotate(8 0 %s)" % fmt(y0)))
        elif k == "tophat":
            y0 = top + 6
            body = [oval(0, y0, 27, 5.5, col),
                    filled(smooth_d([(-16, y0 - 2), (-17, y0 - 32), (17, y0 - 32), (16, y0 - 2)], tension=0.3), col),
                    rect(-16.5, y0 - 11, 33, 6, fill="#e94b3c"),
                    ellipse(-9, y0 - 22, 2.5, 7, fill="#ffffff", opacity=0.18)]
            out.append(g(body, transform="rotate(-8 0 %s)" % fmt(y0)))
        elif k == "santa":
            y0 = top + 14
            out.append(filled("M%sQ%s %sQ%s %sQ%s %sZ" % (P(-rx * 0.85, y0), P(-10, y0 - 44), P(22, y0 - 32),
                                                          P(40, y0 - 22), P(42, y0 - 6), P(rx * 0.4, y0 - 18),
                                                          P(rx * 0.85, y0)), col))
            circ = [(-rx * 0.85 + i * rx * 1.7 / 6, y0 - 1 + (abs(3 - i) * 0.8), 6) for i in range(7)]
            out.append(circle_union(circ, "#ffffff"))
            out.append(circle_union([(42, y0 - 4, 7)], "#ffffff"))
        elif k == "flower":
            out.append(flower(rx * 0.62, top + 10, 10, col, rot=10))
        elif k == "bow":
            out.append(bow_shape(-rx * 0.55, top + 8, 11, col, rot=-18))
        elif k == "headband":
            y = -20
            hw = hd.half_width_at(y) * 0.98
            d = "M%sQ%s %s" % (P(-hw, y + 2), P(0, y - 14), P(hw, y + 2))
            out.append(path(d, fill="none", stroke=outline_of(col), stroke_width=9.5, stroke_linecap="butt"))
            out.append(path(d, fill="none", stroke=col, stroke_width=7, stroke_linecap="butt"))
            out.append(path(d, fill="none", stroke="#ffffff", stroke_width=1.8, stroke_linecap="butt"))
        elif k == "earmuffs":
            d = "M%sQ%s %s" % (P(-rx * 0.95, -6), P(0, top - 26), P(rx * 0.95, -6))
            out.append(stroke_limb(d, "#8a8fa0", 4, 1.4))
            for s in (-1, 1):
                cx, cy = s * rx * 0.98, -4
                circ = [(cx + 6 * math.cos(a), cy + 6 * math.sin(a), 5.5) for a in
                        [i * math.pi / 3 for i in range(6)]] + [(cx, cy, 7)]
                out.append(circle_union(circ, col))
                out.append(circle(cx, cy, 4.5, fill=lighten(col, 0.35)))
        elif k == "flowercrown":
            cols = [col, "#ffffff", "#ffd23f", col, "#ffffff"]
            for i in range(5):
                a = math.radians(200 + i * 35)
                x, y = hd.pt(a, 0.9)
                out.append(ellipse(x + 4, y + 3, 4, 2, fill="#5cb85c", transform="rotate(30 %s %s)" % (fmt(x), fmt(y))))
            for i in range(5):
                a = math.radians(200 + i * 35)
                x, y = hd.pt(a, 0.9)
                out.append(flower(x, y, 6.5, cols[i], rot=i * 20))
    return "".join(out)


def head_front(items, hd, b, c):
    return glasses_front(items, hd) + hats_front(items, hd, b, c)


def neck_front(items, w, y, hs, c, b):
    out = []
    cw = max(w * 0.3, 15.0) * (0.9 + 0.1 * hs)
    kinds = _kinds(items)
    for it in items:
        k, col = it[0], it[1]
        col2 = it[2] if len(it) > 2 else "#ffffff"
        if k == "collar":
            d = "M%sQ%s %s" % (P(-cw, y - 5), P(0, y + 6), P(cw, y - 5))
            out.append(stroke_limb(d, col, 5.5, 1.8))
            if "barrel" not in kinds and "bowtie" not in kinds:
                out.append(disc(0, y + 5.5, 4.2, GOLD, 1.6))
                out.append(circle(-1, y + 4.5, 1.3, fill="#ffffff", opacity=0.8))
        elif k == "bandana":
            pat = it[2] if len(it) > 2 else "dots"
            bw = cw * 1.2
            d = "M%sQ%s %sL%sQ%s %sZ" % (P(-bw, y - 5), P(0, y + 2), P(bw, y - 5), P(2, y + 22), P(0, y + 24),
                                          P(-2, y + 22))
            out.append(filled(d, col, 2))
            if pat == "dots":
                for dx, dy in ((-bw * 0.5, 0), (0, 4), (bw * 0.5, 0), (-bw * 0.22, 10), (bw * 0.22, 10), (0, 17)):
                    out.append(circle(dx, y + dy, 1.9, fill="#ffffff", opacity=0.9))
            else:
                for t in (0.3, 0.6):
                    out.append(path("M%sL%s" % (P(-bw * (1 - t), y - 2 + 20 * t), P(bw * (1 - t), y - 2 + 20 * t)),
                                    stroke="#ffffff", stroke_width=2, opacity=0.85))
        elif k == "scarf":
            d = "M%sQ%s %s" % (P(-cw * 1.05, y - 4), P(0, y + 7), P(cw * 1.05, y - 4))
            out.append(stroke_limb(d, col, 8, 1.8))
            for t in (-0.5, 0.0, 0.5):
                out.append(path("M%sL%s" % (P(t * cw * 1.05 - 1.5, y - 3 + 5 * (1 - abs(t))),
                                            P(t * cw * 1.05 + 1.5, y + 4 + 5 * (1 - abs(t)))),
                                stroke=col2, stroke_width=2.6, stroke_linecap="round"))
            ex = -cw * 0.55
            tail = smooth_d([(ex - 4, y), (ex + 5, y), (ex + 2, y + 22), (ex - 8, y + 21)], tension=0.5)
            out.append(filled(tail, col, 1.8))
            for yy in (y + 8, y + 15):
                out.append(path("M%sL%s" % (P(ex - 5, yy), P(ex + 4, yy)), stroke=col2, stroke_width=2.4))
            for xx in (-7, -4, -1):
                out.append(path("M%sL%s" % (P(ex + xx, y + 22), P(ex + xx - 0.5, y + 26)), stroke=col,
                                stroke_width=1.6, stroke_linecap="round"))
        elif k == "bowtie":
            yy = y + 2
            out.append(filled("M%sL%sQ%s %sZ" % (P(0, yy), P(-12, yy - 8), P(-15, yy), P(-12, yy + 8)), col, 1.8))
            out.append(filled("M%sL%sQ%s %sZ" % (P(0, yy), P(12, yy - 8), P(15, yy), P(12, yy + 8)), col, 1.8))
            out.append(disc(0, yy, 3.6, darken(col, 0.12), 1.6))
        elif k == "lei":
            cols = [col, col2]
            n = 7
            for i in range(n):
                t = i / (n - 1)
                x = -cw * 1.15 + t * cw * 2.3
                yy = y - 4 + 9 * (1 - (2 * t - 1) ** 2)
                out.append(flower(x, yy, 6.5, cols[i % 2], rot=i * 25))
        elif k == "barrel":
            by = y + 12
            out.append(filled(smooth_d([(-9, by - 6), (9, by - 6), (10, by), (9, by + 6), (-9, by + 6), (-10, by)],
                                       tension=0.5), col, 1.8))
            for xx in (-5, 5):
                out.append(path("M%sL%s" % (P(xx, by - 6), P(xx, by + 6)), stroke=darken(col, 0.35), stroke_width=1.8))
            out.append(path("M%sL%s" % (P(-7, by - 3), P(7, by - 3)), stroke="#ffffff", stroke_width=1.2, opacity=0.4))
    return "".join(out)


# ======================================================================== top-down view

def neck_top(items, ny, nw, c, frame):
    out = []
    wag = math.sin(frame * math.pi / 2)
    for it in items:
        k, col = it[0], it[1]
        col2 = it[2] if len(it) > 2 else "#ffffff"
        if k in ("collar", "bowtie", "barrel"):
            if k == "barrel":
                col = "#c0392b"
            d = "M%sQ%s %s" % (P(-nw, ny - 1), P(0, ny + nw * 0.45), P(nw, ny - 1))
            out.append(stroke_limb(d, col, 3.2, 1.2))
        elif k == "bandana":
            d = "M%sQ%s %sL%sZ" % (P(-nw, ny - 1), P(0, ny + 3), P(nw, ny - 1), P(0, ny + nw * 1.35))
            out.append(filled(d, col, 1.4))
            out.append(circle(0, ny + nw * 0.5, 1.3, fill="#ffffff", opacity=0.9))
            out.append(circle(-nw * 0.4, ny + 1.5, 1.1, fill="#ffffff", opacity=0.9))
            out.append(circle(nw * 0.4, ny + 1.5, 1.1, fill="#ffffff", opacity=0.9))
        elif k == "scarf":
            d = "M%sQ%s %s" % (P(-nw, ny - 1), P(0, ny + nw * 0.45), P(nw, ny - 1))
            out.append(stroke_limb(d, col, 4.2, 1.2))
            ex = nw * 0.7
            tip = (ex + 5 + 2 * wag, ny + 14)
            out.append(filled(smooth_d([(ex - 2, ny), (ex + 2.5, ny), tip, (tip[0] - 4, tip[1])], tension=0.4), col, 1.2))
            out.append(path("M%sL%s" % (P(ex - 0.5, ny + 5), P(ex + 4, ny + 5)), stroke=col2, stroke_width=1.6))
        elif k == "lei":
            for i in range(7):
                t = i / 6.0
                x = -nw * 1.05 + t * nw * 2.1
                yy = ny - 1 + nw * 0.45 * (1 - (2 * t - 1) ** 2)
                out.append(circle(x, yy, 2.3, fill=[col, col2][i % 2], stroke=outline_of(col), stroke_width=0.6))
    return "".join(out)


def head_top(items, hx, hy, hr, c, frame, eyes_xy):
    out = []
    wag = math.sin(frame * math.pi / 2)
    for it in items:
        k, col = it[0], it[1]
        col2 = it[2] if len(it) > 2 else "#ffffff"
        if k in ("sunglasses", "glasses", "starglasses"):
            for ex, ey in eyes_xy:
                if k == "sunglasses":
                    out.append(ellipse(ex, ey, 3.6, 2.8, fill=col, stroke="#18171b", stroke_width=0.9))
                elif k == "glasses":
                    out.append(circle(ex, ey, 3.4, fill="none", stroke=col, stroke_width=1.2))
                else:
                    out.append(polygon(star_pts(ex, ey, 4.8, 2.4), fill=col, stroke=outline_of(col), stroke_width=0.8))
            (x1, y1), (x2, y2) = eyes_xy
            out.append(path("M%sL%s" % (P(x1 + 3, y1), P(x2 - 3, y2)), stroke="#18171b" if k == "sunglasses" else col,
                            stroke_width=1.2))
    for it in items:
        k, col = it[0], it[1]
        col2 = it[2] if len(it) > 2 else "#ffffff"
        if k == "cap":
            out.append(filled("M%sQ%s %sQ%s %sZ" % (P(hx - hr * 0.6, hy - hr * 0.45), P(hx, hy - hr * 1.45),
                                                    P(hx + hr * 0.6, hy - hr * 0.45), P(hx, hy - hr * 0.7),
                                                    P(hx - hr * 0.6, hy - hr * 0.45)), darken(col, 0.15), 1.2))
            out.append(disc(hx, hy, hr * 0.72, col, 1.3))
            for a in (0, 60, 120):
                out.append(path("M%sL%s" % (P(hx + hr * 0.7 * math.cos(math.radians(a)), hy + hr * 0.7 * math.sin(math.radians(a))),
                                            P(hx - hr * 0.7 * math.cos(math.radians(a)), hy - hr * 0.7 * math.sin(math.radians(a)))),
                                stroke=darken(col, 0.15), stroke_width=0.8))
            out.append(circle(hx, hy, hr * 0.14, fill=darken(col, 0.2)))
        elif k == "beanie":
            out.append(disc(hx, hy, hr * 0.78, col, 1.3))
            out.append(circle(hx, hy, hr * 0.78, fill="none", stroke=col2, stroke_width=2.2))
            out.append(circle(hx, hy, hr * 0.48, fill="none", stroke=col2, stroke_width=1.4))
            out.append(circle_union([(hx + wag, hy, hr * 0.32)], col2, 1.1))
        elif k == "sailor":
            out.append(disc(hx, hy, hr * 0.75, "#ffffff", 1.2))
            out.append(circle(hx, hy, hr * 0.5, fill="none", stroke=col, stroke_width=1.8))
        elif k == "straw":
            out.append(disc(hx, hy, hr * 1.3, STRAW, 1.2))
            out.append(circle(hx, hy, hr * 1.0, fill="none", stroke=darken(STRAW, 0.15), stroke_width=0.8))
            out.append(disc(hx, hy, hr * 0.62, lighten(STRAW, 0.2), 1.0))
            out.append(circle(hx, hy, hr * 0.62, fill="none", stroke=col, stroke_width=2.2))
        elif k == "captain":
            band = col if col not in ("#fbf7f0", "#ffffff") else "#2f4a7a"
            out.append(filled("M%sQ%s %sZ" % (P(hx - hr * 0.55, hy - hr * 0.4), P(hx, hy - hr * 1.35),
                                              P(hx + hr * 0.55, hy - hr * 0.4)), "#26252b", 1.0))
            out.append(disc(hx, hy, hr * 0.8, "#ffffff", 1.2))
            out.append(circle(hx, hy, hr * 0.8, fill="none", stroke=band, stroke_width=1.8))
            out.append(circle(hx, hy - hr * 0.45, hr * 0.15, fill=GOLD))
        elif k == "pirate":
            out.append(filled(smooth_d([(hx - hr * 0.95, hy + hr * 0.15), (hx, hy - hr * 0.5), (hx + hr * 0.95, hy + hr * 0.15),
                                        (hx, hy + hr * 0.5)], tension=0.8), col, 1.2))
            out.append(circle(hx, hy - hr * 0.1, hr * 0.2, fill="#ffffff"))
        elif k == "crown":
            out.append(polygon(star_pts(hx, hy, hr * 0.75, hr * 0.5, 5, rot=-90), fill=GOLD, stroke=GOLD_D,
                               stroke_width=1.1, stroke_linejoin="round"))
            out.append(circle(hx, hy, hr * 0.42, fill=c["main"]))
            out.append(circle(hx, hy - hr * 0.62, 1.3, fill="#e94b6a"))
        elif k == "tophat":
            out.append(disc(hx, hy, hr * 0.85, col, 1.1))
            out.append(circle(hx, hy, hr * 0.56, fill="none", stroke="#e94b3c", stroke_width=1.6))
            out.append(circle(hx, hy, hr * 0.46, fill=lighten(col, 0.08)))
        elif k == "santa":
            tx, ty = hx + hr * 0.9 + wag * 1.5, hy + hr * 0.7
            out.append(stroke_limb("M%sQ%s %s" % (P(hx, hy), P(hx + hr * 0.8, hy - hr * 0.1), P(tx, ty)), col, 3.5, 1.0))
            out.append(disc(hx, hy, hr * 0.72, col, 1.2))
            out.append(circle(hx, hy, hr * 0.72, fill="none", stroke="#ffffff", stroke_width=2.6))
            out.append(circle_union([(tx, ty, hr * 0.28)], "#ffffff", 1.0))
        elif k == "flower":
            out.append(flower(hx + hr * 0.55, hy - hr * 0.15, hr * 0.5, col))
        elif k == "bow":
            out.append(bow_shape(hx - hr * 0.5, hy - hr * 0.2, hr * 0.4, col))
        elif k == "headband":
            out.append(path("M%sQ%s %s" % (P(hx - hr * 0.95, hy - hr * 0.1), P(hx, hy - hr * 0.85),
                                           P(hx + hr * 0.95, hy - hr * 0.1)), fill="none", stroke=col, stroke_width=2.6))
        elif k == "earmuffs":
            out.append(path("M%sL%s" % (P(hx - hr * 0.9, hy), P(hx + hr * 0.9, hy)), stroke="#8a8fa0", stroke_width=1.8))
            for s in (-1, 1):
                out.append(circle_union([(hx + s * hr * 0.95, hy, hr * 0.38)], col, 1.0))
        elif k == "flowercrown":
            for i in range(6):
                a = math.radians(i * 60 + 30)
                out.append(flower(hx + hr * 0.62 * math.cos(a), hy + hr * 0.62 * math.sin(a), hr * 0.3,
                                  [col, "#ffffff", "#ffd23f"][i % 3]))
        elif k == "goggles":
            out.append(circle(hx, hy, hr * 0.86, fill="none", stroke="#3b3f4a", stroke_width=1.8))
            out.append(ellipse(hx, hy - hr * 0.78, hr * 0.55, hr * 0.28, fill=col, stroke="#3b3f4a", stroke_width=1.0))
    return "".join(out)
