"""Game-bundle sprites: sale sign, markers, wait point, city mask, lock, labels, effects and particles."""

import math
import random
from svg import (Doc, circle, ellipse, path, rect, g, fmt, P, smooth_d, poly_d, outline_of, mix, lighten, darken, polygon,
                 star_pts, line)
from shapes import circle_union, filled, oval, disc, sparkle, heart_d, paw_print


def coin_art(cx, cy, r, dark=False):
    base, rim, ink = ("#ffd23f", "#e8a317", "#c98510") if not dark else ("#b9b9c0", "#8f8f98", "#77777f")
    out = [circle(cx, cy + r * 0.1, r, fill=darken(rim, 0.15)),
           circle(cx, cy, r, fill=rim, stroke=outline_of(rim), stroke_width=max(1.5, r * 0.07)),
           circle(cx, cy, r * 0.78, fill=base),
           circle(cx, cy, r * 0.78, fill="none", stroke=ink, stroke_width=max(1, r * 0.05), opacity=0.6)]
    # paw emblem on the coin
    out.append(paw_print(cx, cy + r * 0.05, r * 0.42, ink, opacity=0.85))
    out.append(path("M%sA%s %s 0 0 1 %s" % (P(cx - r * 0.55, cy - r * 0.3), fmt(r * 0.62), fmt(r * 0.62), P(cx + r * 0.1, cy - r * 0.62)),
                    fill="none", stroke="#ffffff", stroke_width=max(1.5, r * 0.1), stroke_linecap="round", opacity=0.7))
    return "".join(out)


def sale_sign():
    doc = Doc(160, 160)
    doc.add(ellipse(80, 128, 56, 10, fill="#000000", opacity=0.15))
    # little picket fence around the plot
    for x in range(30, 134, 13):
        doc.add(path(poly_d([(x - 4, 128), (x - 4, 108), (x, 103), (x + 4, 108), (x + 4, 128)]), fill="#ffffff",
                     stroke="#c9b8a0", stroke_width=1.5))
    doc.add(rect(26, 112, 108, 5, fill="#ffffff", stroke="#c9b8a0", stroke_width=1.3))
    # posts
    for x in (50, 110):
        doc.add(rect(x - 4, 60, 8, 66, rx=3, fill="#a8673d", stroke=outline_of("#a8673d"), stroke_width=2))
    # board
    doc.add(rect(24, 30, 112, 62, rx=12, fill="#8a5030"))
    doc.add(rect(24, 26, 112, 62, rx=12, fill="#ffe2a8", stroke="#b8733a", stroke_width=3))
    doc.add(rect(32, 34, 96, 46, rx=8, fill="#fff3d6"))
    # red ribbon corner and a house emblem on top
    doc.add(path("M104 26L136 26L136 52Z", fill="#ef5350"))
    doc.add(path("M112 26L136 50", stroke="#ffffff", stroke_width=2, opacity=0.7))
    doc.add(disc(80, 22, 15, "#ef5350", 2.5))
    doc.add(path("M71 24L80 15L89 24L89 31L71 31Z", fill="#ffffff"))
    doc.add(rect(78, 25, 5, 6, fill="#ef5350"))
    return doc


def marker(red):
    doc = Doc(72, 84)
    col = "#ff5a5f" if red else "#ffffff"
    ink = "#ffffff" if red else "#9aa3b0"
    doc.add(ellipse(36, 80, 12, 3.5, fill="#000000", opacity=0.18))
    # The two differ in shape as well as colour: the red one is a square-shouldered bubble with
    # a double chevron, the white one a round bubble with a single arrow.
    if red:
        d = "M36 76Q31 68 24 64L14 64Q8 64 8 58L8 14Q8 8 14 8L58 8Q64 8 64 14L64 58Q64 64 58 64L48 64Q41 68 36 76Z"
    else:
        d = "M36 76Q30 66 22 60A28 28 0 1 1 50 60Q42 66 36 76Z"
    doc.add(path(d, fill=darken(col, 0.12), transform="translate(0 2)"))
    doc.add(path(d, fill=col, stroke=outline_of(col) if red else "#aeb6c2", stroke_width=3, stroke_linejoin="round"))
    doc.add(ellipse(27, 20 if red else 22, 9, 5, fill="#ffffff", opacity=0.4 if red else 0.9))
    if red:
        # two chevrons: it can be bought now
        for y in (18, 34):
            doc.add(path(f"M36 {y}L52 {y + 14}L44 {y + 14}L36 {y + 6}L28 {y + 14}L20 {y + 14}Z",
                         fill=ink, stroke=ink, stroke_width=2, stroke_linejoin="round"))
    else:
        # upward arrow: something can be bought or upgraded here
        doc.add(path("M36 18L50 34L41 34L41 48L31 48L31 34L22 34Z", fill=ink, stroke=ink, stroke_width=2,
                     stroke_linejoin="round"))
    return doc


def wait_point():
    doc = Doc(96, 64)
    doc.add(ellipse(48, 32, 44, 26, fill="#ffffff", opacity=0.35))
    doc.add(ellipse(48, 32, 44, 26, fill="none", stroke="#ffffff", stroke_width=3, stroke_dasharray="8 6", opacity=0.8))
    doc.add(g(paw_print(0, 0, 18, "#ffffff", opacity=0.85), transform="translate(48 34) scale(1 0.7)"))
    return doc


def city_mask():
    W, H = 540, 1040
    doc = Doc(W, H)
    fog = doc.lin([(0, "#c9d6ea", 0.93), (0.5, "#dfe6f2", 0.9), (1, "#c9d6ea", 0.93)], 0, 0, 0, 1)
    doc.add(rect(0, 0, W, H, fill=fog))
    rng = random.Random(404)
    # soft cloud banks
    for k in range(22):
        x = rng.uniform(-20, W + 20)
        y = rng.uniform(20, H - 20)
        r = rng.uniform(40, 80)
        doc.add(circle_union([(x - r * 0.8, y + r * 0.2, r * 0.6), (x, y - r * 0.2, r * 0.8), (x + r * 0.8, y + r * 0.2, r * 0.6)],
                             "#f4f7fc", 0.1, stroke="#f4f7fc"))
    for k in range(14):
        x, y = rng.uniform(30, W - 30), rng.uniform(30, H - 30)
        doc.add(ellipse(x, y, rng.uniform(50, 110), rng.uniform(14, 26), fill="#ffffff", opacity=0.35))
    # edge clouds (bigger, brighter)
    for y0 in (0, H):
        for i in range(8):
            x = i * 76
            doc.add(circle_union([(x, y0, 58), (x + 38, y0 + (24 if y0 == 0 else -24), 44)], "#ffffff", 3, stroke="#dbe4f2"))
    # a clear rounded plaque in the middle for the lock, level, cost and buttons drawn by code
    doc.add(rect(70, 380, 400, 280, rx=40, fill="#ffffff", opacity=0.55))
    doc.add(rect(70, 380, 400, 280, rx=40, fill="none", stroke="#ffffff", stroke_width=5, opacity=0.9))
    for x, y, r in ((120, 360, 10), (430, 690, 12), (470, 340, 7), (80, 700, 8)):
        doc.add(sparkle(x, y, r, "#ffffff"))
    return doc


def lock():
    doc = Doc(128, 128)
    doc.add(ellipse(64, 118, 36, 6, fill="#000000", opacity=0.15))
    doc.add(path("M38 60L38 42A26 26 0 0 1 90 42L90 60", fill="none", stroke="#8a93a6", stroke_width=14, stroke_linecap="round"))
    doc.add(path("M38 60L38 42A26 26 0 0 1 90 42L90 60", fill="none", stroke="#c3cad8", stroke_width=8, stroke_linecap="round"))
    doc.add(rect(22, 56, 84, 58, rx=14, fill="#e8a317"))
    doc.add(rect(22, 52, 84, 58, rx=14, fill="#ffd23f", stroke="#c98510", stroke_width=3.5))
    doc.add(rect(30, 58, 30, 8, rx=4, fill="#ffffff", opacity=0.5))
    doc.add(circle(64, 78, 9, fill="#6b4a1a"))
    doc.add(path("M60 80L57 96L71 96L68 80Z", fill="#6b4a1a"))
    return doc


def profit_label_bg():
    doc = Doc(220, 80)
    doc.add(rect(6, 12, 208, 62, rx=31, fill="#000000", opacity=0.15))
    doc.add(rect(6, 6, 208, 62, rx=31, fill="#fffbe8", stroke="#f0b93a", stroke_width=4))
    doc.add(rect(22, 14, 150, 12, rx=6, fill="#ffffff", opacity=0.8))
    doc.add(coin_art(38, 37, 20))
    return doc


def track_levelup():
    doc = Doc(512, 512)
    ring = doc.rad([(0, "#ffffff", 0), (0.62, "#fff6b0", 0), (0.78, "#ffe066", 0.85), (0.86, "#ffffff", 1),
                    (0.94, "#ffd23f", 0.6), (1, "#ffd23f", 0)], 0.5, 0.5, 0.5)
    doc.add(circle(256, 256, 250, fill=ring))
    glow = doc.rad([(0, "#fffbe0", 0.55), (1, "#fffbe0", 0)], 0.5, 0.5, 0.5)
    doc.add(circle(256, 256, 170, fill=glow))
    for i in range(12):
        a = math.radians(i * 30)
        x1, y1 = 256 + math.cos(a) * 120, 256 + math.sin(a) * 120
        x2, y2 = 256 + math.cos(a) * 190, 256 + math.sin(a) * 190
        doc.add(line(x1, y1, x2, y2, stroke="#ffffff", stroke_width=8 if i % 2 == 0 else 4, stroke_linecap="round",
                     opacity=0.85))
    for i in range(8):
        a = math.radians(i * 45 + 22.5)
        doc.add(sparkle(256 + math.cos(a) * 220, 256 + math.sin(a) * 220, 22 if i % 2 else 14, "#fff6b0", "#f0b93a", 2))
    # speed chevrons in the middle
    for dy in (-30, 10):
        doc.add(path("M%sL%sL%s" % (P(216, 276 + dy), P(256, 236 + dy), P(296, 276 + dy)), fill="none", stroke="#ffffff",
                     stroke_width=16, stroke_linecap="round", stroke_linejoin="round", opacity=0.9))
    return doc


def puff():
    doc = Doc(64, 64)
    doc.add(circle_union([(22, 38, 14), (40, 38, 15), (31, 25, 15), (48, 28, 9), (16, 26, 9)], "#ffffff", 2.5,
                         stroke="#d7dde8"))
    doc.add(circle(26, 24, 5, fill="#ffffff"))
    return doc


def sparkle_doc():
    doc = Doc(64, 64)
    doc.add(sparkle(32, 32, 28, "#fff6b0", "#f0b93a", 2.5))
    doc.add(circle(32, 32, 5, fill="#ffffff"))
    return doc


def coin_doc():
    doc = Doc(64, 64)
    doc.add(coin_art(32, 31, 27))
    return doc


def star_doc():
    doc = Doc(64, 64)
    doc.add(polygon(star_pts(32, 34, 29, 13), fill="#ffd23f", stroke="#e09a1e", stroke_width=3, stroke_linejoin="round"))
    doc.add(polygon(star_pts(29, 30, 12, 5.5), fill="#ffffff", opacity=0.45))
    return doc


def heart_doc():
    doc = Doc(64, 64)
    doc.add(path(heart_d(32, 32, 26), fill="#ff6b8a", stroke="#d8506f", stroke_width=3, stroke_linejoin="round"))
    doc.add(ellipse(22, 22, 6, 4, fill="#ffffff", opacity=0.6, transform="rotate(-30 22 22)"))
    return doc


def generate(root, man):
    man.write("game/SaleSign.svg", sale_sign().text(), dict(world_size=[2, 2], ppu=80, pivot="centre = slot"))
    man.write("game/MarkerRed.svg", marker(True).text(), dict(world_size=[0.9, 1.05], ppu=80, pivot="tip at bottom centre"))
    man.write("game/MarkerWhite.svg", marker(False).text(), dict(world_size=[0.9, 1.05], ppu=80, pivot="tip at bottom centre"))
    man.write("game/WaitPoint.svg", wait_point().text(), dict(world_size=[1.2, 0.8], ppu=80))
    man.write("game/CityMask.svg", city_mask().text(), dict(world_size=[13.5, 26], ppu=40, pivot="centre = city centre"))
    man.write("game/Lock.svg", lock().text())
    man.write("game/ProfitLabelBg.svg", profit_label_bg().text())
    man.write("game/TrackLevelup.svg", track_levelup().text())
    # particle sprites: in game (as listed for the game objects) and in particle, next to the particle templates
    for bundle in ("game", "particle"):
        man.write("%s/Puff.svg" % bundle, puff().text(), dict(used_by="ParticleShowSmoke"))
        if bundle == "particle":
            man.write("%s/Sparkle.svg" % bundle, sparkle_doc().text(), dict(used_by="ParticleLevelUp"))
        man.write("%s/Coin.svg" % bundle, coin_doc().text(), dict(used_by="ParticleEarn, ParticleOfflineCoinEarn"))
        man.write("%s/Star.svg" % bundle, star_doc().text(), dict(used_by="ParticleBuyEffect, ParticleLevelUp, ParticleUnicornEnd"))
        man.write("%s/Heart.svg" % bundle, heart_doc().text(), dict(used_by="ParticleUnicornEnd"))
