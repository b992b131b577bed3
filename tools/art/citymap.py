"""City map art: backgrounds, decoration layers, the track, land plots, houses, start arches, flags.

Scale: the big layers (Deco, Background, CityMask) use 40 viewBox px per world unit; the small map
sprites (Track, Land, houses, arches) use 80 px per world unit. The centre of every image is its pivot.
"""

import math
import random

from svg import (Doc, circle, ellipse, path, rect, g, fmt, P, smooth_d, poly_d, outline_of, mix, lighten, darken,
                 polygon, star_pts, line)
from shapes import circle_union, filled, oval, disc, sparkle, paw_print, heart_d
import scenery as sc

DECO_W, DECO_H = 540, 1080       # 13.5 x 27 world units
BG_W, BG_H = 540, 1040           # 13.5 x 26 world units (cities are 26 apart)
PPU_BIG = 40.0
PPU = 80.0

GROUND = {1: "#8fd16a", 2: "#f6dca0", 3: "#eef5fb"}


# ---------------------------------------------------------------- keep-out check for decorations

def _stadium_dist(x, y):
    """Distance (px) from the oval's centre line region in Deco space; <= 0 inside."""
    cx = DECO_W / 2
    up, lo = DECO_H / 2 - 5.5 * PPU_BIG, DECO_H / 2 + 5.5 * PPU_BIG
    yy = min(max(y, up), lo)
    return math.hypot(x - cx, y - yy) - 4.3 * PPU_BIG


class Layer:
    def __init__(self, name):
        self.name = name
        self.items = []

    def put(self, svg_text, x, y, r):
        if _stadium_dist(x, y) < r:
            raise ValueError("%s: decoration at (%s, %s) r=%s covers the track" % (self.name, x, y, r))
        self.items.append((y, svg_text))

    def text(self):
        return [t for _, t in sorted(self.items, key=lambda it: it[0])]


# ---------------------------------------------------------------- backgrounds

def background(city):
    doc = Doc(BG_W, BG_H)
    base = GROUND[city]
    doc.add(rect(0, 0, BG_W, BG_H, fill=base))
    rng = random.Random(700 + city)
    if city == 1:
        for _ in range(26):
            x, y = rng.uniform(20, BG_W - 20), rng.uniform(30, BG_H - 30)
            doc.add(ellipse(x, y, rng.uniform(26, 60), rng.uniform(14, 30), fill="#9ed97a", opacity=0.55))
        for _ in range(140):
            x, y = rng.uniform(10, BG_W - 10), rng.uniform(12, BG_H - 12)
            doc.add(path("M%sL%sL%sL%s" % (P(x - 4, y), P(x - 2, y - 6), P(x, y - 1), P(x + 3, y - 7)), fill="none",
                         stroke="#74bb55", stroke_width=1.6, stroke_linecap="round", stroke_linejoin="round"))
        for _ in range(40):
            x, y = rng.uniform(10, BG_W - 10), rng.uniform(12, BG_H - 12)
            col = rng.choice(["#ffffff", "#ffe066", "#ffb3c8"])
            doc.add(circle(x, y, 2.2, fill=col), circle(x, y, 0.9, fill="#f7b733"))
    elif city == 2:
        for _ in range(60):
            x, y = rng.uniform(20, BG_W - 20), rng.uniform(20, BG_H - 20)
            w = rng.uniform(18, 40)
            doc.add(path("M%sQ%s %sQ%s %s" % (P(x - w, y), P(x - w / 2, y - 4), P(x, y), P(x + w / 2, y + 4), P(x + w, y)),
                         fill="none", stroke="#ead091", stroke_width=2, stroke_linecap="round"))
        for _ in range(110):
            x, y = rng.uniform(8, BG_W - 8), rng.uniform(8, BG_H - 8)
            doc.add(circle(x, y, rng.uniform(0.8, 1.8), fill=rng.choice(["#e4c183", "#fff1cf"])))
        for _ in range(10):
            x, y = rng.uniform(20, BG_W - 20), rng.uniform(20, BG_H - 20)
            doc.add(sc.shell(x, y, 4, rng.choice(["#f9c6d0", "#fde7c0", "#ffffff"])))
    else:
        for _ in range(30):
            x, y = rng.uniform(30, BG_W - 30), rng.uniform(30, BG_H - 30)
            doc.add(ellipse(x, y, rng.uniform(30, 70), rng.uniform(12, 26), fill="#dde9f6", opacity=0.8))
        for _ in range(60):
            x, y = rng.uniform(10, BG_W - 10), rng.uniform(10, BG_H - 10)
            doc.add(sparkle(x, y, rng.uniform(2, 4), "#ffffff"))
        for _ in range(70):
            x, y = rng.uniform(8, BG_W - 8), rng.uniform(8, BG_H - 8)
            doc.add(circle(x, y, 1.2, fill="#c9dbee"))
    return doc


# ---------------------------------------------------------------- decoration layers

def deco1():
    L = Layer("Deco1")
    L.put(sc.hedge_row(-10, 550, 1066, "#56b04e", ["#ff8fb0", "#ffe066", "#ffffff"]), 270, 1066, 0)
    L.put(sc.pond(125, 990, 72, 30), 125, 990, 60)
    L.put(sc.picnic(405, 1000), 405, 1000, 30)
    L.put(sc.bench(270, 1000), 270, 990, 24)
    L.put(sc.lamp(220, 1004), 220, 990, 10)
    L.put(sc.lamp(322, 1004), 322, 990, 10)
    L.put(sc.tree(500, 1022, 22, "#62c255", "#ff6b6b"), 500, 1000, 22)
    L.put(sc.tree(30, 1030, 20, "#4fb04a"), 30, 1010, 20)
    L.put(sc.fountain(270, 110, 42), 270, 95, 40)
    L.put(sc.tree(70, 120, 24, "#5cbf4f"), 70, 100, 26)
    L.put(sc.tree(470, 118, 23, "#62c255", "#ffb23f"), 470, 98, 26)
    L.put(sc.balloon_stand(375, 122), 375, 100, 20)
    L.put(sc.flower_patch(165, 118, ["#ff8fb0", "#ffffff", "#ffe066"], 7, 16), 165, 118, 18)
    L.put(sc.bush(140, 70, 16, "#4fae4a", "#ff8fb0"), 140, 70, 18)
    L.put(sc.bush(410, 60, 15, "#56b04e", "#ffffff"), 410, 60, 18)
    # side strips
    for x, y, r, col, fruit in ((45, 330, 24, "#5cbf4f", None), (52, 585, 22, "#4fb04a", "#ff6b6b"),
                                (40, 860, 23, "#62c255", None), (498, 262, 23, "#4fb04a", "#ffb23f"),
                                (495, 520, 24, "#5cbf4f", None), (500, 790, 22, "#62c255", "#ff6b6b")):
        L.put(sc.tree(x, y, r, col, fruit), x, y - 25, 30)
    for x, y, r, fl in ((70, 440, 14, "#ffe066"), (62, 700, 15, "#ff8fb0"), (478, 400, 14, "#ffffff"),
                        (470, 660, 15, "#ffe066"), (480, 905, 13, "#ff8fb0")):
        L.put(sc.bush(x, y, r, "#4fae4a", fl), x, y, r + 4)
    for x, y in ((28, 210), (80, 930), (505, 350), (515, 920), (30, 480), (512, 600)):
        L.put(sc.flower_patch(x, y, ["#ff8fb0", "#ffffff", "#ffe066", "#b48cf2"], 5, 12), x, y, 14)
    L.put(sc.lamp(455, 700, 56), 455, 690, 10)
    L.put(sc.bench(60, 760, 40), 60, 750, 16)
    doc = Doc(DECO_W, DECO_H)
    doc.add(L.text())
    return doc


def deco2():
    L = Layer("Deco2")
    # the sea along the top edge
    sea = ("M0 0L540 0L540 92Q505 104 470 94Q430 84 400 98Q360 112 320 96Q280 82 245 98Q205 112 170 96"
           "Q130 82 95 98Q55 112 20 96Q8 92 0 94Z")
    foam = path("M0 98Q40 114 95 102Q135 88 170 102Q210 118 245 104Q285 88 320 102Q360 118 400 104Q435 90 470 100"
                "Q505 110 540 98", fill="none", stroke="#ffffff", stroke_width=6, stroke_linecap="round", opacity=0.9)
    waves = [sc.wave_line(30 + k * 150 + (k % 2) * 40, 110 + k * 150 + (k % 2) * 40, 30 + (k % 2) * 26, 4, 20)
             for k in range(4)]
    L.put(path(sea, fill="#5cc6ee") + path(sea, fill="none", stroke="#3aa6d6", stroke_width=2) + foam + "".join(waves),
          270, 40, 0)
    L.put(sc.boat(140, 58, 0.9), 140, 40, 20)
    L.put(sc.lighthouse(460, 140, 0.95), 460, 90, 40)
    L.put(sc.palm(60, 160, 70, 1), 60, 110, 30)
    L.put(sc.beach_ball(330, 128, 11), 330, 128, 12)
    L.put(sc.starfish(210, 130, 9, "#f6845a", 10), 210, 130, 10)
    # bottom: dunes, umbrellas, towels, castle, boardwalk edge
    L.put(rect(-4, 1052, 548, 30, fill="#d9a86a", stroke=outline_of("#d9a86a"), stroke_width=2) +
          "".join(line(x, 1052, x, 1082, stroke=darken("#d9a86a", 0.25), stroke_width=1.4) for x in range(10, 540, 26)),
          270, 1066, 0)
    for x in range(18, 540, 64):
        L.put(sc.bush(x, 1046, 9, "#8fc66a"), x, 1046, 0)
    L.put(sc.umbrella(95, 1010, 34, "#f55f6e", "#ffffff"), 95, 990, 34)
    L.put(sc.towel(150, 1022, "#4fb6f0", -10), 150, 1022, 22)
    L.put(sc.umbrella(440, 1000, 32, "#ffd23f", "#4fb6f0"), 440, 985, 32)
    L.put(sc.towel(385, 1018, "#f58fb8", 8), 385, 1018, 22)
    L.put(sc.sandcastle(272, 1020, 0.8), 272, 1000, 30)
    L.put(sc.beach_ball(200, 975, 10), 200, 975, 11)
    L.put(sc.crab(335, 985, 0.9), 335, 985, 14)
    # sides
    L.put(sc.palm(40, 420, 78, 1), 40, 370, 32)
    L.put(sc.palm(505, 330, 74, -1), 505, 280, 32)
    L.put(sc.palm(510, 760, 80, -1), 510, 710, 32)
    L.put(sc.palm(35, 905, 70, 1), 35, 860, 30)
    L.put(sc.beach_hut(58, 640, "#4fb6f0", 1.1), 58, 615, 30)
    L.put(sc.beach_hut(482, 560, "#f58fb8", 1.1), 482, 535, 30)
    L.put(sc.crab(470, 890, 1.0), 470, 890, 16)
    L.put(sc.umbrella(62, 250, 26, "#7ad36a", "#ffffff"), 62, 235, 26)
    for x, y, kind in ((28, 520, "star"), (80, 780, "shell"), (500, 430, "shell"), (520, 640, "star"), (480, 940, "star"),
                       (25, 720, "shell"), (470, 200, "shell")):
        L.put(sc.starfish(x, y, 8, "#f6845a", x % 30) if kind == "star" else sc.shell(x, y, 7), x, y, 9)
    doc = Doc(DECO_W, DECO_H)
    doc.add(L.text())
    return doc


def deco3():
    L = Layer("Deco3")
    L.put(sc.mountain(120, 150, 240, 132, "#9fb5d6") + sc.mountain(430, 150, 260, 140, "#8fa7c8") +
          sc.mountain(280, 150, 200, 104, "#b3c6e2"), 270, 80, 0)
    for x, h in ((20, 70), (180, 48), (365, 52), (520, 66)):
        L.put(sc.pine(x, 152, h, "#3f9f62", True), x, 130, 20)
    # bottom: rocky snowy ridge, rink, snowman, sled, igloo
    for x in range(0, 560, 46):
        L.put(sc.rock(x, 1064, 20, "#b3bcc8", True), x, 1064, 0)
    L.put(sc.skating_rink(130, 990, 76, 30), 130, 990, 60)
    L.put(sc.penguin(100, 995, 1.0) + sc.penguin(150, 985, 0.9), 125, 985, 20)
    L.put(sc.snowman(410, 1010, 0.9), 410, 990, 26)
    L.put(sc.sled(300, 1000), 300, 995, 24)
    L.put(sc.pine(490, 1030, 64, "#3f9f62", True), 490, 1005, 22)
    L.put(sc.pine(230, 1034, 46, "#47a86a", True), 230, 1015, 16)
    # sides
    for x, y, h in ((42, 330, 80), (60, 470, 64), (35, 820, 84), (500, 250, 76), (492, 480, 84), (510, 880, 72),
                    (28, 930, 60)):
        L.put(sc.pine(x, y, h, "#3f9f62", True), x, y - h * 0.4, h * 0.4)
    L.put(sc.cabin(50, 640, 0.75), 50, 615, 34)
    L.put(sc.igloo(484, 700, 36), 484, 685, 36)
    L.put(sc.snowman(70, 210, 0.8), 70, 190, 22)
    L.put(sc.penguin(470, 790, 1.0), 470, 780, 12)
    L.put(sc.rock(500, 370, 16, "#b3bcc8", True), 500, 370, 16)
    L.put(sc.rock(40, 740, 14, "#b3bcc8", True), 40, 740, 14)
    rng = random.Random(33)
    for _ in range(26):
        x = rng.choice([rng.uniform(8, 88), rng.uniform(452, 532)])
        y = rng.uniform(170, 960)
        L.put(sc.snowflake(x, y, rng.uniform(3, 6)), x, y, 6)
    doc = Doc(DECO_W, DECO_H)
    doc.add(L.text())
    return doc


# ---------------------------------------------------------------- track

def _stadium_d(cx, cy, r, half):
    return "M%sL%sA%s %s 0 0 1 %sL%sA%s %s 0 0 1 %sZ" % (
        P(cx + r, cy - half), P(cx + r, cy + half), fmt(r), fmt(r), P(cx - r, cy + half), P(cx - r, cy - half),
        fmt(r), fmt(r), P(cx + r, cy - half))


def track():
    w, h = 8.5 * PPU, 19.5 * PPU
    cx, cy = w / 2, h / 2
    r = 3.25 * PPU
    half = 5.5 * PPU
    band = 1.6 * PPU
    doc = Doc(w, h)
    st = lambda rr: _stadium_d(cx, cy, rr, half)
    doc.add(path(st(r - band / 2), fill="#ffffff", opacity=0.18))
    doc.add(path(st(r), fill="none", stroke="#b65d3e", stroke_width=band + 14))
    doc.add(path(st(r), fill="none", stroke="#ef8c5e", stroke_width=band))
    doc.add(path(st(r - band * 0.3), fill="none", stroke="#f39a6c", stroke_width=band * 0.28, opacity=0.7))
    for off in (-band / 2 + 7, band / 2 - 7):
        doc.add(path(st(r + off), fill="none", stroke="#ffffff", stroke_width=6))
    for off in (-band / 6, band / 6):
        doc.add(path(st(r + off), fill="none", stroke="#ffffff", stroke_width=4, stroke_dasharray="22 16", opacity=0.85))
    # finish line on the right straight, 0.6 above the lower semicircle centre
    fy = cy + (5.5 - 0.6) * PPU
    sq = (band - 14) / 8
    for i in range(8):
        for j in range(2):
            col = "#ffffff" if (i + j) % 2 == 0 else "#3a3440"
            doc.add(rect(cx + r - band / 2 + 7 + i * sq, fy - sq + j * sq, sq, sq, fill=col))
    # running direction chevrons (counter-clockwise: up the right straight)
    for y in (cy - 1.5 * PPU, cy + 2.5 * PPU):
        x = cx + r
        doc.add(path("M%sL%sL%s" % (P(x - 16, y + 8), P(x, y - 6), P(x + 16, y + 8)), fill="none", stroke="#ffffff",
                     stroke_width=6, stroke_linecap="round", stroke_linejoin="round", opacity=0.6))
        x = cx - r
        doc.add(path("M%sL%sL%s" % (P(x - 16, y - 8), P(x, y + 6), P(x + 16, y - 8)), fill="none", stroke="#ffffff",
                     stroke_width=6, stroke_linecap="round", stroke_linejoin="round", opacity=0.6))
    return doc


# ---------------------------------------------------------------- land plot

def land():
    doc = Doc(176, 144)
    cx, cy = 88, 72
    doc.add(ellipse(cx, cy + 10, 84, 56, fill="#000000", opacity=0.12))
    doc.add(rect(8, 18, 160, 112, rx=34, fill="#cdb08a", stroke=outline_of("#cdb08a"), stroke_width=2.5))
    doc.add(rect(8, 12, 160, 110, rx=34, fill="#efe0c2", stroke=outline_of("#efe0c2"), stroke_width=2.5))
    doc.add(rect(22, 24, 132, 86, rx=24, fill="#e6d1aa"))
    rng = random.Random(5)
    for k in range(14):
        x, y = rng.uniform(34, 142), rng.uniform(34, 100)
        doc.add(ellipse(x, y, rng.uniform(6, 11), rng.uniform(4, 7), fill="#f4e8d2", stroke="#d2bb93", stroke_width=1.2))
    for x, y in ((22, 26), (154, 26), (22, 108), (154, 108)):
        doc.add(sc.flower_patch(x, y, ["#ff8fb0", "#ffffff", "#ffe066"], 3, 6))
    return doc


# ---------------------------------------------------------------- houses

HOUSES = {
    "1_1": dict(roof="gable", pat="shingle", wall="#f7d78a", wtex="planks", door="arch", win="round", extra=["flowers"]),
    "1_2": dict(roof="dome", pat="scales", wall="#f8c8a8", wtex="plain", door="round", win="none", extra=["bone"]),
    "1_3": dict(roof="pagoda", pat="tiles", wall="#e7b07a", wtex="planks", door="round", win="square", extra=["lantern"]),
    "1_4": dict(roof="gable", pat="lines", wall="#e98e6e", wtex="bricks", door="arch", win="round",
                extra=["chimney", "flowers"]),
    "1_5": dict(roof="hip", pat="shingle", wall="#fff1d6", wtex="plain", door="arch", win="square", extra=["flowers"]),
    "1_6": dict(roof="steep", pat="lines", wall="#a7c4dd", wtex="logs", door="arch", win="round", extra=["flag", "bone"]),
    "2_1": dict(roof="awning", pat="stripes", wall="#ffffff", wtex="stripes", door="arch", win="round", extra=["lifering"]),
    "2_2": dict(roof="thatch", pat="thatch", wall="#e8c17a", wtex="bamboo", door="round", win="none", extra=["shells"]),
    "2_3": dict(roof="cone", pat="lines", wall="#ffffff", wtex="redbands", door="arch", win="round", extra=["flag"]),
    "2_4": dict(roof="bubble", pat="dots", wall="#fbd3e0", wtex="plain", door="round", win="round", extra=["bow"]),
    "2_5": dict(roof="gambrel", pat="tiles", wall="#7fd0c8", wtex="planks", door="arch", win="square", extra=["anchor"]),
    "2_6": dict(roof="mansard", pat="shingle", wall="#5a7fb8", wtex="planks", door="arch", win="porthole", extra=["flag"]),
    "3_1": dict(roof="dome", pat="ice", wall="#e6f3fb", wtex="ice", door="round", win="none", extra=["snow"]),
    "3_2": dict(roof="steep", pat="shingle", wall="#c98d5a", wtex="planks", door="arch", win="round",
                extra=["icicles", "snow", "chimney"]),
    "3_3": dict(roof="wide", pat="lines", wall="#a8693f", wtex="logs", door="arch", win="square",
                extra=["icicles", "snow", "chimney"]),
    "3_4": dict(roof="onion", pat="scales", wall="#cfe2f5", wtex="ice", door="round", win="round", extra=["snow", "star"]),
    "3_5": dict(roof="double", pat="shingle", wall="#fff4e4", wtex="beams", door="arch", win="square",
                extra=["icicles", "snow"]),
    "3_6": dict(roof="bell", pat="tiles", wall="#b7b0a8", wtex="stone", door="arch", win="round",
                extra=["icicles", "snow"]),
}

GROUND_Y = 118.0
WALL_TOP = 72.0
WALL_X0, WALL_X1 = 42.0, 118.0


def roof_polygon(style):
    if style == "gable":
        return [(30, 76), (80, 22), (130, 76)]
    if style == "steep":
        return [(36, 78), (80, 8), (124, 78)]
    if style == "wide":
        return [(20, 80), (80, 30), (140, 80)]
    if style == "dome":
        return [(80 + 46 * math.cos(a), 78 - 50 * math.sin(a)) for a in [math.pi * i / 16 for i in range(17)]]
    if style == "pagoda":
        return smooth_pts([(22, 66), (40, 62), (56, 42), (80, 26), (104, 42), (120, 62), (138, 66), (124, 78), (36, 78)])
    if style == "hip":
        return [(28, 78), (52, 32), (108, 32), (132, 78)]
    if style == "mansard":
        return [(32, 78), (38, 44), (50, 30), (110, 30), (122, 44), (128, 78)]
    if style == "gambrel":
        return [(28, 78), (38, 48), (62, 24), (98, 24), (122, 48), (132, 78)]
    if style == "cone":
        return smooth_pts([(32, 78), (56, 54), (72, 28), (80, 8), (88, 28), (104, 54), (128, 78)], closed=False) + [(80, 80)]
    if style == "onion":
        return smooth_pts([(40, 78), (34, 58), (48, 38), (70, 26), (80, 12), (90, 26), (112, 38), (126, 58), (120, 78)],
                          closed=False)
    if style == "bubble":
        pts = []
        for i in range(25):
            a = math.pi * i / 24
            rr = 48 + 4 * math.cos(a * 10)
            pts.append((80 + rr * math.cos(a) * 1.02, 80 - rr * math.sin(a) * 0.95))
        return pts
    if style == "double":
        return [(26, 78), (54, 30), (80, 60), (106, 30), (134, 78)]
    if style == "awning":
        return [(30, 78), (80, 38), (130, 78)]
    if style == "thatch":
        return smooth_pts([(22, 82), (40, 56), (62, 30), (80, 18), (98, 30), (120, 56), (138, 82)], closed=False) + [(80, 84)]
    if style == "bell":
        return [(26, 78), (52, 44), (68, 44), (68, 22), (92, 22), (92, 44), (108, 44), (134, 78)]
    raise ValueError(style)


def smooth_pts(pts, closed=True, per=5):
    from shapes import spline_pts
    if closed:
        return spline_pts(pts, per)
    ext = [pts[0]] + pts + [pts[-1]]
    out = []
    for i in range(1, len(ext) - 2):
        p0, p1, p2, p3 = ext[i - 1], ext[i], ext[i + 1], ext[i + 2]
        for k in range(per):
            t = k / per
            t2, t3 = t * t, t * t * t
            out.append(tuple(0.5 * ((2 * p1[j]) + (-p0[j] + p2[j]) * t + (2 * p0[j] - 5 * p1[j] + 4 * p2[j] - p3[j]) * t2 +
                                    (-p0[j] + 3 * p1[j] - 3 * p2[j] + p3[j]) * t3) for j in (0, 1)))
    out.append(pts[-1])
    return out


def scan(poly, y):
    xs = []
    n = len(poly)
    for i in range(n):
        (x1, y1), (x2, y2) = poly[i], poly[(i + 1) % n]
        if (y1 <= y < y2) or (y2 <= y < y1):
            xs.append(x1 + (y - y1) * (x2 - x1) / (y2 - y1))
    xs.sort()
    return [(xs[i], xs[i + 1]) for i in range(0, len(xs) - 1, 2)]


def roof_pattern(poly, pat, ink, op=1.0, fill2=None):
    out = []
    ys = [p[1] for p in poly]
    y0, y1 = min(ys), max(ys)
    if pat in ("shingle", "scales"):
        step = 9.0 if pat == "shingle" else 8.0
        row = 0
        y = y0 + step
        while y < y1 - 2:
            for a, b in scan(poly, y - 4.5):
                x = a + 5 + (row % 2) * step / 2
                while x + 4 < b - 3:
                    out.append(path("M%sQ%s %s" % (P(x - 4.5, y - 4.5), P(x, y + 3), P(x + 4.5, y - 4.5)), fill="none",
                                    stroke=ink, stroke_width=1.4, stroke_linecap="round", opacity=op))
                    x += step
            y += step * 0.85
            row += 1
    elif pat == "lines":
        y = y0 + 9
        while y < y1 - 3:
            for a, b in scan(poly, y):
                if b - a > 8:
                    out.append(line(a + 3, y, b - 3, y, stroke=ink, stroke_width=1.5, opacity=op))
            y += 9
    elif pat == "tiles":
        y = y0 + 10
        while y < y1 - 3:
            for a, b in scan(poly, y):
                out.append(line(a + 3, y, b - 3, y, stroke=ink, stroke_width=1.3, opacity=op))
                for x in range(int(a) + 8, int(b) - 4, 10):
                    out.append(line(x, y - 8, x, y - 1, stroke=ink, stroke_width=1.2, opacity=op))
            y += 10
    elif pat == "stripes":
        for a, b in scan(poly, y1 - 1):
            pass
        xs = [p[0] for p in poly]
        x = min(xs) + 6
        k = 0
        while x < max(xs) - 6:
            segs = []
            for yy in range(int(y0) + 1, int(y1)):
                for a, b in scan(poly, yy):
                    if a + 1 < x < b - 1:
                        segs.append(yy)
            if segs and k % 2 == 0:
                out.append(rect(x - 5, min(segs), 10, max(segs) - min(segs), fill=fill2 or ink, opacity=op))
            x += 10
            k += 1
    elif pat == "thatch":
        y = y0 + 8
        while y < y1 - 2:
            for a, b in scan(poly, y):
                for x in range(int(a) + 4, int(b) - 2, 5):
                    out.append(line(x, y - 6, x + 1, y, stroke=ink, stroke_width=1.2, opacity=op))
            y += 8
    elif pat == "dots":
        y = y0 + 10
        row = 0
        while y < y1 - 4:
            for a, b in scan(poly, y):
                x = a + 8 + (row % 2) * 6
                while x < b - 6:
                    out.append(circle(x, y, 2.4, fill=ink, opacity=op))
                    x += 12
            y += 10
            row += 1
    elif pat == "ice":
        y = y0 + 12
        row = 0
        while y < y1 - 2:
            for a, b in scan(poly, y):
                out.append(line(a + 2, y, b - 2, y, stroke=ink, stroke_width=1.3, opacity=op))
            for a, b in scan(poly, y - 6):
                for x in range(int(a) + 8 + (row % 2) * 7, int(b) - 4, 14):
                    out.append(line(x, y - 11, x, y - 1, stroke=ink, stroke_width=1.2, opacity=op))
            y += 12
            row += 1
    return "".join(out)


def roof_layer(hid, neutral):
    """The roof drawn in light greys so that tinting gives the house colour with its shading."""
    spec = HOUSES[hid]
    poly = roof_polygon(spec["roof"])
    if neutral:
        base, ink, edge = "#f4f2ee", "#d5d0c8", "#b8b2a8"
    else:
        base, ink, edge = "#d8cfc2", "#b9ae9f", "#8e8478"
    out = [path(poly_d(poly), fill=base, stroke=edge, stroke_width=2.5, stroke_linejoin="round")]
    out.append(roof_pattern(poly, spec["pat"], ink, 1.0, "#e2ddd6" if neutral else "#c8beb0"))
    ys = [p[1] for p in poly]
    # eave shading band along the bottom
    bot = max(ys)
    for a, b in scan(poly, bot - 3):
        out.append(rect(a + 1, bot - 5, b - a - 2, 4, fill=edge, opacity=0.6))
    # highlight on the upper left
    out.append(path(poly_d(poly), fill="none", stroke="#ffffff", stroke_width=1.2, opacity=0.6 if neutral else 0.3))
    if spec["roof"] == "bell":
        out.append(path("M%sQ%s %sZ" % (P(72, 40), P(80, 26), P(88, 40)), fill=edge))
    return "".join(out)


def wall_texture(spec, x0, y0, x1, y1):
    col = spec["wall"]
    ink = darken(col, 0.18)
    out = []
    t = spec["wtex"]
    if t == "planks":
        for x in range(int(x0) + 10, int(x1), 10):
            out.append(line(x, y0 + 2, x, y1 - 2, stroke=ink, stroke_width=1.2, opacity=0.7))
    elif t == "bricks":
        row = 0
        for y in range(int(y0) + 7, int(y1), 7):
            out.append(line(x0 + 1, y, x1 - 1, y, stroke=ink, stroke_width=1.1, opacity=0.7))
            for x in range(int(x0) + 6 + (row % 2) * 7, int(x1) - 2, 14):
                out.append(line(x, y - 7, x, y, stroke=ink, stroke_width=1.1, opacity=0.7))
            row += 1
    elif t == "logs":
        for y in range(int(y0) + 8, int(y1), 8):
            out.append(path("M%sQ%s %s" % (P(x0 + 1, y), P((x0 + x1) / 2, y + 2.5), P(x1 - 1, y)), fill="none", stroke=ink,
                            stroke_width=1.6, opacity=0.8))
        for y in range(int(y0) + 4, int(y1), 8):
            out.append(circle(x0 + 1, y, 3.6, fill=lighten(col, 0.15), stroke=ink, stroke_width=1))
            out.append(circle(x1 - 1, y, 3.6, fill=lighten(col, 0.15), stroke=ink, stroke_width=1))
    elif t == "stripes":
        for k, x in enumerate(range(int(x0), int(x1), 10)):
            if k % 2 == 0:
                out.append(rect(x, y0, min(10, x1 - x), y1 - y0, fill="#6ab8ea"))
    elif t == "bamboo":
        for x in range(int(x0) + 2, int(x1) - 2, 9):
            out.append(rect(x, y0 + 1, 7, y1 - y0 - 2, rx=3, fill=lighten(col, 0.1), stroke=ink, stroke_width=1))
            out.append(line(x, (y0 + y1) / 2, x + 7, (y0 + y1) / 2, stroke=ink, stroke_width=1))
    elif t == "redbands":
        for y in (y0 + 10, y0 + 30):
            out.append(rect(x0, y, x1 - x0, 9, fill="#f25a5a"))
    elif t == "ice":
        row = 0
        for y in range(int(y0) + 10, int(y1), 10):
            out.append(line(x0 + 1, y, x1 - 1, y, stroke="#a9c8e2", stroke_width=1.2))
            for x in range(int(x0) + 8 + (row % 2) * 8, int(x1) - 2, 16):
                out.append(line(x, y - 10, x, y, stroke="#a9c8e2", stroke_width=1.1))
            row += 1
    elif t == "beams":
        out.append(line(x0, y0 + 14, x1, y0 + 14, stroke="#8a5a36", stroke_width=4))
        out.append(line(x0 + 4, y0 + 2, x0 + 4, y1, stroke="#8a5a36", stroke_width=4))
        out.append(line(x1 - 4, y0 + 2, x1 - 4, y1, stroke="#8a5a36", stroke_width=4))
        out.append(line(x0 + 4, y0 + 14, x0 + 18, y0 + 2, stroke="#8a5a36", stroke_width=3))
        out.append(line(x1 - 4, y0 + 14, x1 - 18, y0 + 2, stroke="#8a5a36", stroke_width=3))
    elif t == "stone":
        rng = random.Random(66)
        for _ in range(16):
            x, y = rng.uniform(x0 + 6, x1 - 6), rng.uniform(y0 + 6, y1 - 6)
            out.append(ellipse(x, y, rng.uniform(4, 7), rng.uniform(3, 4.5), fill=lighten(col, 0.12), stroke=ink,
                               stroke_width=1))
    return "".join(out)


def house_body(hid, excited=False):
    spec = HOUSES[hid]
    out = []
    city = int(hid[0])
    out.append(ellipse(80, GROUND_Y + 3, 62, 11, fill="#000000", opacity=0.16))
    if "snow" in spec["extra"]:
        out.append(ellipse(80, GROUND_Y + 2, 56, 8, fill="#ffffff", stroke="#c9dced", stroke_width=1.4))
    if "chimney" in spec["extra"]:
        out.append(rect(100, 24, 13, 34, fill="#c9705a", stroke=outline_of("#c9705a"), stroke_width=2))
        out.append(rect(97, 20, 19, 7, rx=2, fill="#a85a48", stroke=outline_of("#a85a48"), stroke_width=2))
    x0, x1, y0, y1 = WALL_X0, WALL_X1, WALL_TOP, GROUND_Y
    if spec["roof"] in ("dome", "bubble", "onion"):
        y0 = 76
    col = spec["wall"]
    out.append(rect(x0, y0, x1 - x0, y1 - y0, fill=col, stroke=outline_of(col), stroke_width=2.5))
    out.append(wall_texture(spec, x0, y0, x1, y1))
    out.append(rect(x0, y0, x1 - x0, y1 - y0, fill="none", stroke=outline_of(col), stroke_width=2.5))
    out.append(rect(x0 + 2, y1 - 6, x1 - x0 - 4, 5, fill=darken(col, 0.12), opacity=0.5))
    # windows
    win = spec["win"]
    for wx in (x0 + 13, x1 - 13):
        wy = y0 + 21
        if win == "round" or win == "porthole":
            rim = "#d9a04a" if win == "porthole" else "#ffffff"
            out.append(circle(wx, wy, 7.5, fill="#ffe98a" if not excited else "#fff6c8", stroke=rim, stroke_width=3))
            out.append(circle(wx, wy, 9, fill="none", stroke=outline_of(col), stroke_width=1.2))
            if win == "round":
                out.append(line(wx - 6, wy, wx + 6, wy, stroke="#ffffff", stroke_width=1.6))
                out.append(line(wx, wy - 6, wx, wy + 6, stroke="#ffffff", stroke_width=1.6))
        elif win == "square":
            out.append(rect(wx - 7, wy - 7, 14, 14, rx=2, fill="#ffe98a", stroke="#ffffff", stroke_width=3))
            out.append(line(wx, wy - 6, wx, wy + 6, stroke="#ffffff", stroke_width=1.6))
            out.append(rect(wx - 9, wy + 8, 18, 4, rx=1.5, fill="#8a5a36"))
    # door
    dw, dh = 30, 36
    if spec["door"] == "round":
        d = "M%sL%sA%s %s 0 0 1 %sL%sZ" % (P(80 - dw / 2, y1), P(80 - dw / 2, y1 - dh + dw / 2), fmt(dw / 2), fmt(dw / 2),
                                            P(80 + dw / 2, y1 - dh + dw / 2), P(80 + dw / 2, y1))
    else:
        d = "M%sL%sQ%s %sL%sZ" % (P(80 - dw / 2, y1), P(80 - dw / 2, y1 - dh + 10), P(80, y1 - dh - 8),
                                  P(80 + dw / 2, y1 - dh + 10), P(80 + dw / 2, y1))
    out.append(path(d, fill="#b8845a", stroke=outline_of("#b8845a"), stroke_width=2.5))
    inner = d.replace(P(80 - dw / 2, y1), P(80 - dw / 2 + 4, y1))
    out.append(g(path(d, fill="#4a3530"), transform="translate(80 %s) scale(0.78) translate(-80 %s)" % (fmt(y1), fmt(-y1))))
    # bone name plate above the door
    by = y1 - dh - 6
    out.append(g([circle(-9, -2.5, 3.2, fill="#ffffff"), circle(-9, 2.5, 3.2, fill="#ffffff"),
                  circle(9, -2.5, 3.2, fill="#ffffff"), circle(9, 2.5, 3.2, fill="#ffffff"),
                  rect(-9, -2.6, 18, 5.2, fill="#ffffff")], transform="translate(80 %s)" % fmt(by)))
    # extras
    ex = spec["extra"]
    if "flowers" in ex:
        for fx in (x0 + 4, x1 - 22):
            out.append(rect(fx, y1 - 10, 18, 8, rx=2, fill="#a8673d", stroke=outline_of("#a8673d"), stroke_width=1.4))
            for k, fc in enumerate(("#ff6b8a", "#ffd23f", "#ff6b8a")):
                out.append(circle(fx + 4 + k * 5, y1 - 12, 3, fill=fc, stroke=outline_of(fc), stroke_width=0.8))
    if "bone" in ex:
        out.append(g([circle(-6, -2, 2.4, fill="#ffffff", stroke="#c9b8a0", stroke_width=0.8),
                      circle(-6, 2, 2.4, fill="#ffffff", stroke="#c9b8a0", stroke_width=0.8),
                      circle(6, -2, 2.4, fill="#ffffff", stroke="#c9b8a0", stroke_width=0.8),
                      circle(6, 2, 2.4, fill="#ffffff", stroke="#c9b8a0", stroke_width=0.8),
                      rect(-6, -2, 12, 4, fill="#ffffff")], transform="translate(120 %s) rotate(-20)" % fmt(y1 + 2)))
    if "lantern" in ex:
        for lx in (x0 + 2, x1 - 2):
            out.append(line(lx, y0 + 4, lx, y0 + 10, stroke="#5a3a2a", stroke_width=1.4))
            out.append(ellipse(lx, y0 + 16, 5, 7, fill="#f25a5a", stroke=outline_of("#f25a5a"), stroke_width=1.3))
    if "paw" in ex or "anchor" in ex or "shells" in ex or "lifering" in ex or "bow" in ex or "star" in ex:
        pass
    if "lifering" in ex:
        out.append(circle(x1 - 2, y0 + 30, 8, fill="none", stroke="#f25a5a", stroke_width=5))
        out.append(circle(x1 - 2, y0 + 30, 8, fill="none", stroke="#ffffff", stroke_width=5, stroke_dasharray="6.3 6.3"))
    if "icicles" in ex:
        for k in range(7):
            ix = x0 + 4 + k * (x1 - x0 - 8) / 6.0
            out.append(path("M%sL%sL%sZ" % (P(ix - 2.5, y0 + 1), P(ix, y0 + 8 + (k % 3) * 3), P(ix + 2.5, y0 + 1)),
                            fill="#e8f6ff", stroke="#a9c8e2", stroke_width=0.9))
    return "".join(out)


def house_roof_extras(hid):
    """Ornaments that sit on top of the (tinted) roof and keep their own colours."""
    spec = HOUSES[hid]
    ex = spec["extra"]
    out = []
    poly = roof_polygon(spec["roof"])
    top = min(p[1] for p in poly)
    if "flag" in ex and top >= 20:
        out.append(line(80, top + 2, 80, top - 18, stroke="#6a6f80", stroke_width=2))
        out.append(path("M%sL%sL%sZ" % (P(80, top - 18), P(94, top - 13), P(80, top - 8)), fill="#f25a5a"))
    elif "flag" in ex:
        out.append(circle(80, top - 1, 4, fill="#ffd23f", stroke="#d99a2b", stroke_width=1.4))
    if "bow" in ex:
        import accessories as acc
        out.append(acc.bow_shape(80, top - 5, 9, "#ff6b9a"))
    if "star" in ex:
        out.append(polygon(star_pts(80, top - 5, 6.5, 3), fill="#ffd23f", stroke="#d99a2b", stroke_width=1.2))
    if "anchor" in ex:
        ax, ay = 124, 98
        out.append(circle(ax, ay, 3, fill="none", stroke="#3f4a5a", stroke_width=2))
        out.append(path("M%sL%sM%sQ%s %sQ%s %s" % (P(ax, ay + 3), P(ax, ay + 18), P(ax - 9, ay + 12), P(ax - 8, ay + 19),
                                                    P(ax, ay + 19), P(ax + 8, ay + 19), P(ax + 9, ay + 12)), fill="none",
                        stroke="#3f4a5a", stroke_width=2.6, stroke_linecap="round"))
    if "shells" in ex:
        out.append(sc.shell(36, GROUND_Y, 5, "#f9c6d0") + sc.shell(126, GROUND_Y - 1, 5, "#fde7c0") +
                   sc.starfish(118, GROUND_Y + 4, 5))
    return "".join(out)


def house_docs(hid):
    body = house_body(hid)
    roof_neutral = roof_layer(hid, False)
    top = house_roof_extras(hid)
    base = Doc(160, 160)
    base.add(body, roof_neutral, top)
    roof = Doc(160, 160)
    roof.add(roof_layer(hid, True))
    sp = Doc(160, 160)
    fx = []
    # motion lines, steam puffs, sparkles
    for s in (-1, 1):
        for k, y in enumerate((84, 98, 112)):
            x0 = 80 + s * (46 + 6 * k % 2)
            fx.append(path("M%sL%s" % (P(x0, y), P(x0 + s * (14 - 3 * k), y)), stroke="#ffffff", stroke_width=4,
                           stroke_linecap="round"))
            fx.append(path("M%sL%s" % (P(x0, y), P(x0 + s * (14 - 3 * k), y)), stroke="#7fc8f0", stroke_width=2,
                           stroke_linecap="round"))
    poly = roof_polygon(HOUSES[hid]["roof"])
    top_y = min(p[1] for p in poly)
    for dx, dy, r in ((16, -2, 7), (26, -10, 9), (36, -20, 6)):
        fx.append(circle_union([(80 + dx, top_y + dy + 6, r)], "#ffffff", 1.6))
    for x, y, r in ((28, 40, 7), (134, 34, 8), (140, 70, 5), (20, 76, 5)):
        fx.append(sparkle(x, y, r, "#fff6b0", "#f0b93a", 1.2))
    sp.add(fx[0:0], body, roof_neutral, top, "".join(fx))
    # little hop marks under the house
    sp.add(path("M%sQ%s %s" % (P(44, GROUND_Y + 10), P(80, GROUND_Y + 16), P(116, GROUND_Y + 10)), fill="none",
                stroke="#ffffff", stroke_width=2.5, stroke_linecap="round", opacity=0.8))
    return base, roof, sp


# ---------------------------------------------------------------- start arches and flags

def start_arch(unicorn):
    doc = Doc(224, 112)
    cx, cy = 112, 60
    pillar_x = (30, 194)
    doc.add(ellipse(cx, cy + 30, 100, 14, fill="#000000", opacity=0.14))
    if unicorn:
        cols = ["#ff6b8a", "#ffa94d", "#ffe066", "#7ad36a", "#4fb6f0", "#b48cf2"]
        for i, col in enumerate(cols):
            doc.add(path("M%sQ%s %s" % (P(pillar_x[0], cy + 6 + i * 3), P(cx, cy - 70 + i * 6), P(pillar_x[1], cy + 6 + i * 3)),
                         fill="none", stroke=col, stroke_width=6, stroke_linecap="round"))
        banner, trim, accent = "#ff8cc6", "#ffffff", "#ffe066"
    else:
        banner, trim, accent = "#4fbf5a", "#ffffff", "#ffd23f"
    for x in pillar_x:
        pc = "#f7f2ea" if not unicorn else "#fde2f0"
        doc.add(rect(x - 11, cy - 18, 22, 46, rx=8, fill=pc, stroke=outline_of(pc), stroke_width=2.5))
        doc.add(rect(x - 11, cy - 8, 22, 6, fill=banner, opacity=0.7))
        doc.add(rect(x - 11, cy + 8, 22, 6, fill=banner, opacity=0.7))
        doc.add(ellipse(x, cy - 18, 11, 5, fill=lighten(pc, 0.3), stroke=outline_of(pc), stroke_width=2))
        bc = "#ff6b8a" if x < cx else ("#4fb6f0" if not unicorn else "#b48cf2")
        doc.add(path("M%sL%s" % (P(x, cy - 22), P(x, cy - 36)), stroke="#9a9aa6", stroke_width=1.4))
        doc.add(ellipse(x, cy - 44, 9, 11, fill=bc, stroke=outline_of(bc), stroke_width=1.6))
        doc.add(ellipse(x - 3, cy - 48, 2.5, 3.5, fill="#ffffff", opacity=0.6))
    d = "M%sQ%s %sL%sQ%s %sZ" % (P(pillar_x[0] + 6, cy - 12), P(cx, cy - 28), P(pillar_x[1] - 6, cy - 12),
                                 P(pillar_x[1] - 6, cy + 8), P(cx, cy - 8), P(pillar_x[0] + 6, cy + 8))
    doc.add(path(d, fill=banner, stroke=outline_of(banner), stroke_width=2.5, stroke_linejoin="round"))
    if unicorn:
        for k in range(5):
            x = pillar_x[0] + 30 + k * 26
            y = cy - 4 - 12 * math.sin(math.pi * (x - pillar_x[0]) / (pillar_x[1] - pillar_x[0]))
            doc.add(polygon(star_pts(x, y, 7, 3), fill=accent if k % 2 == 0 else "#ffffff", stroke="#e58fb8", stroke_width=1))
    else:
        sq = 8
        for k in range(17):
            x = pillar_x[0] + 10 + k * sq
            t = (x + sq / 2 - pillar_x[0]) / (pillar_x[1] - pillar_x[0])
            yb = cy - 4 - 16 * math.sin(math.pi * t) * 0.95
            for j in range(2):
                col = "#ffffff" if (k + j) % 2 == 0 else "#2e6a3a"
                doc.add(rect(x, yb - sq + j * sq, sq, sq, fill=col, opacity=0.95))
    doc.add(path("M%sQ%s %s" % (P(pillar_x[0] + 8, cy - 10), P(cx, cy - 26), P(pillar_x[1] - 8, cy - 10)), fill="none",
                 stroke=trim, stroke_width=2, opacity=0.7))
    return doc


def flag(city):
    doc = Doc(128, 128)
    cols = {1: ("#4fbf5a", "#2f8a3c"), 2: ("#4fb6f0", "#2a7fbf"), 3: ("#9fd4f5", "#5b9fd0")}[city]
    doc.add(ellipse(34, 118, 20, 5, fill="#000000", opacity=0.15))
    doc.add(rect(28, 14, 8, 104, rx=4, fill="#9a6a3c", stroke=outline_of("#9a6a3c"), stroke_width=2.5))
    doc.add(circle(32, 12, 7, fill="#ffd23f", stroke="#d99a2b", stroke_width=2))
    d = "M36 20Q70 10 116 26Q100 42 112 60Q74 50 36 66Z"
    doc.add(path(d, fill=cols[0], stroke=outline_of(cols[0]), stroke_width=3, stroke_linejoin="round"))
    doc.add(path("M38 24Q70 16 104 28", fill="none", stroke="#ffffff", stroke_width=2.5, opacity=0.5, stroke_linecap="round"))
    ex, ey = 70, 40
    if city == 1:
        doc.add(circle_union([(ex - 7, ey + 2, 8), (ex + 7, ey + 2, 8), (ex, ey - 6, 9)], "#7ad36a", 2))
        doc.add(rect(ex - 2, ey + 8, 4, 8, fill="#a0673d"))
    elif city == 2:
        doc.add(path("M%sQ%s %sQ%s %sQ%s %s" % (P(ex - 18, ey + 4), P(ex - 9, ey - 6), P(ex, ey + 4), P(ex + 9, ey + 14),
                                                 P(ex + 18, ey + 4), P(ex + 9, ey - 6), P(ex, ey + 4)), fill="none",
                     stroke="#ffffff", stroke_width=4, stroke_linecap="round"))
        doc.add(circle(ex + 12, ey - 10, 5, fill="#ffd23f", stroke="#d99a2b", stroke_width=1.5))
    else:
        doc.add(polygon([(ex - 20, ey + 14), (ex - 4, ey - 10), (ex + 4, ey), (ex + 10, ey - 6), (ex + 22, ey + 14)],
                        fill="#ffffff", stroke="#5b9fd0", stroke_width=2, stroke_linejoin="round"))
        doc.add(sc.snowflake(ex + 16, ey - 14, 5, "#ffffff"))
    return doc


def generate(root, man):
    for city, fn in ((1, deco1), (2, deco2), (3, deco3)):
        man.write("city/Deco%d.svg" % city, fn().text(),
                  dict(world_size=[13.5, 27], pivot="centre = city centre", ppu=40))
        man.write("city/Background%d.svg" % city, background(city).text(),
                  dict(world_size=[13.5, 26], pivot="centre = city centre", ppu=40, tint="FFFFFF (pre-coloured)"))
    man.write("city/Track.svg", track().text(), dict(world_size=[8.5, 19.5], pivot="centre = oval centre", ppu=80))
    man.write("city/Land.svg", land().text(), dict(world_size=[2.2, 1.8], pivot="centre", ppu=80))
    for c in (1, 2, 3):
        for h in range(1, 7):
            hid = "%d_%d" % (c, h)
            base, roof, sp = house_docs(hid)
            info = dict(world_size=[2, 2], pivot="centre = house origin; door threshold 0.48 below", ppu=80)
            man.write("house/%s.svg" % hid, base.text(), info)
            man.write("house/%s_Roof.svg" % hid, roof.text(), dict(info, tint="HexColor of the house"))
            man.write("house/%s_Speedup.svg" % hid, sp.text(), info)
    man.write("icon/Start_Green.svg", start_arch(False).text(), dict(world_size=[2.8, 1.4], ppu=80))
    man.write("icon/Start_Unicorn.svg", start_arch(True).text(), dict(world_size=[2.8, 1.4], ppu=80))
    for c in (1, 2, 3):
        man.write("icon/Flag%d.svg" % c, flag(c).text())
    import gamefx
    gamefx.generate(root, man)
