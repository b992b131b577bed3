"""Scenery props for the city decoration layers (three-quarter view from above, pixel units)."""

import math
from svg import circle, ellipse, path, rect, g, fmt, P, smooth_d, poly_d, outline_of, mix, lighten, darken, polygon, star_pts
from shapes import circle_union, filled, oval, disc, sparkle, heart_d

W = 2.0


def shadow(cx, cy, rx, ry, op=0.16):
    return ellipse(cx, cy, rx, ry, fill="#1f3a1a", opacity=op)


def tree(cx, cy, r, col="#5cbf4f", fruit=None):
    """Round park tree; (cx, cy) is the trunk foot."""
    out = [shadow(cx + r * 0.2, cy + 2, r * 0.95, r * 0.35)]
    out.append(filled(poly_d([(cx - r * 0.16, cy), (cx - r * 0.1, cy - r * 0.9), (cx + r * 0.1, cy - r * 0.9),
                              (cx + r * 0.16, cy)]), "#a0673d", W))
    ccy = cy - r * 1.25
    circ = [(cx - r * 0.5, ccy + r * 0.15, r * 0.58), (cx + r * 0.5, ccy + r * 0.15, r * 0.58),
            (cx, ccy - r * 0.3, r * 0.66), (cx, ccy + r * 0.25, r * 0.6)]
    out.append(circle_union(circ, col, W))
    out.append(circle(cx - r * 0.3, ccy - r * 0.35, r * 0.25, fill="#ffffff", opacity=0.22))
    out.append(ellipse(cx + r * 0.3, ccy + r * 0.45, r * 0.45, r * 0.2, fill=darken(col, 0.2), opacity=0.35))
    if fruit:
        for dx, dy in ((-0.45, 0.05), (0.4, -0.1), (0.05, 0.35), (-0.1, -0.55), (0.55, 0.35)):
            out.append(circle(cx + dx * r, ccy + dy * r, r * 0.1, fill=fruit, stroke=darken(fruit, 0.3), stroke_width=1))
    return "".join(out)


def pine(cx, cy, h, col="#3f9f62", snow=False):
    out = [shadow(cx + h * 0.1, cy + 2, h * 0.32, h * 0.1)]
    out.append(rect(cx - h * 0.05, cy - h * 0.14, h * 0.1, h * 0.16, fill="#8a5a36", stroke=outline_of("#8a5a36"),
                    stroke_width=W))
    tiers = [(cy - h * 0.12, h * 0.36, h * 0.38), (cy - h * 0.38, h * 0.29, h * 0.34), (cy - h * 0.6, h * 0.21, h * 0.32)]
    for base, hw, th in tiers:
        d = "M%sQ%s %sQ%s %sQ%s %sZ" % (P(cx - hw, base), P(cx - hw * 0.2, base - th * 0.55), P(cx, base - th),
                                          P(cx + hw * 0.2, base - th * 0.55), P(cx + hw, base),
                                          P(cx, base + hw * 0.18), P(cx - hw, base))
        out.append(filled(d, col, W))
        if snow:
            sd = "M%sQ%s %sQ%s %sQ%s %sQ%s %sZ" % (
                P(cx - hw * 0.55, base - th * 0.45), P(cx - hw * 0.2, base - th * 0.75), P(cx, base - th),
                P(cx + hw * 0.2, base - th * 0.75), P(cx + hw * 0.55, base - th * 0.45),
                P(cx + hw * 0.2, base - th * 0.38), P(cx, base - th * 0.5), P(cx - hw * 0.2, base - th * 0.38),
                P(cx - hw * 0.55, base - th * 0.45))
            out.append(path(sd, fill="#ffffff", stroke="#c9dced", stroke_width=1.2))
    return "".join(out)


def palm(cx, cy, h, lean=1):
    out = [shadow(cx + h * 0.25 * lean, cy + 2, h * 0.35, h * 0.1)]
    tx, ty = cx + h * 0.22 * lean, cy - h
    d = "M%sQ%s %s" % (P(cx, cy), P(cx - h * 0.05 * lean, cy - h * 0.6), P(tx, ty))
    out.append(path(d, fill="none", stroke=outline_of("#c58d55"), stroke_width=h * 0.11 + 4, stroke_linecap="round"))
    out.append(path(d, fill="none", stroke="#c58d55", stroke_width=h * 0.11, stroke_linecap="round"))
    for k in range(4):
        t = 0.2 + k * 0.2
        x = cx + (tx - cx) * t * t - h * 0.03 * lean
        y = cy + (ty - cy) * t
        out.append(path("M%sL%s" % (P(x - h * 0.05, y), P(x + h * 0.05, y + 2)), stroke="#9a6a3c", stroke_width=1.6))
    for ang in (-160, -120, -60, -20, 30, 150):
        a = math.radians(ang)
        ex, ey = tx + math.cos(a) * h * 0.55, ty + math.sin(a) * h * 0.35 + h * 0.08
        mx, my = tx + math.cos(a) * h * 0.3, ty + math.sin(a) * h * 0.25 - h * 0.12
        leaf = "M%sQ%s %sQ%s %sZ" % (P(tx, ty), P(mx, my - h * 0.06), P(ex, ey), P(mx, my + h * 0.06), P(tx, ty))
        out.append(filled(leaf, "#4fb85a", W))
    for dx in (-4, 4, 0):
        out.append(circle(tx + dx, ty + 4 + abs(dx) * 0.3, 4.2, fill="#8a5a36", stroke=outline_of("#8a5a36"), stroke_width=1.2))
    return "".join(out)


def bush(cx, cy, r, col="#4fae4a", flowers=None):
    out = [shadow(cx, cy + r * 0.4, r * 1.2, r * 0.35)]
    out.append(circle_union([(cx - r * 0.6, cy, r * 0.62), (cx + r * 0.6, cy, r * 0.62), (cx, cy - r * 0.35, r * 0.72)],
                            col, W))
    out.append(circle(cx - r * 0.25, cy - r * 0.55, r * 0.2, fill="#ffffff", opacity=0.25))
    if flowers:
        for dx, dy in ((-0.7, -0.1), (0.1, -0.6), (0.6, -0.05), (-0.2, 0.15)):
            out.append(circle(cx + dx * r, cy + dy * r, r * 0.16, fill=flowers, stroke=darken(flowers, 0.3), stroke_width=1))
            out.append(circle(cx + dx * r, cy + dy * r, r * 0.06, fill="#fff3a0"))
    return "".join(out)


def flower_patch(cx, cy, cols, n=5, spread=14):
    out = []
    for i in range(n):
        a = i * 2.399
        rr = spread * math.sqrt((i + 0.5) / n)
        x, y = cx + math.cos(a) * rr, cy + math.sin(a) * rr * 0.6
        out.append(path("M%sL%s" % (P(x, y + 5), P(x, y)), stroke="#3f8f3a", stroke_width=1.6))
        col = cols[i % len(cols)]
        for k in range(5):
            b = math.radians(k * 72)
            out.append(circle(x + math.cos(b) * 2.6, y + math.sin(b) * 2.6, 2.2, fill=col))
        out.append(circle(x, y, 1.7, fill="#ffe066"))
    return "".join(out)


def rock(cx, cy, r, col="#a9aeb6", snow=False):
    out = [shadow(cx, cy + r * 0.35, r * 1.1, r * 0.3)]
    pts = [(cx - r, cy + r * 0.3), (cx - r * 0.8, cy - r * 0.4), (cx - r * 0.1, cy - r * 0.75), (cx + r * 0.7, cy - r * 0.45),
           (cx + r, cy + r * 0.3), (cx, cy + r * 0.5)]
    out.append(filled(smooth_d(pts, tension=0.8), col, W))
    out.append(ellipse(cx - r * 0.3, cy - r * 0.35, r * 0.3, r * 0.14, fill="#ffffff", opacity=0.35))
    if snow:
        out.append(path(smooth_d([(cx - r * 0.75, cy - r * 0.35), (cx - r * 0.1, cy - r * 0.78), (cx + r * 0.65, cy - r * 0.45),
                                  (cx + r * 0.2, cy - r * 0.2), (cx - r * 0.3, cy - r * 0.25)], tension=0.8),
                        fill="#ffffff", stroke="#c9dced", stroke_width=1.2))
    return "".join(out)


def lamp(cx, cy, h=60, col="#3f4a5a"):
    out = [shadow(cx + 6, cy + 1, 10, 3)]
    out.append(rect(cx - 2.5, cy - h, 5, h, fill=col, stroke=outline_of(col), stroke_width=1.4))
    out.append(rect(cx - 6, cy - 4, 12, 5, rx=2, fill=col))
    out.append(circle(cx, cy - h - 5, 9, fill="#ffe98a", stroke=col, stroke_width=2.4))
    out.append(circle(cx, cy - h - 5, 15, fill="#fff3b0", opacity=0.25))
    out.append(path("M%sL%sL%sZ" % (P(cx - 9, cy - h - 12), P(cx + 9, cy - h - 12), P(cx, cy - h - 18)), fill=col))
    return "".join(out)


def bench(cx, cy, w=46, col="#c9834a"):
    out = [shadow(cx, cy + 4, w * 0.6, 5)]
    for dx in (-w * 0.38, w * 0.38):
        out.append(rect(cx + dx - 2, cy - 6, 4, 10, fill="#4a4f5a"))
    out.append(rect(cx - w / 2, cy - 10, w, 6, rx=2, fill=col, stroke=outline_of(col), stroke_width=1.4))
    out.append(rect(cx - w / 2, cy - 22, w, 5, rx=2, fill=col, stroke=outline_of(col), stroke_width=1.4))
    out.append(rect(cx - w / 2, cy - 15, w, 4, rx=2, fill=darken(col, 0.1), stroke=outline_of(col), stroke_width=1.2))
    return "".join(out)


def fence(x0, y0, x1, col="#f7efe0", post_gap=18):
    out = []
    n = max(1, int(abs(x1 - x0) // post_gap))
    out.append(rect(min(x0, x1), y0 - 14, abs(x1 - x0), 4, fill=col, stroke=outline_of(col), stroke_width=1.2))
    out.append(rect(min(x0, x1), y0 - 7, abs(x1 - x0), 4, fill=col, stroke=outline_of(col), stroke_width=1.2))
    for i in range(n + 1):
        x = min(x0, x1) + i * abs(x1 - x0) / n
        out.append(path(poly_d([(x - 3.5, y0), (x - 3.5, y0 - 18), (x, y0 - 22), (x + 3.5, y0 - 18), (x + 3.5, y0)]),
                        fill=col, stroke=outline_of(col), stroke_width=1.3))
    return "".join(out)


def hedge_row(x0, x1, y, col="#56b04e", flowers=None, r=16):
    circ = []
    x = x0
    i = 0
    while x <= x1 + r:
        circ.append((x, y - (4 if i % 2 else 0), r))
        x += r * 1.2
        i += 1
    out = [circle_union(circ, col, W)]
    for i, (cx, cy, rr) in enumerate(circ):
        out.append(circle(cx - rr * 0.35, cy - rr * 0.4, rr * 0.2, fill="#ffffff", opacity=0.2))
        if flowers and i % 2 == 0:
            out.append(circle(cx + rr * 0.3, cy - rr * 0.2, 3, fill=flowers[i // 2 % len(flowers)]))
    return "".join(out)


def pond(cx, cy, rx, ry, ducks=2):
    out = [ellipse(cx, cy + 3, rx + 8, ry + 6, fill="#b9c8a0", stroke=outline_of("#b9c8a0"), stroke_width=W),
           ellipse(cx, cy, rx, ry, fill="#6cc7ef", stroke=outline_of("#6cc7ef"), stroke_width=W),
           ellipse(cx - rx * 0.2, cy - ry * 0.3, rx * 0.55, ry * 0.22, fill="#ffffff", opacity=0.3)]
    for dx, dy in ((-0.55, 0.2), (0.5, -0.15)):
        x, y = cx + dx * rx, cy + dy * ry
        out.append(ellipse(x, y, 10, 7, fill="#6cbf5a", stroke=outline_of("#6cbf5a"), stroke_width=1.2))
        out.append(path("M%sL%sL%sZ" % (P(x, y), P(x + 10, y - 2), P(x + 9, y + 3)), fill="#6cc7ef"))
    for k in range(ducks):
        x, y = cx + (k - 0.5) * rx * 0.6, cy + ry * 0.25 - k * ry * 0.35
        out.append(ellipse(x, y + 3, 12, 3, fill="#4aa8d8", opacity=0.6))
        out.append(ellipse(x, y, 9, 6, fill="#ffffff", stroke="#b8a48a", stroke_width=1.3))
        out.append(circle(x + 7, y - 6, 5, fill="#ffffff", stroke="#b8a48a", stroke_width=1.3))
        out.append(path("M%sL%sL%sZ" % (P(x + 11, y - 7), P(x + 16, y - 5), P(x + 11, y - 4)), fill="#f7a234"))
        out.append(circle(x + 8, y - 7, 1.2, fill="#2b2120"))
    return "".join(out)


def fountain(cx, cy, r):
    out = [shadow(cx, cy + r * 0.5, r * 1.15, r * 0.35)]
    out.append(ellipse(cx, cy, r, r * 0.55, fill="#d9d3c7", stroke=outline_of("#d9d3c7"), stroke_width=W))
    out.append(ellipse(cx, cy - 3, r * 0.82, r * 0.42, fill="#74cdf2", stroke=outline_of("#74cdf2"), stroke_width=1.4))
    out.append(rect(cx - 5, cy - r * 0.7, 10, r * 0.7, fill="#d9d3c7", stroke=outline_of("#d9d3c7"), stroke_width=1.4))
    out.append(ellipse(cx, cy - r * 0.7, r * 0.38, r * 0.16, fill="#d9d3c7", stroke=outline_of("#d9d3c7"), stroke_width=1.4))
    for s in (-1, 1):
        d = "M%sQ%s %s" % (P(cx, cy - r * 0.8), P(cx + s * r * 0.45, cy - r * 1.35), P(cx + s * r * 0.6, cy - r * 0.25))
        out.append(path(d, fill="none", stroke="#bfeaff", stroke_width=4, stroke_linecap="round"))
        out.append(path(d, fill="none", stroke="#ffffff", stroke_width=1.5, stroke_linecap="round"))
    out.append(path("M%sL%s" % (P(cx, cy - r * 0.8), P(cx, cy - r * 1.3)), stroke="#bfeaff", stroke_width=4,
                    stroke_linecap="round"))
    for dx in (-0.4, 0.1, 0.5):
        out.append(circle(cx + dx * r, cy - 4, 2, fill="#ffffff", opacity=0.8))
    return "".join(out)


def balloon_stand(cx, cy):
    out = [shadow(cx, cy + 2, 16, 4)]
    cols = ["#f55f6e", "#ffd23f", "#4fb6f0", "#7ad36a", "#c286f0"]
    for i, (dx, dy) in enumerate(((-14, -58), (0, -66), (14, -58), (-7, -48), (8, -47))):
        out.append(path("M%sQ%s %s" % (P(cx, cy - 8), P(cx + dx * 0.3, cy - 25), P(cx + dx, cy + dy + 9)), fill="none",
                        stroke="#8a8a8a", stroke_width=1))
        out.append(ellipse(cx + dx, cy + dy, 8, 10, fill=cols[i], stroke=outline_of(cols[i]), stroke_width=1.4))
        out.append(ellipse(cx + dx - 2.5, cy + dy - 3.5, 2, 3, fill="#ffffff", opacity=0.6))
    out.append(rect(cx - 12, cy - 10, 24, 12, rx=3, fill="#f39233", stroke=outline_of("#f39233"), stroke_width=1.4))
    return "".join(out)


def picnic(cx, cy):
    out = [path(poly_d([(cx - 30, cy - 12), (cx + 26, cy - 18), (cx + 32, cy + 14), (cx - 24, cy + 18)]), fill="#f26d6d",
                stroke=outline_of("#f26d6d"), stroke_width=W)]
    for t in (0.25, 0.5, 0.75):
        out.append(path("M%sL%s" % (P(cx - 30 + 56 * t, cy - 12 - 6 * t), P(cx - 24 + 56 * t, cy + 18 - 4 * t)),
                        stroke="#ffffff", stroke_width=3, opacity=0.8))
        out.append(path("M%sL%s" % (P(cx - 30 + 6 * t, cy - 12 + 30 * t), P(cx + 26 + 6 * t, cy - 18 + 32 * t)),
                        stroke="#ffffff", stroke_width=3, opacity=0.8))
    out.append(rect(cx - 6, cy - 12, 20, 14, rx=3, fill="#d9a05a", stroke=outline_of("#d9a05a"), stroke_width=1.4))
    out.append(path("M%sQ%s %s" % (P(cx - 3, cy - 12), P(cx + 4, cy - 24), P(cx + 11, cy - 12)), fill="none",
                    stroke="#a8743e", stroke_width=2))
    out.append(circle(cx - 16, cy + 4, 5, fill="#e94b3c", stroke=outline_of("#e94b3c"), stroke_width=1.2))
    return "".join(out)


def umbrella(cx, cy, r, c1, c2):
    out = [ellipse(cx + 8, cy, r * 0.9, r * 0.3, fill="#7a5a30", opacity=0.18)]
    out.append(path("M%sL%s" % (P(cx, cy), P(cx, cy - r * 1.1)), stroke="#8a8a8a", stroke_width=3))
    top = cy - r * 1.1
    for i in range(6):
        a0 = math.pi + i * math.pi / 6
        a1 = a0 + math.pi / 6
        d = "M%sL%sQ%s %sZ" % (P(cx, top - r * 0.45), P(cx + math.cos(a0) * r, top + 2),
                               P(cx + math.cos((a0 + a1) / 2) * r * 0.9, top - 4), P(cx + math.cos(a1) * r, top + 2))
        col = c1 if i % 2 == 0 else c2
        out.append(path(d, fill=col, stroke=outline_of(col), stroke_width=1.4, stroke_linejoin="round"))
    out.append(circle(cx, top - r * 0.45, 3, fill="#ffffff", stroke="#8a8a8a", stroke_width=1))
    return "".join(out)


def towel(cx, cy, col, rot=-8):
    body = [rect(-20, -11, 40, 22, rx=3, fill=col, stroke=outline_of(col), stroke_width=1.5)]
    for x in (-10, 0, 10):
        body.append(rect(x - 2, -11, 4, 22, fill="#ffffff", opacity=0.6))
    return g(body, transform="translate(%s %s) rotate(%s)" % (fmt(cx), fmt(cy), fmt(rot)))


def beach_ball(cx, cy, r):
    out = [shadow(cx + 3, cy + r * 0.8, r, r * 0.3, 0.12)]
    out.append(circle(cx, cy, r, fill="#ffffff", stroke="#8a8a9a", stroke_width=1.5))
    for col, a in (("#f55f6e", 0), ("#4fb6f0", 120), ("#ffd23f", 240)):
        a0, a1 = math.radians(a), math.radians(a + 60)
        d = "M%sL%sA%s %s 0 0 1 %sZ" % (P(cx, cy), P(cx + r * math.cos(a0), cy + r * math.sin(a0)), fmt(r), fmt(r),
                                        P(cx + r * math.cos(a1), cy + r * math.sin(a1)))
        out.append(path(d, fill=col))
    out.append(circle(cx, cy, r, fill="none", stroke="#8a8a9a", stroke_width=1.5))
    out.append(circle(cx - r * 0.35, cy - r * 0.4, r * 0.2, fill="#ffffff", opacity=0.7))
    return "".join(out)


def starfish(cx, cy, r, col="#f6845a", rot=0):
    return polygon(star_pts(cx, cy, r, r * 0.45, 5, rot), fill=col, stroke=outline_of(col), stroke_width=1.4,
                   stroke_linejoin="round") + circle(cx, cy, r * 0.15, fill=lighten(col, 0.4))


def shell(cx, cy, r, col="#f9c6d0"):
    d = "M%sQ%s %sQ%s %sZ" % (P(cx - r, cy + r * 0.4), P(cx, cy - r * 1.4), P(cx + r, cy + r * 0.4),
                              P(cx, cy + r * 0.8), P(cx - r, cy + r * 0.4))
    out = [path(d, fill=col, stroke=outline_of(col), stroke_width=1.3)]
    for dx in (-0.5, 0, 0.5):
        out.append(path("M%sL%s" % (P(cx, cy + r * 0.55), P(cx + dx * r, cy - r * 0.5)), stroke=outline_of(col),
                        stroke_width=0.9, opacity=0.6))
    return "".join(out)


def crab(cx, cy, s=1.0):
    col = "#f0614f"
    out = [shadow(cx, cy + 8 * s, 14 * s, 3 * s, 0.12)]
    for sd in (-1, 1):
        for k in range(3):
            out.append(path("M%sL%s" % (P(cx + sd * 8 * s, cy + (k - 1) * 3 * s), P(cx + sd * 15 * s, cy + (k - 0.5) * 5 * s)),
                            stroke=darken(col, 0.2), stroke_width=2 * s, stroke_linecap="round"))
        out.append(circle(cx + sd * 14 * s, cy - 9 * s, 5 * s, fill=col, stroke=outline_of(col), stroke_width=1.3))
    out.append(ellipse(cx, cy, 11 * s, 8 * s, fill=col, stroke=outline_of(col), stroke_width=1.5))
    for sd in (-1, 1):
        out.append(circle(cx + sd * 4 * s, cy - 9 * s, 3 * s, fill="#ffffff", stroke=outline_of(col), stroke_width=1))
        out.append(circle(cx + sd * 4 * s, cy - 9 * s, 1.4 * s, fill="#2b2120"))
    out.append(path("M%sQ%s %s" % (P(cx - 3 * s, cy + 1 * s), P(cx, cy + 4 * s), P(cx + 3 * s, cy + 1 * s)), fill="none",
                    stroke="#2b2120", stroke_width=1.2 * s, stroke_linecap="round"))
    return "".join(out)


def sandcastle(cx, cy, s=1.0):
    col = "#e9c37a"
    out = [shadow(cx, cy + 2, 34 * s, 7 * s, 0.14)]
    out.append(filled(poly_d([(cx - 30 * s, cy), (cx - 30 * s, cy - 22 * s), (cx + 30 * s, cy - 22 * s), (cx + 30 * s, cy)]), col))
    for dx in (-22, 22):
        x = cx + dx * s
        out.append(filled(poly_d([(x - 9 * s, cy), (x - 9 * s, cy - 38 * s), (x + 9 * s, cy - 38 * s), (x + 9 * s, cy)]), col))
        for k in (-6, 0, 6):
            out.append(rect(x + (k - 2.5) * s, cy - 43 * s, 5 * s, 6 * s, fill=col, stroke=outline_of(col), stroke_width=1.2))
    out.append(filled(poly_d([(cx - 10 * s, cy - 22 * s), (cx - 10 * s, cy - 44 * s), (cx + 10 * s, cy - 44 * s),
                              (cx + 10 * s, cy - 22 * s)]), col))
    out.append(path("M%sL%s" % (P(cx, cy - 44 * s), P(cx, cy - 62 * s)), stroke="#8a6a4a", stroke_width=1.6))
    out.append(path("M%sL%sL%sZ" % (P(cx, cy - 62 * s), P(cx + 12 * s, cy - 58 * s), P(cx, cy - 54 * s)), fill="#f55f6e"))
    out.append(path("M%sQ%s %sZ" % (P(cx - 6 * s, cy), P(cx, cy - 16 * s), P(cx + 6 * s, cy)), fill=darken(col, 0.35)))
    return "".join(out)


def boat(cx, cy, s=1.0, sail="#ffffff", hull="#f55f6e"):
    out = [ellipse(cx, cy + 6 * s, 30 * s, 5 * s, fill="#ffffff", opacity=0.35)]
    out.append(filled("M%sL%sQ%s %sQ%s %sZ" % (P(cx - 30 * s, cy - 6 * s), P(cx + 32 * s, cy - 6 * s), P(cx + 24 * s, cy + 8 * s),
                                              P(cx, cy + 8 * s), P(cx - 26 * s, cy + 8 * s), P(cx - 30 * s, cy - 6 * s)), hull))
    out.append(path("M%sL%s" % (P(cx, cy - 6 * s), P(cx, cy - 56 * s)), stroke="#8a6a4a", stroke_width=2.4 * s))
    out.append(filled(poly_d([(cx + 3 * s, cy - 54 * s), (cx + 28 * s, cy - 12 * s), (cx + 3 * s, cy - 12 * s)]), sail, 1.6))
    out.append(filled(poly_d([(cx - 3 * s, cy - 46 * s), (cx - 22 * s, cy - 12 * s), (cx - 3 * s, cy - 12 * s)]), "#ffd23f", 1.6))
    return "".join(out)


def lighthouse(cx, cy, s=1.0):
    out = [shadow(cx, cy + 4 * s, 34 * s, 8 * s)]
    out.append(rock(cx - 22 * s, cy + 2 * s, 16 * s) + rock(cx + 20 * s, cy + 4 * s, 14 * s))
    out.append(filled(poly_d([(cx - 16 * s, cy), (cx - 11 * s, cy - 78 * s), (cx + 11 * s, cy - 78 * s), (cx + 16 * s, cy)]),
                      "#ffffff"))
    for k in range(3):
        y0 = cy - (8 + k * 24) * s
        hw0, hw1 = 16 - (k * 24 + 8) * 5 / 78.0, 16 - (k * 24 + 20) * 5 / 78.0
        out.append(path(poly_d([(cx - hw0 * s, y0), (cx - hw1 * s, y0 - 12 * s), (cx + hw1 * s, y0 - 12 * s),
                                (cx + hw0 * s, y0)]), fill="#f25a5a"))
    out.append(rect(cx - 15 * s, cy - 84 * s, 30 * s, 6 * s, rx=2, fill="#3f4a5a"))
    out.append(rect(cx - 9 * s, cy - 100 * s, 18 * s, 16 * s, fill="#fff0a0", stroke="#3f4a5a", stroke_width=2))
    out.append(path("M%sL%sL%sZ" % (P(cx - 13 * s, cy - 100 * s), P(cx + 13 * s, cy - 100 * s), P(cx, cy - 114 * s)),
                    fill="#f25a5a", stroke=outline_of("#f25a5a"), stroke_width=1.6))
    out.append(path("M%sL%sL%sZ" % (P(cx + 9 * s, cy - 94 * s), P(cx + 48 * s, cy - 104 * s), P(cx + 48 * s, cy - 84 * s)),
                    fill="#fff6b0", opacity=0.45))
    out.append(path("M%sL%sL%sZ" % (P(cx - 9 * s, cy - 94 * s), P(cx - 48 * s, cy - 104 * s), P(cx - 48 * s, cy - 84 * s)),
                    fill="#fff6b0", opacity=0.45))
    out.append(path("M%sQ%s %sZ" % (P(cx - 5 * s, cy), P(cx, cy - 14 * s), P(cx + 5 * s, cy)), fill="#3f4a5a"))
    return "".join(out)


def beach_hut(cx, cy, col, s=1.0):
    out = [shadow(cx + 4, cy + 2, 24 * s, 6 * s)]
    out.append(filled(poly_d([(cx - 18 * s, cy), (cx - 18 * s, cy - 30 * s), (cx + 18 * s, cy - 30 * s), (cx + 18 * s, cy)]),
                      "#ffffff"))
    for x in (-12, 0, 12):
        out.append(rect(cx + (x - 3) * s, cy - 30 * s, 6 * s, 30 * s, fill=col))
    out.append(rect(cx - 18 * s, cy - 30 * s, 36 * s, 30 * s, fill="none", stroke=outline_of(col), stroke_width=W))
    out.append(filled(poly_d([(cx - 23 * s, cy - 28 * s), (cx, cy - 46 * s), (cx + 23 * s, cy - 28 * s)]), darken(col, 0.1)))
    out.append(rect(cx - 6 * s, cy - 18 * s, 12 * s, 18 * s, rx=5 * s, fill="#5a4a6a"))
    return "".join(out)


def mountain(cx, cy, w, h, col="#8fa7c8"):
    d = "M%sL%sQ%s %sL%sZ" % (P(cx - w / 2, cy), P(cx - w * 0.06, cy - h), P(cx, cy - h * 1.04), P(cx + w * 0.06, cy - h),
                               P(cx + w / 2, cy))
    d = poly_d([(cx - w / 2, cy), (cx - w * 0.05, cy - h * 0.98), (cx + w * 0.05, cy - h * 0.98), (cx + w / 2, cy)])
    out = [path(d, fill=col, stroke=outline_of(col), stroke_width=W, stroke_linejoin="round")]
    out.append(path(poly_d([(cx + w * 0.05, cy - h * 0.98), (cx + w / 2, cy), (cx + w * 0.1, cy)]), fill=darken(col, 0.12)))
    sd = poly_d([(cx - w * 0.05, cy - h * 0.98), (cx + w * 0.05, cy - h * 0.98), (cx + w * 0.2, cy - h * 0.6),
                 (cx + w * 0.08, cy - h * 0.66), (cx, cy - h * 0.56), (cx - w * 0.1, cy - h * 0.68), (cx - w * 0.2, cy - h * 0.6)])
    out.append(path(sd, fill="#ffffff", stroke="#c9dced", stroke_width=1.4, stroke_linejoin="round"))
    return "".join(out)


def snowman(cx, cy, s=1.0):
    out = [shadow(cx + 3, cy + 2, 18 * s, 5 * s, 0.14)]
    out.append(circle(cx, cy - 14 * s, 16 * s, fill="#ffffff", stroke="#a9c0d8", stroke_width=W))
    out.append(circle(cx, cy - 38 * s, 11 * s, fill="#ffffff", stroke="#a9c0d8", stroke_width=W))
    out.append(path("M%sQ%s %s" % (P(cx - 11 * s, cy - 30 * s), P(cx, cy - 25 * s), P(cx + 11 * s, cy - 30 * s)), fill="none",
                    stroke="#f55f6e", stroke_width=4 * s, stroke_linecap="round"))
    out.append(rect(cx + 4 * s, cy - 30 * s, 4 * s, 11 * s, rx=1.5, fill="#f55f6e"))
    for sd in (-1, 1):
        out.append(circle(cx + sd * 4 * s, cy - 41 * s, 1.6 * s, fill="#2b2120"))
        out.append(path("M%sL%s" % (P(cx + sd * 14 * s, cy - 18 * s), P(cx + sd * 28 * s, cy - 30 * s)), stroke="#8a5a36",
                        stroke_width=2 * s, stroke_linecap="round"))
    out.append(path("M%sL%sL%sZ" % (P(cx, cy - 39 * s), P(cx + 9 * s, cy - 37 * s), P(cx, cy - 36 * s)), fill="#f39233"))
    out.append(ellipse(cx, cy - 48 * s, 10 * s, 3 * s, fill="#3f4a5a"))
    out.append(rect(cx - 6 * s, cy - 60 * s, 12 * s, 12 * s, rx=2, fill="#3f4a5a"))
    for k in (-7, 7):
        out.append(circle(cx, cy - (14 + k * 0.6) * s, 1.8 * s, fill="#2b2120"))
    return "".join(out)


def igloo(cx, cy, r):
    out = [shadow(cx + 4, cy + 3, r * 1.15, r * 0.3)]
    out.append(path("M%sA%s %s 0 0 1 %sZ" % (P(cx - r, cy), fmt(r), fmt(r * 0.85), P(cx + r, cy)), fill="#f4f9ff",
                    stroke="#a9c0d8", stroke_width=W))
    for k in (1, 2):
        y = cy - r * 0.85 * k / 3
        hw = r * math.sqrt(1 - (k / 3.0) ** 2)
        out.append(path("M%sL%s" % (P(cx - hw, y), P(cx + hw, y)), stroke="#c9dced", stroke_width=1.4))
    out.append(path("M%sA%s %s 0 0 1 %sZ" % (P(cx - r * 0.32, cy), fmt(r * 0.32), fmt(r * 0.36), P(cx + r * 0.32, cy)),
                    fill="#4a6a8a", stroke="#a9c0d8", stroke_width=1.6))
    return "".join(out)


def penguin(cx, cy, s=1.0):
    out = [shadow(cx, cy + 1, 10 * s, 3 * s, 0.14)]
    out.append(ellipse(cx, cy - 14 * s, 10 * s, 14 * s, fill="#3a4150", stroke="#262a33", stroke_width=1.6))
    out.append(ellipse(cx, cy - 11 * s, 6.5 * s, 10 * s, fill="#ffffff"))
    for sd in (-1, 1):
        out.append(circle(cx + sd * 3 * s, cy - 21 * s, 1.6 * s, fill="#2b2120"))
        out.append(ellipse(cx + sd * 4 * s, cy - 1 * s, 3.5 * s, 1.8 * s, fill="#f39233"))
    out.append(path("M%sL%sL%sZ" % (P(cx - 2.5 * s, cy - 18 * s), P(cx + 2.5 * s, cy - 18 * s), P(cx, cy - 14.5 * s)),
                    fill="#f39233"))
    return "".join(out)


def cabin(cx, cy, s=1.0):
    wood = "#b9794a"
    out = [shadow(cx + 6, cy + 3, 40 * s, 9 * s)]
    out.append(filled(poly_d([(cx - 30 * s, cy), (cx - 30 * s, cy - 30 * s), (cx + 30 * s, cy - 30 * s), (cx + 30 * s, cy)]), wood))
    for k in range(1, 4):
        out.append(path("M%sL%s" % (P(cx - 30 * s, cy - k * 7.5 * s), P(cx + 30 * s, cy - k * 7.5 * s)), stroke=darken(wood, 0.25),
                        stroke_width=1.2))
    out.append(rect(cx - 7 * s, cy - 20 * s, 14 * s, 20 * s, rx=3, fill="#6a4028"))
    for dx in (-19, 19):
        out.append(rect(cx + (dx - 6) * s, cy - 24 * s, 12 * s, 10 * s, fill="#ffe98a", stroke="#6a4028", stroke_width=2))
    out.append(filled(poly_d([(cx - 38 * s, cy - 26 * s), (cx, cy - 54 * s), (cx + 38 * s, cy - 26 * s)]), "#8a4a3a"))
    out.append(path(poly_d([(cx - 38 * s, cy - 26 * s), (cx, cy - 54 * s), (cx + 38 * s, cy - 26 * s), (cx + 30 * s, cy - 24 * s),
                            (cx, cy - 44 * s), (cx - 30 * s, cy - 24 * s)]), fill="#ffffff", stroke="#c9dced", stroke_width=1.4))
    out.append(rect(cx + 14 * s, cy - 56 * s, 9 * s, 16 * s, fill="#9a9aa6", stroke=outline_of("#9a9aa6"), stroke_width=1.4))
    for k in range(3):
        out.append(circle(cx + (20 + k * 5) * s, cy - (62 + k * 9) * s, (4 + k * 1.5) * s, fill="#ffffff", opacity=0.7))
    return "".join(out)


def sled(cx, cy, col="#e94b3c"):
    out = [shadow(cx, cy + 5, 22, 4, 0.12)]
    out.append(path("M%sL%sQ%s %s" % (P(cx - 22, cy + 4), P(cx + 16, cy + 4), P(cx + 26, cy + 4), P(cx + 24, cy - 4)),
                    fill="none", stroke="#6a6f80", stroke_width=2.5, stroke_linecap="round"))
    out.append(rect(cx - 20, cy - 8, 38, 8, rx=3, fill=col, stroke=outline_of(col), stroke_width=1.5))
    return "".join(out)


def snowflake(cx, cy, r, col="#ffffff", op=0.9):
    out = []
    for k in range(3):
        a = math.radians(k * 60)
        out.append(path("M%sL%s" % (P(cx - r * math.cos(a), cy - r * math.sin(a)), P(cx + r * math.cos(a), cy + r * math.sin(a))),
                        stroke=col, stroke_width=max(1.0, r * 0.22), stroke_linecap="round", opacity=op))
    return "".join(out)


def skating_rink(cx, cy, rx, ry):
    out = [ellipse(cx, cy + 3, rx + 7, ry + 5, fill="#ffffff", stroke="#b9cfe3", stroke_width=W),
           ellipse(cx, cy, rx, ry, fill="#bfe6f7", stroke="#8fbfdc", stroke_width=1.6),
           ellipse(cx - rx * 0.25, cy - ry * 0.3, rx * 0.5, ry * 0.2, fill="#ffffff", opacity=0.45)]
    for k in range(3):
        out.append(path("M%sQ%s %s" % (P(cx - rx * 0.6 + k * 18, cy + ry * 0.2), P(cx - rx * 0.3 + k * 18, cy - ry * 0.3),
                                       P(cx + k * 18, cy + ry * 0.1)), fill="none", stroke="#ffffff", stroke_width=1.4,
                        opacity=0.8))
    return "".join(out)


def wave_line(x0, x1, y, amp=4, step=20, col="#ffffff", w=2.5, op=0.8):
    d = "M" + P(x0, y)
    x = x0
    up = True
    while x < x1:
        d += "Q%s %s" % (P(x + step / 2, y - amp if up else y + amp), P(x + step, y))
        x += step
        up = not up
    return path(d, fill="none", stroke=col, stroke_width=w, stroke_linecap="round", opacity=op)
