"""Event animals: top-down run cycles (head up), offer pictures and small event icons."""

import math
from svg import Doc, circle, ellipse, path, rect, g, fmt, P, smooth_d, poly_d, outline_of, mix, lighten, darken, polygon, star_pts, line
from shapes import OUT_W, EYE, NOSE, PINK, TONGUE, BLUSH, filled, oval, disc, circle_union, fluffy_d, stroke_limb, shine, sparkle, heart_d

W = 2.0
RAINBOW = ["#ff6b8a", "#ffa94d", "#ffe066", "#7ad36a", "#4fb6f0", "#b48cf2"]

CAT = "#f7a24b"
CAT_STRIPE = "#d9782b"
CAT_LIGHT = "#fff1de"
UNI = "#fdf9ff"
UNI_HOOF = "#f7b6d6"
TURTLE = "#7ccf6a"
SHELL = "#3fa66a"
SHELL_L = "#8ad98a"
RABBIT = "#f3f1f5"
RABBIT_IN = "#f7b6c8"


def _legs(out, rx, ry, by, ph, col, amp, pr, hoof=None):
    for side, front, phase in ((-1, True, 0), (1, True, math.pi), (-1, False, math.pi), (1, False, 0)):
        d = amp * math.sin(ph + phase)
        lx = side * rx * 0.82
        ly = by + (-ry * 0.5 if front else ry * 0.55) - d
        out.append(oval(lx + side * 2, ly, pr, pr * 1.35, col, W))
        if hoof:
            out.append(ellipse(lx + side * 2, ly - pr * 0.9, pr * 0.8, pr * 0.45, fill=hoof))


def cat_frame(f):
    ph = f * math.pi / 2
    out = []
    rx, ry, by = 12.5, 19.0, 6.0
    hr = 14.0
    hy = by - ry - hr * 0.4
    out.append(ellipse(2, by + 4, rx + 7, ry + hr + 6, fill="#000000", opacity=0.13))
    # long curly tail swishing
    sw = 10 * math.sin(ph)
    d = "M%sC%s %s %s" % (P(0, by + ry * 0.85), P(9 + sw, by + ry + 8), P(-9 - sw, by + ry + 18), P(4 + sw * 0.6, by + ry + 28))
    out.append(stroke_limb(d, CAT, 5, W))
    out.append(circle(4 + sw * 0.6, by + ry + 28, 2.6, fill=CAT_LIGHT))
    _legs(out, rx, ry, by, ph, CAT_LIGHT, 5.5, 3.8)
    out.append(filled(smooth_d([(0, by - ry), (rx * 0.85, by - ry * 0.6), (rx, by + 2), (rx * 0.8, by + ry * 0.75), (0, by + ry),
                                (-rx * 0.8, by + ry * 0.75), (-rx, by + 2), (-rx * 0.85, by - ry * 0.6)]), CAT, W))
    for k in range(4):
        y = by - ry * 0.45 + k * ry * 0.35
        out.append(path("M%sQ%s %s" % (P(-rx * 0.75, y + 2), P(0, y - 3), P(rx * 0.75, y + 2)), fill="none", stroke=CAT_STRIPE,
                        stroke_width=2.6, stroke_linecap="round"))
    # super cape over the shoulders, fluttering behind
    flap = 3 * math.sin(ph * 2)
    cape = "M%sQ%s %sQ%s %sQ%s %sQ%s %sZ" % (
        P(-rx * 0.7, by - ry * 0.85), P(-rx * 1.05 - flap, by - ry * 0.45), P(-rx * 0.8 - flap, by - ry * 0.1),
        P(-rx * 0.3, by - ry * 0.25 + flap), P(0, by - ry * 0.08 + flap), P(rx * 0.3, by - ry * 0.25 + flap),
        P(rx * 0.8 + flap, by - ry * 0.1), P(rx * 1.05 + flap, by - ry * 0.45), P(rx * 0.7, by - ry * 0.85))
    out.append(filled(cape, "#ef4a4a", W))
    out.append(polygon(star_pts(0, by - ry * 0.5, 4.5, 2.1), fill="#ffd23f", stroke="#d99a2b", stroke_width=1))
    out.append(path("M%sQ%s %s" % (P(-rx * 0.75, by - ry * 0.8), P(0, by - ry * 0.6), P(rx * 0.75, by - ry * 0.8)), fill="none",
                    stroke="#c23434", stroke_width=3, stroke_linecap="round"))
    # head, ears, face
    for s in (-1, 1):
        out.append(filled(poly_d([(s * hr * 0.35, hy - hr * 0.55), (s * hr * 1.05, hy - hr * 0.95), (s * hr * 0.9, hy - hr * 0.1)]), CAT, W))
        out.append(path(poly_d([(s * hr * 0.5, hy - hr * 0.5), (s * hr * 0.9, hy - hr * 0.75), (s * hr * 0.8, hy - hr * 0.25)]),
                        fill=RABBIT_IN))
    out.append(oval(0, hy, hr, hr * 0.92, CAT, W))
    out.append(path("M%sL%sM%sL%s" % (P(-4, hy + 2), P(-2, hy + 7), P(4, hy + 2), P(2, hy + 7)), stroke=CAT_STRIPE, stroke_width=2,
                    stroke_linecap="round"))
    out.append(ellipse(0, hy - hr * 0.72, hr * 0.42, hr * 0.26, fill=CAT_LIGHT))
    out.append(ellipse(0, hy - hr * 0.86, 2.4, 1.7, fill="#f07b8e"))
    for s in (-1, 1):
        out.append(circle(s * hr * 0.45, hy - hr * 0.4, 2.7, fill="#6a9a3a"))
        out.append(circle(s * hr * 0.45, hy - hr * 0.4, 1.4, fill=EYE))
        out.append(circle(s * hr * 0.45 - 0.8, hy - hr * 0.4 - 1, 0.8, fill="#ffffff"))
        for k in (-1, 1):
            out.append(line(s * hr * 0.35, hy - hr * 0.72, s * hr * 1.25, hy - hr * 0.72 + k * 3, stroke="#7a5a4a", stroke_width=0.8))
    return "".join(out)


def unicorn_frame(f):
    ph = f * math.pi / 2
    out = []
    rx, ry, by = 13.0, 24.0, 8.0
    hr = 11.0
    hy = by - ry - hr * 0.9
    out.append(ellipse(2, by + 4, rx + 7, ry + hr + 12, fill="#000000", opacity=0.13))
    # rainbow tail
    sw = 7 * math.sin(ph)
    for i, col in enumerate(RAINBOW[::2]):
        off = (i - 1) * 3.5
        d = "M%sQ%s %s" % (P(off * 0.5, by + ry * 0.8), P(off + sw, by + ry + 12), P(off * 1.4 - sw, by + ry + 26))
        out.append(path(d, fill="none", stroke=col, stroke_width=5, stroke_linecap="round"))
    _legs(out, rx, ry, by, ph, UNI, 6.5, 3.8, hoof=UNI_HOOF)
    out.append(filled(smooth_d([(0, by - ry), (rx * 0.85, by - ry * 0.6), (rx, by + 2), (rx * 0.82, by + ry * 0.78), (0, by + ry),
                                (-rx * 0.82, by + ry * 0.78), (-rx, by + 2), (-rx * 0.85, by - ry * 0.6)]), UNI, W,
                      stroke="#c9b6dc"))
    out.append(shine(-rx * 0.35, by - ry * 0.2, rx * 0.25, ry * 0.35, 0.5))
    # little wings
    fl = 4 * math.sin(ph * 2)
    for s in (-1, 1):
        wd = "M%sQ%s %sQ%s %sZ" % (P(s * rx * 0.6, by - ry * 0.3), P(s * (rx + 12 + fl), by - ry * 0.5), P(s * (rx + 8 + fl), by + 4),
                                   P(s * rx * 0.9, by), P(s * rx * 0.6, by - ry * 0.3))
        out.append(filled(wd, "#e8f4ff", 1.6, stroke="#a9c8e2"))
    # neck and head
    out.append(filled(smooth_d([(-6, by - ry * 0.7), (6, by - ry * 0.7), (7, hy + 3), (-7, hy + 3)], tension=0.5), UNI, W, stroke="#c9b6dc"))
    out.append(oval(0, hy, hr * 0.85, hr, UNI, W, stroke="#c9b6dc"))
    out.append(ellipse(0, hy - hr * 0.75, hr * 0.6, hr * 0.45, fill="#f6e9f7"))
    for s in (-1, 1):
        out.append(ellipse(s * 3, hy - hr * 0.9, 1.3, 1.0, fill="#c79ac0"))
        out.append(filled(poly_d([(s * hr * 0.45, hy + hr * 0.3), (s * hr * 1.05, hy + hr * 0.55), (s * hr * 0.65, hy + hr * 0.85)]), UNI, 1.4,
                          stroke="#c9b6dc"))
        out.append(circle(s * hr * 0.6, hy - hr * 0.2, 2.4, fill=EYE))
        out.append(circle(s * hr * 0.6 - 0.7, hy - hr * 0.2 - 0.8, 0.8, fill="#ffffff"))
    # mane: rainbow tufts along the neck
    for i, col in enumerate(RAINBOW):
        y = hy + 5 + i * 3.4
        out.append(circle(2 * math.sin(i + ph), y, 3.6, fill=col, stroke=outline_of(col), stroke_width=0.8))
    # golden horn pointing forward
    out.append(filled(poly_d([(-3.2, hy - hr * 0.35), (0, hy - hr * 1.9), (3.2, hy - hr * 0.35)]), "#ffd23f", 1.4, stroke="#d99a2b"))
    for k in range(3):
        y = hy - hr * (0.6 + k * 0.35)
        out.append(line(-2.4 + k * 0.6, y + 1, 2.4 - k * 0.6, y - 1, stroke="#d99a2b", stroke_width=0.9))
    return "".join(out)


def turtle_frame(f):
    ph = f * math.pi / 2
    out = []
    r = 22.0
    out.append(ellipse(2, 5, r + 6, r + 8, fill="#000000", opacity=0.13))
    # flippers paddle
    for side, front, phase in ((-1, True, 0), (1, True, math.pi), (-1, False, math.pi), (1, False, 0)):
        a = 22 * math.sin(ph + phase)
        x, y = side * r * 0.78, (-r * 0.5 if front else r * 0.55)
        base = -35 if front else 35
        out.append(g(oval(0, -6 if front else 6, 5.5, 8, TURTLE, W), transform="translate(%s %s) rotate(%s)" % (
            fmt(x), fmt(y), fmt(side * (base + a)))))
    out.append(filled(poly_d([(-3, r * 0.85), (0, r * 1.2), (3, r * 0.85)]), TURTLE, W))
    # head
    hy = -r - 3 + 1.5 * math.sin(ph * 2)
    out.append(oval(0, hy, 9, 10, TURTLE, W))
    for s in (-1, 1):
        out.append(circle(s * 4.5, hy - 3, 2.4, fill=EYE))
        out.append(circle(s * 4.5 - 0.7, hy - 3.8, 0.8, fill="#ffffff"))
        out.append(ellipse(s * 6, hy + 1, 2.2, 1.4, fill=BLUSH, opacity=0.6))
    out.append(path("M%sQ%s %s" % (P(-3, hy - 6.5), P(0, hy - 8.5), P(3, hy - 6.5)), fill="none", stroke="#2f6a3a", stroke_width=1.2,
                    stroke_linecap="round"))
    # shell with hex plates
    out.append(disc(0, 2, r, SHELL, W))
    out.append(circle(0, 2, r * 0.84, fill=SHELL_L, opacity=0.55))
    hexes = [(0, 2)] + [(r * 0.55 * math.cos(math.radians(a)), 2 + r * 0.55 * math.sin(math.radians(a))) for a in range(-90, 270, 60)]
    for x, y in hexes:
        pts = [(x + 6.2 * math.cos(math.radians(a)), y + 6.2 * math.sin(math.radians(a))) for a in range(0, 360, 60)]
        out.append(polygon(pts, fill=lighten(SHELL, 0.25), stroke="#2f7a4a", stroke_width=1.2))
    # gift on the back
    out.append(rect(-6, -4, 12, 12, rx=2, fill="#ff6b8a", stroke="#c84466", stroke_width=1.2))
    out.append(rect(-1.3, -4, 2.6, 12, fill="#ffe066"))
    out.append(rect(-6, 0.7, 12, 2.6, fill="#ffe066"))
    out.append(ellipse(-3, -5, 3, 2, fill="#ffe066", stroke="#d99a2b", stroke_width=0.8))
    out.append(ellipse(3, -5, 3, 2, fill="#ffe066", stroke="#d99a2b", stroke_width=0.8))
    out.append(shine(-r * 0.4, -r * 0.3, r * 0.28, r * 0.16, 0.35, rot=-30))
    return "".join(out)


def rabbit_frame(f):
    ph = f * math.pi / 2
    hop = math.sin(ph)  # -1..1
    out = []
    rx, ry = 12.0, 15.0 + 3.5 * hop
    by = 6.0
    hr = 11.5
    hy = by - ry - hr * 0.35
    out.append(ellipse(2, by + 6, rx + 6 - 2 * hop, ry + hr + 4, fill="#000000", opacity=0.12 - 0.03 * hop))
    # back feet push out during the stretch, front paws reach forward
    for s in (-1, 1):
        out.append(oval(s * rx * 0.7, by + ry * 0.7 + 5 * hop, 4.5, 7.5, RABBIT, W, stroke="#b9b0c4"))
        out.append(oval(s * rx * 0.55, by - ry * 0.55 - 4 * hop, 3.2, 4.2, RABBIT, W, stroke="#b9b0c4"))
    out.append(filled(smooth_d([(0, by - ry), (rx * 0.85, by - ry * 0.55), (rx, by + 2), (rx * 0.8, by + ry * 0.75), (0, by + ry),
                                (-rx * 0.8, by + ry * 0.75), (-rx, by + 2), (-rx * 0.85, by - ry * 0.55)]), RABBIT, W, stroke="#b9b0c4"))
    out.append(ellipse(0, by + 2, rx * 0.55, ry * 0.55, fill="#e6e1ec"))
    out.append(circle_union([(0, by + ry + 1, 5.5)], "#ffffff", W, stroke="#b9b0c4"))
    out.append(oval(0, hy, hr, hr * 0.95, RABBIT, W, stroke="#b9b0c4"))
    out.append(ellipse(0, hy - hr * 0.72, 2.4, 1.7, fill="#f07b8e"))
    for s in (-1, 1):
        out.append(circle(s * hr * 0.48, hy - hr * 0.35, 2.5, fill=EYE))
        out.append(circle(s * hr * 0.48 - 0.7, hy - hr * 0.35 - 0.8, 0.8, fill="#ffffff"))
        out.append(ellipse(s * hr * 0.6, hy + 0.5, 2.4, 1.5, fill=BLUSH, opacity=0.55))
    # long ears from the back of the head, swept back and out, bouncing with the hop
    for s in (-1, 1):
        ang = -s * (28 + 8 * hop)
        ear = filled(smooth_d([(-3.8, 0), (3.8, 0), (4.4, 12), (0, 23), (-4.4, 12)], tension=0.8), RABBIT, W, stroke="#b9b0c4")
        ear += path(smooth_d([(-1.8, 3), (1.8, 3), (2.2, 12), (0, 19), (-2.2, 12)], tension=0.8), fill=RABBIT_IN)
        out.append(g(ear, transform="translate(%s %s) rotate(%s)" % (fmt(s * 4.5), fmt(hy + 2), fmt(ang))))
    return "".join(out)


def run_doc(frame_fn, f):
    import artconfig
    doc = Doc(128, 128)
    rot = " rotate(-90)" if artconfig.RUN_FACING == "left" else ""
    doc.add(g(frame_fn(f), transform="translate(64 64)%s scale(1.25)" % rot))
    return doc


# ---------------------------------------------------------------- front pictures

def cat_head(expr="happy"):
    out = []
    for s in (-1, 1):
        out.append(filled(smooth_d([(s * 12, -30), (s * 36, -52), (s * 38, -14)], tension=0.5), CAT))
        out.append(path(smooth_d([(s * 18, -27), (s * 32, -42), (s * 33, -18)], tension=0.5), fill=RABBIT_IN))
    out.append(oval(0, 0, 42, 35, CAT))
    for dx in (-8, 0, 8):
        out.append(path("M%sL%s" % (P(dx, -34), P(dx * 0.8, -22)), stroke=CAT_STRIPE, stroke_width=3, stroke_linecap="round"))
    out.append(ellipse(-13, 14, 14, 11, fill=CAT_LIGHT))
    out.append(ellipse(13, 14, 14, 11, fill=CAT_LIGHT))
    for s in (-1, 1):
        if expr == "happy":
            out.append(path("M%sQ%s %s" % (P(s * 16 - 7, -2), P(s * 16, -11), P(s * 16 + 7, -2)), fill="none", stroke=EYE,
                            stroke_width=3, stroke_linecap="round"))
        else:
            out.append(ellipse(s * 16, -4, 7, 8, fill="#7cc24a"))
            out.append(ellipse(s * 16, -4, 3, 7, fill=EYE))
            out.append(circle(s * 16 - 2.5, -7, 2, fill="#ffffff"))
        out.append(ellipse(s * 27, 8, 6, 3.5, fill=BLUSH, opacity=0.5))
        for k in (-1, 1):
            out.append(line(s * 24, 12 + k * 3, s * 46, 10 + k * 6, stroke="#8a6a5a", stroke_width=1.6, stroke_linecap="round"))
    out.append(path("M-5 6Q0 3 5 6Q3 10 0 11Q-3 10 -5 6Z", fill="#f07b8e"))
    out.append(path("M0 11L0 15M-7 15Q-3.5 19 0 15Q3.5 19 7 15", fill="none", stroke=EYE, stroke_width=2.2, stroke_linecap="round"))
    # hero mask
    out.append(path("M-34 -10Q-16 -18 0 -10Q16 -18 34 -10L32 0Q16 4 0 -2Q-16 4 -32 0Z", fill="#ef4a4a", stroke="#b83232",
                    stroke_width=2, opacity=0.92))
    if expr == "happy":
        for s in (-1, 1):
            out.append(path("M%sQ%s %s" % (P(s * 16 - 6, -4), P(s * 16, -11), P(s * 16 + 6, -4)), fill="none", stroke="#ffffff",
                            stroke_width=3, stroke_linecap="round"))
    return "".join(out)


def gift_cat():
    doc = Doc(256, 256)
    doc.add(circle(128, 128, 118, fill=doc.rad([(0, "#fff4c2"), (1, "#ffd36b")])))
    for i in range(12):
        a0, a1 = math.radians(i * 30), math.radians(i * 30 + 12)
        doc.add(path("M128 128L%sL%sZ" % (P(128 + 118 * math.cos(a0), 128 + 118 * math.sin(a0)),
                                          P(128 + 118 * math.cos(a1), 128 + 118 * math.sin(a1))), fill="#ffffff", opacity=0.3))
    # body with cape
    body = []
    body.append(filled("M-40 10Q-62 70 -52 92L52 92Q62 70 40 10Z", "#ef4a4a"))
    body.append(filled(smooth_d([(0, -4), (30, 10), (36, 60), (24, 90), (-24, 90), (-36, 60), (-30, 10)]), CAT))
    body.append(filled(smooth_d([(0, 14), (16, 24), (18, 58), (0, 70), (-18, 58), (-16, 24)]), CAT_LIGHT, 0.1, stroke=CAT_LIGHT))
    body.append(polygon(star_pts(0, 40, 14, 6), fill="#ffd23f", stroke="#d99a2b", stroke_width=2))
    body.append(stroke_limb("M28 60Q70 60 64 20", CAT, 9))
    for x in (-16, 16):
        body.append(oval(x, 90, 12, 7, CAT_LIGHT))
    # raised fist
    body.append(stroke_limb("M-24 20Q-52 10 -56 -24", CAT, 11))
    body.append(disc(-56, -30, 10, CAT_LIGHT))
    doc.add(g(body, transform="translate(128 124) scale(1.05)"))
    doc.add(g(cat_head("happy"), transform="translate(132 96) scale(1.25)"))
    for x, y, r in ((40, 52, 12), (214, 60, 14), (220, 170, 9)):
        doc.add(sparkle(x, y, r, "#ffffff", "#f0b93a", 2))
    return doc


def unicorn_head():
    out = []
    # mane behind
    for i, col in enumerate(RAINBOW):
        out.append(circle(-30 + i * 4, -30 + i * 12, 14, fill=col, stroke=outline_of(col), stroke_width=1.6))
    for s in (-1, 1):
        out.append(filled(smooth_d([(s * 10, -34), (s * 22, -60), (s * 28, -30)], tension=0.5), UNI, OUT_W, stroke="#c9b6dc"))
        out.append(path(smooth_d([(s * 14, -36), (s * 21, -52), (s * 24, -34)], tension=0.5), fill=UNI_HOOF))
    out.append(filled(smooth_d([(0, -40), (30, -28), (32, 6), (24, 34), (0, 42), (-24, 34), (-32, 6), (-30, -28)]), UNI, OUT_W,
                      stroke="#c9b6dc"))
    out.append(ellipse(0, 24, 22, 16, fill="#f6e3f2"))
    out.append(ellipse(-8, 24, 3, 2.2, fill="#c79ac0"))
    out.append(ellipse(8, 24, 3, 2.2, fill="#c79ac0"))
    out.append(path("M-8 32Q0 37 8 32", fill="none", stroke=EYE, stroke_width=2.2, stroke_linecap="round"))
    for s in (-1, 1):
        out.append(path("M%sQ%s %s" % (P(s * 14 - 7, -4), P(s * 14, -12), P(s * 14 + 7, -4)), fill="none", stroke=EYE,
                        stroke_width=3, stroke_linecap="round"))
        for k in range(3):
            out.append(line(s * (14 + 5 * k - 5), -10 - (2 if k == 1 else 0), s * (16 + 6 * k - 5), -15 - (2 if k == 1 else 0),
                            stroke=EYE, stroke_width=1.6, stroke_linecap="round"))
        out.append(ellipse(s * 22, 8, 6, 3.5, fill=BLUSH, opacity=0.55))
    # forelock + horn
    for i, col in enumerate(RAINBOW[:4]):
        out.append(circle(-10 + i * 6, -36 + abs(i - 1.5) * 2, 7, fill=col, stroke=outline_of(col), stroke_width=1.2))
    out.append(filled(poly_d([(-7, -40), (0, -82), (7, -40)]), "#ffd23f", 2, stroke="#d99a2b"))
    for k in range(4):
        y = -46 - k * 9
        out.append(line(-5.5 + k * 1.2, y + 2, 5.5 - k * 1.2, y - 2, stroke="#d99a2b", stroke_width=1.6))
    return "".join(out)


def gift_unicorn():
    doc = Doc(256, 256)
    doc.add(circle(128, 128, 118, fill=doc.rad([(0, "#fff0fa"), (1, "#f7b6e0")])))
    for i, col in enumerate(RAINBOW):
        r = 110 - i * 9
        doc.add(path("M%sA%s %s 0 0 1 %s" % (P(128 - r, 200), fmt(r), fmt(r), P(128 + r, 200)), fill="none", stroke=col,
                     stroke_width=8, opacity=0.55))
    body = [filled(smooth_d([(0, 0), (32, 14), (36, 60), (20, 88), (-20, 88), (-36, 60), (-32, 14)]), UNI, OUT_W, stroke="#c9b6dc")]
    for x in (-16, 16):
        body.append(oval(x, 86, 12, 8, UNI_HOOF, OUT_W))
    for s in (-1, 1):
        body.append(filled("M%sQ%s %sQ%s %sZ" % (P(s * 26, 24), P(s * 72, -10), P(s * 66, 40), P(s * 46, 40), P(s * 26, 24)),
                           "#e8f4ff", OUT_W, stroke="#a9c8e2"))
    doc.add(g(body, transform="translate(128 128)"))
    doc.add(g(unicorn_head(), transform="translate(128 110) scale(1.2)"))
    for x, y, r in ((44, 70, 12), (210, 56, 14), (214, 176, 10), (40, 180, 8)):
        doc.add(sparkle(x, y, r, "#ffffff", "#e58fb8", 2))
    return doc


def turtle_head():
    out = [disc(0, 26, 40, SHELL), circle(0, 26, 32, fill=SHELL_L, opacity=0.5)]
    out.append(oval(0, -4, 30, 27, TURTLE))
    for s in (-1, 1):
        out.append(ellipse(s * 11, -8, 6, 7, fill=EYE))
        out.append(circle(s * 11 - 2, -11, 2.4, fill="#ffffff"))
        out.append(ellipse(s * 19, 4, 5, 3, fill=BLUSH, opacity=0.55))
    out.append(path("M-10 8Q0 16 10 8", fill="none", stroke="#2f6a3a", stroke_width=2.6, stroke_linecap="round"))
    out.append(rect(-12, -46, 24, 18, rx=3, fill="#ff6b8a", stroke="#c84466", stroke_width=2))
    out.append(rect(-2.5, -46, 5, 18, fill="#ffe066"))
    out.append(ellipse(-6, -49, 6, 4, fill="#ffe066", stroke="#d99a2b", stroke_width=1.4))
    out.append(ellipse(6, -49, 6, 4, fill="#ffe066", stroke="#d99a2b", stroke_width=1.4))
    return "".join(out)


def rabbit_head():
    out = []
    for s in (-1, 1):
        ear = filled(smooth_d([(-8, 0), (8, 0), (9, -30), (0, -50), (-9, -30)], tension=0.8), RABBIT, OUT_W, stroke="#b9b0c4")
        ear += path(smooth_d([(-4, -4), (4, -4), (4.5, -28), (0, -42), (-4.5, -28)], tension=0.8), fill=RABBIT_IN)
        out.append(g(ear, transform="translate(%s -20) rotate(%s)" % (fmt(s * 12), fmt(s * 12))))
    out.append(oval(0, 4, 32, 28, RABBIT, OUT_W, stroke="#b9b0c4"))
    for s in (-1, 1):
        out.append(ellipse(s * 12, 0, 5.5, 6.5, fill=EYE))
        out.append(circle(s * 12 - 2, -2.5, 2.2, fill="#ffffff"))
        out.append(ellipse(s * 20, 12, 5, 3, fill=BLUSH, opacity=0.55))
    out.append(path("M-4 10Q0 7 4 10Q2 13 0 13Q-2 13 -4 10Z", fill="#f07b8e"))
    out.append(path("M0 13L0 16M-5 16Q-2.5 19 0 16Q2.5 19 5 16", fill="none", stroke=EYE, stroke_width=2, stroke_linecap="round"))
    out.append(rect(-3.5, 17, 7, 6, rx=1.5, fill="#ffffff", stroke="#b9b0c4", stroke_width=1))
    return "".join(out)


def badge_icon(head_svg, col1, col2, scale=1.0, dy=0):
    doc = Doc(128, 128)
    doc.add(circle(64, 66, 58, fill=darken(col2, 0.2)))
    doc.add(circle(64, 62, 58, fill=doc.rad([(0, col1), (1, col2)]), stroke="#ffffff", stroke_width=5))
    doc.add(g(head_svg, transform="translate(64 %s) scale(%s)" % (fmt(66 + dy), fmt(scale))))
    return doc


def artconfig_facing():
    import artconfig
    return "head toward the image top (-y)" if artconfig.RUN_FACING == "up" else "head toward the image left (-x)"


def generate(root, man):
    for name, fn in (("CatRun1_1", cat_frame), ("UnicornRun1_1", unicorn_frame), ("TurtleRun1_1", turtle_frame),
                     ("RabbitRun1_1", rabbit_frame)):
        for f in range(4):
            man.write("animalrun/%s_Run_%d.svg" % (name, f), run_doc(fn, f).text(),
                      dict(facing=artconfig_facing(), frames=4))
    man.write("icon/Gift_Cat.svg", gift_cat().text())
    man.write("icon/Gift_Unicorn.svg", gift_unicorn().text())
    man.write("icon/Cat.svg", badge_icon(cat_head("open"), "#fff4c2", "#ffb347", 1.05, 4).text())
    man.write("icon/Unicorn.svg", badge_icon(unicorn_head(), "#fff0fa", "#f59ad2", 0.82, 10).text())
    man.write("icon/Turtle.svg", badge_icon(turtle_head(), "#e8fbe0", "#7fd48a", 0.95, -2).text())
    man.write("icon/Rabbit.svg", badge_icon(rabbit_head(), "#eef6ff", "#9fc8f2", 1.0, 8).text())
