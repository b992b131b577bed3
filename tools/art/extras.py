"""Share backgrounds (bundle share) and the tutorial finger (bundle tutorial)."""

import math
import random
from svg import Doc, circle, ellipse, path, rect, g, fmt, P, smooth_d, poly_d, outline_of, mix, lighten, darken, polygon, star_pts, line
from shapes import circle_union, filled, oval, disc, sparkle, heart_d, paw_print
import scenery as sc

W, H = 720, 1280


def _frame(doc, col):
    doc.add(rect(24, 24, W - 48, H - 48, rx=48, fill="none", stroke="#ffffff", stroke_width=14, opacity=0.9))
    doc.add(rect(24, 24, W - 48, H - 48, rx=48, fill="none", stroke=col, stroke_width=4, opacity=0.8))
    for x, y in ((70, 70), (W - 70, 70), (70, H - 70), (W - 70, H - 70)):
        doc.add(paw_print(x, y, 20, "#ffffff", opacity=0.9))


def _rays(doc, cx, cy, n, op):
    for i in range(n):
        a0, a1 = math.radians(i * 360.0 / n), math.radians(i * 360.0 / n + 180.0 / n)
        doc.add(path("M%sL%sL%sZ" % (P(cx, cy), P(cx + 1500 * math.cos(a0), cy + 1500 * math.sin(a0)),
                                     P(cx + 1500 * math.cos(a1), cy + 1500 * math.sin(a1))), fill="#ffffff", opacity=op))


def share_bg(city):
    doc = Doc(W, H)
    rng = random.Random(90 + city)
    if city == 1:
        doc.add(rect(0, 0, W, H, fill=doc.lin([(0, "#8fdcff"), (0.55, "#d8f4ff"), (1, "#fff7d6")])))
        _rays(doc, 360, 560, 24, 0.16)
        doc.add(path("M0 900Q180 820 360 870Q540 920 720 840L720 1280L0 1280Z", fill="#8fd16a"))
        doc.add(path("M0 1000Q260 920 720 1010L720 1280L0 1280Z", fill="#7cc25a"))
        doc.add(sc.tree(90, 930, 44, "#5cbf4f"), sc.tree(640, 900, 40, "#62c255", "#ff6b6b"))
        for x in range(60, 720, 90):
            doc.add(sc.flower_patch(x, 1080 + (x % 3) * 40, ["#ff8fb0", "#ffffff", "#ffe066", "#b48cf2"], 5, 18))
        for x, y, s in ((130, 200, 1.2), (560, 300, 1.0)):
            doc.add(circle_union([(x - 50 * s, y, 34 * s), (x, y - 20 * s, 46 * s), (x + 52 * s, y, 34 * s)], "#ffffff", 0.1,
                                 stroke="#ffffff"))
        col = "#4fbf5a"
    elif city == 2:
        doc.add(rect(0, 0, W, H, fill=doc.lin([(0, "#5cc6ee"), (0.6, "#bfeaff"), (1, "#fff2cf")])))
        _rays(doc, 360, 560, 24, 0.14)
        doc.add(circle(580, 200, 70, fill="#fff3a0", opacity=0.95))
        doc.add(path("M0 860L720 860L720 960Q540 990 360 960Q180 930 0 960Z", fill="#3aa6d6"))
        for k in range(5):
            doc.add(sc.wave_line(40 + k * 130, 140 + k * 130, 900 + (k % 2) * 20, 5, 22))
        doc.add(path("M0 960Q180 930 360 960Q540 990 720 960L720 1280L0 1280Z", fill="#f6dca0"))
        doc.add(sc.palm(80, 1010, 150, 1), sc.palm(650, 990, 140, -1), sc.umbrella(560, 1130, 60, "#f55f6e", "#ffffff"))
        doc.add(sc.starfish(180, 1160, 18), sc.shell(300, 1190, 14), sc.beach_ball(440, 1170, 24))
        doc.add(sc.boat(150, 880, 1.4))
        col = "#4fb6f0"
    else:
        doc.add(rect(0, 0, W, H, fill=doc.lin([(0, "#a9d6f5"), (0.6, "#e6f4ff"), (1, "#ffffff")])))
        _rays(doc, 360, 560, 24, 0.18)
        doc.add(sc.mountain(160, 880, 420, 360, "#9fb5d6"), sc.mountain(560, 880, 460, 400, "#8fa7c8"))
        doc.add(path("M0 860Q180 820 360 850Q540 880 720 830L720 1280L0 1280Z", fill="#f4f9ff"))
        doc.add(path("M0 1000Q260 940 720 1010L720 1280L0 1280Z", fill="#e4effa"))
        doc.add(sc.pine(90, 1010, 170, "#3f9f62", True), sc.pine(640, 990, 160, "#3f9f62", True), sc.snowman(560, 1180, 1.4))
        for _ in range(40):
            doc.add(sc.snowflake(rng.uniform(40, 680), rng.uniform(40, 800), rng.uniform(4, 9)))
        col = "#7fb8e8"
    for _ in range(14):
        x, y = rng.uniform(60, 660), rng.uniform(80, 760)
        doc.add(sparkle(x, y, rng.uniform(8, 16), "#ffffff"))
    # soft spotlight where the doge stands, and a plaque for the name near the top
    doc.add(ellipse(360, 960, 230, 46, fill="#ffffff", opacity=0.45))
    doc.add(rect(110, 90, 500, 130, rx=65, fill="#ffffff", opacity=0.85))
    doc.add(rect(110, 90, 500, 130, rx=65, fill="none", stroke=col, stroke_width=6))
    _frame(doc, col)
    return doc


def finger():
    """Pointing hand; the fingertip is at the centre of the image (the pivot)."""
    doc = Doc(192, 192)
    cx, cy = 96, 96
    for r, op in ((30, 0.5), (46, 0.28)):
        doc.add(circle(cx, cy, r, fill="none", stroke="#ffffff", stroke_width=6, opacity=op))
    hand = []
    skin, ink = "#ffffff", "#4a4a5a"
    # index finger pointing up-left from the palm
    hand.append(path("M0 0Q-6 -2 -6 8L-6 52Q-6 60 2 60Q10 60 10 52L10 8Q10 -2 0 0Z", fill=skin, stroke=ink, stroke_width=5,
                     stroke_linejoin="round"))
    hand.append(path(smooth_d([(-8, 46), (40, 40), (56, 56), (58, 92), (40, 112), (0, 114), (-16, 96), (-18, 64)], tension=0.9),
                     fill=skin, stroke=ink, stroke_width=5, stroke_linejoin="round"))
    for x, y in ((16, 50), (30, 54), (44, 60)):
        hand.append(path("M%sQ%s %s" % (P(x, y + 14), P(x + 2, y - 2), P(x + 10, y + 6)), fill="none", stroke=ink, stroke_width=4,
                         stroke_linecap="round"))
    hand.append(path("M-18 70Q-34 64 -36 76Q-34 88 -16 92", fill=skin, stroke=ink, stroke_width=5, stroke_linejoin="round"))
    hand.append(rect(-10, 108, 58, 26, rx=8, fill="#3d8fe0", stroke="#245d9a", stroke_width=5))
    hand.append(ellipse(-1, 10, 3, 5, fill="#e8ecf4"))
    doc.add(g(hand, transform="translate(%s %s) rotate(-28) scale(0.72)" % (fmt(cx + 1), fmt(cy + 1))))
    return doc


def generate(root, man):
    for c in (1, 2, 3):
        man.write("share/ShareBg%d.svg" % c, share_bg(c).text())
    man.write("tutorial/FingerClick.svg", finger().text(), dict(pivot="fingertip at the image centre"))
