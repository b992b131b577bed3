"""Popup and screen art for bundle ui (reference layout 1080 x 1920 unless noted)."""

import math
import random
from svg import Doc, circle, ellipse, path, rect, g, fmt, P, smooth_d, poly_d, outline_of, mix, lighten, darken, polygon, star_pts, line
from shapes import circle_union, filled, oval, disc, sparkle, heart_d, paw_print
from gamefx import coin_art
from doge_data import BREEDS
from doge_front import body_front


def panel():
    doc = Doc(900, 1100)
    doc.add(rect(12, 24, 876, 1064, rx=64, fill="#000000", opacity=0.2))
    doc.add(rect(12, 12, 876, 1064, rx=64, fill="#ffb84d", stroke="#b86e1c", stroke_width=8))
    doc.add(rect(34, 34, 832, 1020, rx=48, fill="#fff8ea"))
    doc.add(rect(34, 34, 832, 1020, rx=48, fill="none", stroke="#f3d9a8", stroke_width=6))
    rng = random.Random(9)
    for _ in range(18):
        x, y = rng.uniform(80, 820), rng.uniform(120, 1000)
        doc.add(paw_print(x, y, rng.uniform(14, 22), "#f7e6c4", opacity=0.6))
    doc.add(path("M70 60Q80 40 120 40", fill="none", stroke="#ffffff", stroke_width=10, stroke_linecap="round", opacity=0.7))
    return doc


def panel_header():
    doc = Doc(820, 170)
    for s in (-1, 1):
        x = 410 + s * 330
        doc.add(path(poly_d([(x, 60), (x + s * 80, 60), (x + s * 54, 105), (x + s * 80, 150), (x, 150)]), fill="#2d6fb8",
                     stroke="#1d4a80", stroke_width=6, stroke_linejoin="round"))
        doc.add(path(poly_d([(x, 132), (x - s * 40, 150), (x, 150)]), fill="#1d4a80"))
    doc.add(rect(60, 20, 700, 112, rx=28, fill="#3d8fe0", stroke="#1d4a80", stroke_width=6))
    doc.add(rect(80, 30, 660, 34, rx=17, fill="#ffffff", opacity=0.25))
    for x in (110, 710):
        doc.add(paw_print(x, 78, 18, "#ffffff", opacity=0.5))
    return doc


BUTTONS = {"Green": ("#5ccc5a", "#3a9c3e", "#226b29"), "Blue": ("#4fa8f0", "#2d78c8", "#1b4d8a"),
           "Orange": ("#ffb347", "#f0851e", "#a8560c"), "Grey": ("#c9ccd4", "#a3a7b2", "#6f7480")}


def button(kind):
    c1, c2, c3 = BUTTONS[kind]
    doc = Doc(360, 140)
    doc.add(rect(6, 18, 348, 116, rx=58, fill=c3))
    doc.add(rect(6, 8, 348, 116, rx=58, fill=doc.lin([(0, c1), (1, c2)]), stroke=c3, stroke_width=6))
    doc.add(rect(30, 18, 300, 36, rx=18, fill="#ffffff", opacity=0.3 if kind != "Grey" else 0.2))
    return doc


def bar_top():
    doc = Doc(1080, 180)
    doc.add(path("M0 0L1080 0L1080 130Q1080 170 1040 170L40 170Q0 170 0 130Z", fill="#000000", opacity=0.15, transform="translate(0 8)"))
    doc.add(path("M0 0L1080 0L1080 130Q1080 170 1040 170L40 170Q0 170 0 130Z", fill=doc.lin([(0, "#5ab8f5"), (1, "#3d8fe0")])))
    doc.add(path("M0 150Q0 170 40 170L1040 170Q1080 170 1080 150", fill="none", stroke="#ffffff", stroke_width=6, opacity=0.7))
    for x in (300, 660):
        doc.add(rect(x - 150, 58, 300, 72, rx=36, fill="#1d4a80", opacity=0.35))
    return doc


def bar_bottom():
    doc = Doc(1080, 260)
    d = "M0 60Q0 20 40 20L1040 20Q1080 20 1080 60L1080 260L0 260Z"
    doc.add(path(d, fill="#000000", opacity=0.15, transform="translate(0 -8)"))
    doc.add(path(d, fill=doc.lin([(0, "#ffd48a"), (1, "#f5b04a")]), stroke="#b86e1c", stroke_width=6))
    doc.add(path("M30 40Q40 30 60 30L1020 30Q1040 30 1050 40", fill="none", stroke="#ffffff", stroke_width=6, opacity=0.6))
    for x in (180, 540, 900):
        doc.add(rect(x - 160, 60, 320, 180, rx=30, fill="#fff3d6", opacity=0.6))
    return doc


def progress_bg():
    doc = Doc(420, 56)
    doc.add(rect(4, 4, 412, 48, rx=24, fill="#3a3f58", stroke="#23263a", stroke_width=4))
    doc.add(rect(12, 10, 396, 12, rx=6, fill="#000000", opacity=0.25))
    return doc


def progress_fill():
    doc = Doc(420, 56)
    doc.add(rect(8, 8, 404, 40, rx=20, fill=doc.lin([(0, "#9df06a"), (1, "#46b83a")])))
    doc.add(rect(20, 13, 380, 10, rx=5, fill="#ffffff", opacity=0.45))
    for x in range(40, 400, 44):
        doc.add(path("M%sL%sL%sL%sZ" % (P(x, 44), P(x + 14, 12), P(x + 26, 12), P(x + 12, 44)), fill="#ffffff", opacity=0.14))
    return doc


def row():
    doc = Doc(900, 170)
    doc.add(rect(6, 12, 888, 152, rx=36, fill="#e6c893"))
    doc.add(rect(6, 6, 888, 150, rx=36, fill="#fff3d9", stroke="#e0bd80", stroke_width=5))
    doc.add(circle(92, 81, 62, fill="#ffe4ad", stroke="#e8c27a", stroke_width=4))
    # the gloss runs along the whole top edge, inside the rounded corners
    doc.add(rect(44, 20, 812, 6, rx=3, fill="#ffffff", opacity=0.7))
    return doc


def dim():
    doc = Doc(1, 1)
    doc.add(rect(0, 0, 1, 1, fill="#000000"))
    return doc


def _doge(cid, n, expr="happy", pose="sit"):
    b = BREEDS[cid]
    v = b["variants"][n - 1]
    return body_front(b, v, expr, pose=pose, key="poster" + cid)


def ad_card():
    doc = Doc(540, 960)
    doc.add(rect(0, 0, 540, 960, fill=doc.lin([(0, "#ffe27a"), (1, "#ff9f5a")])))
    for i in range(20):
        a0, a1 = math.radians(i * 18), math.radians(i * 18 + 9)
        doc.add(path("M270 520L%sL%sZ" % (P(270 + 900 * math.cos(a0), 520 + 900 * math.sin(a0)),
                                          P(270 + 900 * math.cos(a1), 520 + 900 * math.sin(a1))), fill="#ffffff", opacity=0.16))
    # title band (text drawn by code) and bottom area for the countdown and close button
    doc.add(rect(40, 56, 460, 150, rx=40, fill="#ffffff", opacity=0.85, stroke="#ffffff", stroke_width=6))
    doc.add(rect(40, 56, 460, 150, rx=40, fill="none", stroke="#f08a3a", stroke_width=5))
    # track arc and doges
    doc.add(path("M-20 800Q270 640 560 800", fill="none", stroke="#ef8c5e", stroke_width=90))
    doc.add(path("M-20 800Q270 640 560 800", fill="none", stroke="#ffffff", stroke_width=5, stroke_dasharray="26 18"))
    doc.add(path("M-20 860Q270 720 560 860L560 960L-20 960Z", fill="#7ccf5a"))
    for cid, n, x, y, s in (("2_5", 1, 120, 760, 1.5), ("1_3", 4, 420, 760, 1.6), ("3_4", 2, 270, 800, 1.9)):
        body, top, w = _doge(cid, n, "happy")
        doc.add(ellipse(x, y, w * s * 0.8, 8 * s, fill="#000000", opacity=0.15))
        doc.add(g(body, transform="translate(%s %s) scale(%s)" % (fmt(x), fmt(y), fmt(s))))
    for x, y, r in ((60, 300, 22), (480, 320, 26), (90, 470, 18), (460, 470, 20)):
        doc.add(coin_art(x, y, r))
    for x, y, r in ((150, 250, 14), (400, 250, 16), (500, 560, 12), (40, 560, 12)):
        doc.add(sparkle(x, y, r, "#ffffff"))
    doc.add(rect(120, 860, 300, 76, rx=38, fill="#ffffff", opacity=0.35))
    return doc


def spinner():
    doc = Doc(128, 128)
    for i in range(8):
        a = math.radians(i * 45 - 90)
        x, y = 64 + 44 * math.cos(a), 64 + 44 * math.sin(a)
        doc.add(g(paw_print(0, 0, 13, "#ffffff", opacity=round(0.25 + 0.75 * (i + 1) / 8, 2)),
                  transform="translate(%s %s) rotate(%s)" % (fmt(x), fmt(y), fmt(i * 45))))
    return doc


def loading_bg():
    doc = Doc(540, 960)
    doc.add(rect(0, 0, 540, 960, fill=doc.lin([(0, "#6fcaf5"), (0.6, "#bfe9fb"), (1, "#e9f8ff")])))
    doc.add(circle(430, 150, 70, fill="#fff3a0", opacity=0.9))
    doc.add(circle(430, 150, 100, fill="#fff3a0", opacity=0.25))
    for x, y, s in ((100, 130, 1.0), (300, 230, 0.8), (460, 330, 0.7)):
        doc.add(circle_union([(x - 40 * s, y, 28 * s), (x, y - 16 * s, 38 * s), (x + 42 * s, y, 28 * s)], "#ffffff", 0.1, stroke="#ffffff"))
    doc.add(path("M0 640Q140 560 290 610Q420 650 540 590L540 960L0 960Z", fill="#8fd16a"))
    doc.add(path("M0 720Q200 640 540 720L540 960L0 960Z", fill="#7cc25a"))
    doc.add(path("M-10 860Q270 740 550 860", fill="none", stroke="#ef8c5e", stroke_width=70))
    doc.add(path("M-10 860Q270 740 550 860", fill="none", stroke="#ffffff", stroke_width=4, stroke_dasharray="22 16"))
    import scenery as sc
    doc.add(sc.tree(60, 700, 30, "#5cbf4f"), sc.tree(480, 660, 26, "#62c255", "#ff6b6b"), sc.bush(160, 690, 18, "#4fae4a", "#ffe066"))
    body, top, w = _doge("1_3", 1, "happy", "wave")
    doc.add(g(body, transform="translate(270 800) scale(1.7)"))
    # logo space in the upper middle and progress space near the bottom stay clear
    return doc


def footprint():
    doc = Doc(64, 64)
    doc.add(paw_print(32, 34, 24, "#8a5a36", opacity=0.85))
    return doc


def slider_bg():
    doc = Doc(400, 40)
    doc.add(rect(4, 6, 392, 28, rx=14, fill="#d9c9a8", stroke="#b8a07a", stroke_width=3))
    doc.add(rect(12, 10, 376, 8, rx=4, fill="#000000", opacity=0.12))
    return doc


def slider_fill():
    doc = Doc(400, 40)
    doc.add(rect(6, 8, 388, 24, rx=12, fill=doc.lin([(0, "#ffcf5a"), (1, "#f39233")])))
    doc.add(rect(14, 11, 372, 7, rx=3.5, fill="#ffffff", opacity=0.45))
    return doc


def slider_handle():
    doc = Doc(72, 72)
    doc.add(circle(36, 40, 30, fill="#000000", opacity=0.18))
    doc.add(circle(36, 36, 30, fill="#ffffff", stroke="#b8a07a", stroke_width=4))
    doc.add(paw_print(36, 38, 15, "#f39233"))
    return doc


def ribbon():
    doc = Doc(600, 140)
    for s in (-1, 1):
        x = 300 + s * 230
        doc.add(path(poly_d([(x, 40), (x + s * 70, 40), (x + s * 46, 80), (x + s * 70, 120), (x, 120)]), fill="#c93a3a",
                     stroke="#8a2222", stroke_width=5, stroke_linejoin="round"))
    doc.add(path("M60 20Q300 0 540 20L540 100Q300 80 60 100Z", fill="#ef5350", stroke="#8a2222", stroke_width=5,
                 stroke_linejoin="round"))
    doc.add(path("M80 34Q300 16 520 34", fill="none", stroke="#ffffff", stroke_width=6, opacity=0.4, stroke_linecap="round"))
    return doc


def glow():
    doc = Doc(256, 256)
    doc.add(circle(128, 128, 126, fill=doc.rad([(0, "#fffbe0", 0.95), (0.45, "#ffe98a", 0.55), (1, "#ffd23f", 0)])))
    for i in range(12):
        a0, a1 = math.radians(i * 30), math.radians(i * 30 + 10)
        doc.add(path("M128 128L%sL%sZ" % (P(128 + 126 * math.cos(a0), 128 + 126 * math.sin(a0)),
                                          P(128 + 126 * math.cos(a1), 128 + 126 * math.sin(a1))), fill="#ffffff", opacity=0.18))
    return doc


def album_page():
    doc = Doc(900, 1200)
    doc.add(rect(10, 20, 880, 1170, rx=30, fill="#000000", opacity=0.15))
    doc.add(rect(10, 10, 880, 1170, rx=30, fill="#fffaf0", stroke="#d9b98a", stroke_width=6))
    for y in range(120, 1150, 60):
        doc.add(line(80, y, 860, y, stroke="#f0e2c8", stroke_width=2))
    doc.add(rect(10, 10, 60, 1170, rx=20, fill="#ef6a5a"))
    for y in range(60, 1160, 90):
        doc.add(circle(40, y, 10, fill="#ffffff", stroke="#a83e32", stroke_width=3))
    for x, y, rot in ((820, 80, 20), (120, 1120, -15), (830, 1110, 10)):
        doc.add(g(paw_print(0, 0, 24, "#f3dcb8"), transform="translate(%s %s) rotate(%s)" % (x, y, rot)))
    return doc


def album_frame():
    doc = Doc(200, 200)
    doc.add(rect(12, 16, 180, 180, rx=24, fill="#000000", opacity=0.15))
    doc.add(rect(10, 10, 180, 180, rx=24, fill="#ffffff", stroke="#e0c69a", stroke_width=5))
    doc.add(rect(24, 24, 152, 152, rx=16, fill="#fdf1dc"))
    for x, rot in ((40, -30), (160, 30)):
        doc.add(rect(-18, -8, 36, 16, rx=3, fill="#ffe27a", opacity=0.85, transform="translate(%s 16) rotate(%s)" % (x, rot)))
    return doc


def zee(x, y, s, col="#5a6ad8"):
    d = "M%sL%sL%sL%s" % (P(x - s / 2, y - s / 2), P(x + s / 2, y - s / 2), P(x - s / 2, y + s / 2), P(x + s / 2, y + s / 2))
    return (path(d, fill="none", stroke="#ffffff", stroke_width=s * 0.42, stroke_linecap="round", stroke_linejoin="round") +
            path(d, fill="none", stroke=col, stroke_width=s * 0.22, stroke_linecap="round", stroke_linejoin="round"))


def offline():
    doc = Doc(400, 300)
    doc.add(circle(320, 70, 44, fill="#fff0a8"))
    doc.add(circle(338, 58, 40, fill="#e8f2ff"))
    for x, y, r in ((60, 50, 8), (120, 30, 5), (260, 40, 6), (370, 150, 5)):
        doc.add(polygon(star_pts(x, y, r, r * 0.45), fill="#ffe066"))
    doc.add(ellipse(200, 262, 150, 26, fill="#000000", opacity=0.12))
    doc.add(ellipse(200, 246, 150, 36, fill="#9b6ad8", stroke="#6a3fa8", stroke_width=5))
    doc.add(ellipse(200, 238, 132, 24, fill="#b98ae8"))
    b = BREEDS["2_4"]
    v = dict(b["variants"][1])
    body, top, w = body_front(b, BREEDS["1_5"]["variants"][0], "sleep", key="offline")
    doc.add(g(body, transform="translate(196 250) scale(1.35)"))
    doc.add(zee(300, 120, 26), zee(330, 86, 20), zee(352, 60, 14))
    for x in (90, 310):
        doc.add(coin_art(x, 232, 16))
    return doc


def level_up():
    doc = Doc(400, 300)
    doc.add(circle(200, 150, 140, fill=doc.rad([(0, "#fff6c2", 1), (1, "#ffd36b", 0)])))
    for i in range(16):
        a0, a1 = math.radians(i * 22.5), math.radians(i * 22.5 + 10)
        doc.add(path("M200 150L%sL%sZ" % (P(200 + 150 * math.cos(a0), 150 + 150 * math.sin(a0)),
                                          P(200 + 150 * math.cos(a1), 150 + 150 * math.sin(a1))), fill="#ffffff", opacity=0.3))
    # open gift box with coins bursting out
    doc.add(ellipse(200, 272, 96, 14, fill="#000000", opacity=0.14))
    doc.add(rect(124, 170, 152, 100, rx=10, fill="#ff6b8a", stroke="#c23a5a", stroke_width=5))
    doc.add(rect(188, 170, 24, 100, fill="#ffe066", stroke="#d99a2b", stroke_width=3))
    doc.add(g(rect(-86, -16, 172, 32, rx=8, fill="#ff8aa2", stroke="#c23a5a", stroke_width=5) +
              rect(-12, -16, 24, 32, fill="#ffe066", stroke="#d99a2b", stroke_width=3), transform="translate(196 150) rotate(-14)"))
    for x, y, r in ((170, 120, 20), (216, 100, 22), (246, 132, 16), (150, 86, 14), (200, 60, 16)):
        doc.add(coin_art(x, y, r))
    doc.add(polygon(star_pts(110, 90, 24, 10), fill="#ffd23f", stroke="#d99a2b", stroke_width=3, stroke_linejoin="round"))
    doc.add(polygon(star_pts(300, 80, 18, 8), fill="#ffd23f", stroke="#d99a2b", stroke_width=3, stroke_linejoin="round"))
    rng = random.Random(12)
    for _ in range(18):
        x, y = rng.uniform(30, 370), rng.uniform(20, 200)
        col = rng.choice(["#ff6b8a", "#4fb6f0", "#7ad36a", "#b48cf2", "#ffe066"])
        doc.add(rect(x, y, 10, 6, rx=2, fill=col, transform="rotate(%d %s %s)" % (rng.randint(0, 180), fmt(x), fmt(y))))
    return doc


def rate():
    doc = Doc(400, 260)
    for i in range(5):
        a = math.radians(200 + i * 35)
        x, y = 200 + 150 * math.cos(a), 200 + 130 * math.sin(a)
        r = 30 if i == 2 else 25
        doc.add(polygon(star_pts(x, y, r, r * 0.45), fill="#ffd23f", stroke="#d99a2b", stroke_width=4, stroke_linejoin="round"))
        doc.add(polygon(star_pts(x - 3, y - 4, r * 0.4, r * 0.18), fill="#ffffff", opacity=0.5))
    b = BREEDS["1_3"]
    body, top, w = body_front(b, b["variants"][0], "happy", pose="wave", key="rate")
    doc.add(g(body, transform="translate(200 250) scale(1.15)"))
    doc.add(path(heart_d(300, 170, 16), fill="#ff6b8a", stroke="#d8506f", stroke_width=3))
    return doc


def logo():
    doc = Doc(400, 200)
    doc.add(rect(10, 20, 380, 170, rx=60, fill="#000000", opacity=0.15))
    doc.add(rect(10, 10, 380, 170, rx=60, fill="#ffb84d", stroke="#b86e1c", stroke_width=8))
    doc.add(rect(30, 26, 340, 40, rx=20, fill="#ffffff", opacity=0.3))
    from doge_front import head_front
    b = BREEDS["1_3"]
    hsvg, hd, chin = head_front(b, b["variants"][0], "happy", True, "logo")
    doc.add(g(hsvg, transform="translate(200 104) scale(1.3)"))
    for x in (70, 330):
        doc.add(paw_print(x, 100, 26, "#ffffff", opacity=0.85))
    return doc


def generate(root, man):
    items = {
        "Panel": panel(), "PanelHeader": panel_header(), "Bar_Top": bar_top(), "Bar_Bottom": bar_bottom(),
        "ProgressBg": progress_bg(), "ProgressFill": progress_fill(), "Row": row(), "Dim": dim(), "AdCard": ad_card(),
        "Spinner": spinner(), "LoadingBg": loading_bg(), "Footprint": footprint(), "SliderBg": slider_bg(),
        "SliderFill": slider_fill(), "SliderHandle": slider_handle(), "Ribbon": ribbon(), "Glow": glow(),
        "Album_Page": album_page(), "Album_Frame": album_frame(), "Offline": offline(), "LevelUp": level_up(), "Rate": rate(),
        "Logo": logo(),
    }
    for k in ("Green", "Blue", "Orange", "Grey"):
        items["Button_" + k] = button(k)
    for name, doc in items.items():
        man.write("ui/%s.svg" % name, doc.text())
