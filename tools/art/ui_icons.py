"""Interface icons (bundle icon): currency, toggles, upgrades, boosts, badges, app icon."""

import math
from svg import Doc, circle, ellipse, path, rect, g, fmt, P, smooth_d, poly_d, outline_of, mix, lighten, darken, polygon, star_pts, line
from shapes import circle_union, filled, oval, disc, sparkle, heart_d, paw_print
from gamefx import coin_art
from glyphs import number

OW = 4.0  # icon outline width


def _shadow(doc, cx=64, cy=118, rx=40, ry=6):
    doc.add(ellipse(cx, cy, rx, ry, fill="#000000", opacity=0.14))


def icon(draw, size=128):
    doc = Doc(size, size)
    draw(doc)
    return doc


def coin_icon(dark):
    def d(doc):
        _shadow(doc)
        doc.add(coin_art(64, 60, 52, dark))
    return icon(d)


def cash(doc):
    _shadow(doc)
    top = [(64, 14), (100, 30), (112, 50), (16, 50), (28, 30)]
    doc.add(polygon([(28, 30), (64, 14), (100, 30), (112, 50), (64, 112), (16, 50)], fill="#ff6fb1", stroke="#b83a78", stroke_width=OW,
                    stroke_linejoin="round"))
    doc.add(polygon([(16, 50), (112, 50), (64, 112)], fill="#ff4f9a"))
    doc.add(polygon([(40, 50), (88, 50), (64, 112)], fill="#ff86c0"))
    doc.add(polygon([(28, 30), (64, 14), (100, 30), (88, 50), (40, 50)], fill="#ffa8d2"))
    doc.add(polygon([(44, 30), (64, 20), (84, 30), (76, 44), (52, 44)], fill="#ffd3e8"))
    doc.add(polygon([(28, 30), (64, 14), (100, 30), (112, 50), (64, 112), (16, 50)], fill="none", stroke="#b83a78", stroke_width=OW,
                    stroke_linejoin="round"))
    doc.add(sparkle(96, 22, 10, "#ffffff"))


def level(doc):
    _shadow(doc)
    doc.add(circle(64, 64, 54, fill="#3d8fe0", stroke="#245d9a", stroke_width=OW))
    doc.add(circle(64, 64, 44, fill="#5aa9f2"))
    doc.add(polygon(star_pts(64, 68, 40, 18), fill="#ffd23f", stroke="#d99a2b", stroke_width=OW, stroke_linejoin="round"))
    doc.add(polygon(star_pts(60, 62, 16, 7), fill="#ffffff", opacity=0.45))


def options(doc):
    _shadow(doc)
    pts = []
    for i in range(32):
        a = math.radians(i * 360 / 32 - 90)
        r = 54 if (i // 2) % 2 == 0 else 42
        pts.append((64 + r * math.cos(a), 62 + r * math.sin(a)))
    doc.add(path(smooth_d(pts, tension=0.25), fill="#8fa1b8", stroke="#55667d", stroke_width=OW, stroke_linejoin="round"))
    doc.add(circle(64, 62, 34, fill="#b4c3d6"))
    doc.add(circle(64, 62, 16, fill="#55667d"))
    doc.add(circle(64, 62, 9, fill="#e8eef6"))
    doc.add(path("M40 44A30 30 0 0 1 70 32", fill="none", stroke="#ffffff", stroke_width=5, stroke_linecap="round", opacity=0.6))


def album(doc):
    _shadow(doc)
    doc.add(rect(22, 16, 84, 100, rx=10, fill="#b8733a", stroke="#7a4a22", stroke_width=OW))
    doc.add(rect(30, 20, 74, 90, rx=8, fill="#fff6e4"))
    doc.add(rect(22, 12, 80, 100, rx=10, fill="#ef6a5a", stroke="#a83e32", stroke_width=OW))
    doc.add(rect(22, 12, 16, 100, rx=6, fill="#d24f42"))
    doc.add(disc(68, 56, 24, "#ffffff", 3, stroke="#a83e32"))
    doc.add(paw_print(68, 58, 14, "#ef6a5a"))
    doc.add(rect(50, 90, 36, 6, rx=3, fill="#ffffff", opacity=0.7))


def share(doc):
    _shadow(doc)
    doc.add(circle(64, 62, 52, fill="#45b35a", stroke="#2a7a3a", stroke_width=OW))
    for (x1, y1), (x2, y2) in (((40, 62), (84, 38)), ((40, 62), (84, 86))):
        doc.add(line(x1, y1, x2, y2, stroke="#ffffff", stroke_width=7, stroke_linecap="round"))
    for x, y in ((40, 62), (84, 38), (84, 86)):
        doc.add(circle(x, y, 11, fill="#ffffff"))
        doc.add(circle(x, y, 5, fill="#45b35a"))


def close(doc):
    _shadow(doc)
    doc.add(circle(64, 64, 52, fill="#c23b3b"))
    doc.add(circle(64, 60, 52, fill="#ef5350", stroke="#a82e2e", stroke_width=OW))
    doc.add(ellipse(52, 34, 22, 10, fill="#ffffff", opacity=0.35))
    doc.add(path("M44 40L84 80M84 40L44 80", stroke="#ffffff", stroke_width=13, stroke_linecap="round"))


def back(doc):
    _shadow(doc)
    doc.add(circle(64, 64, 52, fill="#2d6fb8"))
    doc.add(circle(64, 60, 52, fill="#3d8fe0", stroke="#245d9a", stroke_width=OW))
    doc.add(ellipse(52, 34, 22, 10, fill="#ffffff", opacity=0.35))
    doc.add(path("M70 36L44 60L70 84M46 60L88 60", fill="none", stroke="#ffffff", stroke_width=12, stroke_linecap="round",
                 stroke_linejoin="round"))


def _slash(doc):
    doc.add(line(24, 104, 104, 24, stroke="#ffffff", stroke_width=16, stroke_linecap="round"))
    doc.add(line(24, 104, 104, 24, stroke="#ef5350", stroke_width=9, stroke_linecap="round"))


def _round_bg(doc, col):
    doc.add(circle(64, 66, 54, fill=darken(col, 0.2)))
    doc.add(circle(64, 62, 54, fill=col, stroke=darken(col, 0.35), stroke_width=OW))
    doc.add(ellipse(50, 34, 24, 10, fill="#ffffff", opacity=0.3))


def music(off):
    def d(doc):
        _round_bg(doc, "#9b6ad8" if not off else "#a9aab8")
        doc.add(path("M50 84L50 36L92 28L92 76", fill="none", stroke="#ffffff", stroke_width=8, stroke_linejoin="round"))
        doc.add(path("M50 36L92 28L92 40L50 48Z", fill="#ffffff"))
        doc.add(ellipse(42, 86, 12, 9, fill="#ffffff", transform="rotate(-20 42 86)"))
        doc.add(ellipse(84, 78, 12, 9, fill="#ffffff", transform="rotate(-20 84 78)"))
        if off:
            _slash(doc)
    return icon(d)


def sound(off):
    def d(doc):
        _round_bg(doc, "#f39233" if not off else "#a9aab8")
        doc.add(path("M30 50L46 50L66 32L66 92L46 74L30 74Z", fill="#ffffff", stroke="#ffffff", stroke_width=4,
                     stroke_linejoin="round"))
        if off:
            doc.add(path("M78 48L100 76M100 48L78 76", stroke="#ffffff", stroke_width=8, stroke_linecap="round"))
        else:
            for r in (14, 26):
                doc.add(path("M%sA%s %s 0 0 1 %s" % (P(74, 62 - r), fmt(r), fmt(r), P(74, 62 + r)), fill="none", stroke="#ffffff",
                             stroke_width=7, stroke_linecap="round"))
    return icon(d)


def vibrate(off):
    def d(doc):
        _round_bg(doc, "#2fbcb0" if not off else "#a9aab8")
        doc.add(rect(46, 26, 36, 70, rx=8, fill="#ffffff"))
        doc.add(rect(51, 34, 26, 48, rx=3, fill="#2fbcb0" if not off else "#a9aab8"))
        doc.add(circle(64, 89, 3, fill="#2fbcb0" if not off else "#a9aab8"))
        if not off:
            for s in (-1, 1):
                x = 64 + s * 28
                doc.add(path("M%sL%sL%sL%s" % (P(x, 40), P(x + s * 6, 50), P(x - s * 2, 60), P(x + s * 6, 72)), fill="none",
                             stroke="#ffffff", stroke_width=5, stroke_linecap="round", stroke_linejoin="round"))
        else:
            _slash(doc)
    return icon(d)


def speed(doc):
    _shadow(doc, 60, 116)
    shoe = "M18 84Q18 64 30 58L52 50Q60 46 64 54Q70 64 86 66Q108 70 110 86Q110 96 98 96L26 96Q18 96 18 84Z"
    doc.add(path(shoe, fill="#3d8fe0", stroke="#245d9a", stroke_width=OW, stroke_linejoin="round"))
    doc.add(path("M20 88L108 88Q110 96 98 98L26 98Q18 98 20 88Z", fill="#ffffff", stroke="#245d9a", stroke_width=3))
    for x in (44, 54, 64):
        doc.add(line(x - 4, 58 + (x - 44) * 0.3, x + 6, 66 + (x - 44) * 0.2, stroke="#ffffff", stroke_width=4, stroke_linecap="round"))
    doc.add(path("M74 72Q88 74 100 80", fill="none", stroke="#ffd23f", stroke_width=6, stroke_linecap="round"))
    bolt = [(86, 8), (62, 42), (76, 42), (66, 66), (98, 28), (82, 28), (92, 8)]
    doc.add(polygon(bolt, fill="#ffd23f", stroke="#d99a2b", stroke_width=3.5, stroke_linejoin="round"))
    for y in (64, 76):
        doc.add(line(4, y, 14, y, stroke="#7fc8f0", stroke_width=5, stroke_linecap="round"))


def price(doc):
    _shadow(doc)
    bag = "M42 40Q20 64 22 88Q24 112 64 112Q104 112 106 88Q108 64 86 40Z"
    doc.add(path(bag, fill="#d9a25a", stroke="#8a5a2a", stroke_width=OW, stroke_linejoin="round"))
    doc.add(path("M44 40Q40 22 52 20Q58 28 64 20Q70 28 76 20Q88 22 84 40Z", fill="#d9a25a", stroke="#8a5a2a", stroke_width=OW,
                 stroke_linejoin="round"))
    doc.add(rect(40, 36, 48, 10, rx=5, fill="#ef5350", stroke="#a82e2e", stroke_width=3))
    doc.add(coin_art(64, 80, 22))
    doc.add(ellipse(40, 70, 6, 14, fill="#ffffff", opacity=0.3))


def countdown(doc):
    _shadow(doc)
    doc.add(rect(56, 6, 16, 14, rx=4, fill="#8fa1b8", stroke="#55667d", stroke_width=3))
    doc.add(rect(90, 22, 14, 10, rx=3, fill="#8fa1b8", stroke="#55667d", stroke_width=3, transform="rotate(40 97 27)"))
    doc.add(circle(64, 70, 46, fill="#ffcf4a", stroke="#c98510", stroke_width=OW))
    doc.add(circle(64, 70, 36, fill="#ffffff"))
    for i in range(12):
        a = math.radians(i * 30)
        r1 = 30 if i % 3 else 26
        doc.add(line(64 + r1 * math.cos(a), 70 + r1 * math.sin(a), 64 + 33 * math.cos(a), 70 + 33 * math.sin(a),
                     stroke="#8a8a9a", stroke_width=3 if i % 3 == 0 else 2, stroke_linecap="round"))
    doc.add(path("M64 70L64 44", stroke="#ef5350", stroke_width=5, stroke_linecap="round"))
    doc.add(path("M64 70L82 78", stroke="#3a3440", stroke_width=5, stroke_linecap="round"))
    doc.add(circle(64, 70, 5, fill="#3a3440"))
    doc.add(path("M36 50A34 34 0 0 1 56 36", fill="none", stroke="#ffffff", stroke_width=4, stroke_linecap="round", opacity=0.7))


def video(doc):
    _shadow(doc)
    doc.add(rect(14, 26, 100, 76, rx=16, fill="#3a9c4e"))
    doc.add(rect(14, 22, 100, 76, rx=16, fill="#45b35a", stroke="#2a7a3a", stroke_width=OW))
    doc.add(rect(24, 32, 80, 56, rx=10, fill="#7ed98e"))
    doc.add(path("M54 42L82 60L54 78Z", fill="#ffffff", stroke="#ffffff", stroke_width=6, stroke_linejoin="round"))
    doc.add(line(44, 102, 36, 116, stroke="#2a7a3a", stroke_width=6, stroke_linecap="round"))
    doc.add(line(84, 102, 92, 116, stroke="#2a7a3a", stroke_width=6, stroke_linecap="round"))
    doc.add(sparkle(106, 20, 10, "#ffe066", "#d99a2b", 1.5))


BADGE_COLS = {
    0: ("#d9dde4", "#b3bac6", "#8d95a3"),
    1: ("#f0a56a", "#cd7f32", "#8a4f1c"),
    2: ("#eef2f7", "#b8c2cf", "#6f7b8c"),
    3: ("#fff09a", "#ffcc33", "#c98510"),
}


def badge(rank, size):
    doc = Doc(size, size)
    k = size / 128.0
    c1, c2, c3 = BADGE_COLS[rank]
    body = []
    if rank == 0:
        body.append(circle(64, 64, 46, fill="#ffffff", fill_opacity=0.35, stroke="#b3bac6", stroke_width=6, stroke_dasharray="10 7"))
        body.append(paw_print(64, 66, 16, "#c3c9d3"))
    else:
        # ribbons
        for s, col in ((-1, "#ef5350"), (1, "#3d8fe0")):
            body.append(path(poly_d([(64 + s * 8, 70), (64 + s * 30, 70), (64 + s * 36, 122), (64 + s * 22, 112), (64 + s * 12, 122)]),
                             fill=col, stroke=darken(col, 0.3), stroke_width=3, stroke_linejoin="round"))
        pts = []
        for i in range(24):
            a = math.radians(i * 15)
            r = 50 if i % 2 == 0 else 44
            pts.append((64 + r * math.cos(a), 58 + r * math.sin(a)))
        body.append(polygon(pts, fill=c2, stroke=c3, stroke_width=4, stroke_linejoin="round"))
        body.append(circle(64, 58, 36, fill=c1, stroke=c3, stroke_width=3))
        body.append(paw_print(64, 62, 17, c3))
        for i in range(rank):
            x = 64 + (i - (rank - 1) / 2.0) * 20
            body.append(polygon(star_pts(x, 26 + abs(i - (rank - 1) / 2.0) * 3, 9, 4), fill="#ffffff", stroke=c3, stroke_width=2))
        body.append(path("M36 44A32 32 0 0 1 58 26", fill="none", stroke="#ffffff", stroke_width=4, stroke_linecap="round",
                         opacity=0.75))
        if rank == 3:
            body.append(sparkle(100, 24, 10, "#ffffff"))
            body.append(sparkle(26, 88, 7, "#ffffff"))
    doc.add(g(body, transform="scale(%s)" % fmt(k)) if k != 1 else body)
    return doc


def boost(label, c1, c2):
    def d(doc):
        _shadow(doc)
        pts = []
        for i in range(28):
            a = math.radians(i * 360 / 28)
            r = 56 if i % 2 == 0 else 48
            pts.append((64 + r * math.cos(a), 62 + r * math.sin(a)))
        doc.add(polygon(pts, fill=c2, stroke=darken(c2, 0.35), stroke_width=OW, stroke_linejoin="round"))
        doc.add(circle(64, 62, 42, fill=doc.rad([(0, lighten(c1, 0.3)), (1, c1)])))
        doc.add(circle(64, 62, 42, fill="none", stroke="#ffffff", stroke_width=3, opacity=0.7))
        h = 34 if len(label) <= 2 else 28
        doc.add(number(label, 64, 62 + h / 2, h, "#ffffff", darken(c2, 0.45)))
    return icon(d)


def coin_pile(doc):
    _shadow(doc, 64, 116, 50, 7)
    for x, y in ((40, 96), (88, 96), (64, 100), (52, 78), (76, 78), (64, 58)):
        doc.add(ellipse(x, y + 4, 22, 8, fill="#c98510"))
        doc.add(ellipse(x, y, 22, 8, fill="#ffd23f", stroke="#c98510", stroke_width=3))
        doc.add(ellipse(x, y, 13, 4, fill="none", stroke="#e8a317", stroke_width=2))
    doc.add(coin_art(92, 40, 20))
    doc.add(sparkle(30, 40, 10, "#ffffff", "#f0b93a", 1.5))


def chest(doc):
    _shadow(doc, 64, 116, 52, 7)
    doc.add(rect(16, 56, 96, 56, rx=8, fill="#b8733a", stroke="#6e4020", stroke_width=OW))
    for x in (34, 94):
        doc.add(rect(x - 5, 56, 10, 56, fill="#ffcc33", stroke="#c98510", stroke_width=2))
    # open lid with coins spilling
    doc.add(path("M16 58L24 22Q64 6 104 22L112 58Z", fill="#cf8a4a", stroke="#6e4020", stroke_width=OW, stroke_linejoin="round"))
    doc.add(path("M24 50Q64 30 104 50L104 58L24 58Z", fill="#ffd23f", stroke="#c98510", stroke_width=3))
    for x, y in ((42, 46), (64, 40), (86, 46), (54, 50), (76, 50)):
        doc.add(circle(x, y, 8, fill="#ffd23f", stroke="#c98510", stroke_width=2))
    doc.add(rect(54, 70, 20, 22, rx=4, fill="#ffcc33", stroke="#c98510", stroke_width=3))
    doc.add(circle(64, 80, 4, fill="#6e4020"))
    for x, y, r in ((24, 20, 10), (106, 14, 12), (64, 12, 8)):
        doc.add(sparkle(x, y, r, "#ffffff", "#f0b93a", 1.5))


def boost_slot(doc):
    doc.add(rect(8, 10, 112, 112, rx=24, fill="#000000", opacity=0.18))
    doc.add(rect(8, 6, 112, 112, rx=24, fill="#2f4a7a", fill_opacity=0.55, stroke="#ffffff", stroke_width=5))
    doc.add(rect(18, 16, 92, 92, rx=18, fill="none", stroke="#ffffff", stroke_width=2, opacity=0.35))
    doc.add(path("M22 40Q26 20 46 18", fill="none", stroke="#ffffff", stroke_width=4, stroke_linecap="round", opacity=0.5))


def profit2x(doc):
    _shadow(doc)
    doc.add(circle(64, 62, 54, fill="#f39233", stroke="#b0601a", stroke_width=OW))
    doc.add(circle(64, 62, 44, fill=doc.rad([(0, "#ffd38a"), (1, "#ffab40")])))
    doc.add(coin_art(46, 54, 22))
    doc.add(coin_art(60, 46, 22))
    doc.add(number("x2", 80, 98, 30, "#ffffff", "#b0601a"))
    doc.add(path("M92 18L106 34L98 34L98 44L86 44L86 34L78 34Z", fill="#45b35a", stroke="#2a7a3a", stroke_width=2.5,
                 stroke_linejoin="round"))


def app_icon():
    from doge_data import BREEDS
    from doge_front import body_front
    doc = Doc(512, 512)
    bgf = doc.lin([(0, "#7fd3f7"), (1, "#4fa8e8")])
    doc.add(rect(0, 0, 512, 512, rx=112, fill=bgf))
    for i in range(16):
        a0, a1 = math.radians(i * 22.5), math.radians(i * 22.5 + 11)
        doc.add(path("M256 300L%sL%sZ" % (P(256 + 600 * math.cos(a0), 300 + 600 * math.sin(a0)),
                                          P(256 + 600 * math.cos(a1), 300 + 600 * math.sin(a1))), fill="#ffffff", opacity=0.1))
    doc.add(path("M0 400Q128 340 256 370Q384 400 512 350L512 400Q512 512 400 512L112 512Q0 512 0 400Z", fill="#7ccf5a"))
    doc.add(path("M40 452Q256 360 472 452", fill="none", stroke="#ef8c5e", stroke_width=40, stroke_linecap="round"))
    doc.add(path("M40 452Q256 360 472 452", fill="none", stroke="#ffffff", stroke_width=4, stroke_dasharray="20 14"))
    b = BREEDS["1_3"]
    v = dict(b["variants"][0])
    v["acc"] = [("bandana", "#e94b3c", "dots")]
    body, top, w = body_front(b, v, "happy", pose="wave", key="app")
    # bust framing: the head fills the upper middle of the icon
    doc.add(g(body, transform="translate(256 %s) scale(3.3)" % fmt(250 + (52 + 37 * 0.9 * 0.62) * 3.3)))
    doc.add(coin_art(92, 120, 40))
    doc.add(coin_art(424, 150, 32))
    doc.add(sparkle(400, 70, 24, "#ffffff"))
    doc.add(sparkle(110, 230, 16, "#ffffff"))
    return doc


def generate(root, man):
    w = lambda name, doc: man.write("icon/%s.svg" % name, doc.text())
    w("Coin_Light", coin_icon(False))
    w("Coin_Dark", coin_icon(True))
    for name, fn in (("Cash", cash), ("Level", level), ("Options", options), ("Album", album), ("Share", share),
                     ("Close", close), ("Back", back), ("Speed", speed), ("Price", price), ("CountDown", countdown),
                     ("Video", video), ("icon_52_1", coin_pile), ("icon_52_3", chest), ("BoostSlot", boost_slot),
                     ("Profit2X", profit2x)):
        w(name, icon(fn))
    w("Music", music(False))
    w("MusicOff", music(True))
    w("Sound", sound(False))
    w("SoundOff", sound(True))
    w("Vibrate", vibrate(False))
    w("VibrateOff", vibrate(True))
    for r in range(4):
        w("badge%d" % r, badge(r, 96))
        w("badge%d_S" % r, badge(r, 64))
        w("badge%d_L" % r, badge(r, 192))
    w("icon_54_1", boost("2X", "#45b35a", "#2f9a48"))
    w("icon_54_3", boost("10X", "#f39233", "#d9731c"))
    w("icon_54_4", boost("50X", "#b06ae0", "#8a44c4"))
    w("AppIcon", app_icon())
