"""Top-down running doge, head pointing up (-y), for the 4-frame run cycle."""

import math
import random

from svg import circle, ellipse, path, g, fmt, P, smooth_d, outline_of, mix, lighten, darken
from shapes import OUT_W, EYE, NOSE, PINK, filled, oval, disc, circle_union, fluffy_d, stroke_limb, shine
import accessories as acc
from doge_front import colours, seed_of

TOP_DIMS = {0: (12.0, 15.5, 14.0), 1: (14.5, 19.5, 15.0), 2: (17.0, 23.5, 16.0)}
W = 2.0  # outline width in the top view


def tail_top(b, c, x, y, ang, size):
    kind = b["tail"]
    col = c["main"]
    k = 0.8 + 0.1 * size
    tip = c["light"] if kind in ("straight", "plume") and c["light"] != col else col
    if kind == "curl":
        body = stroke_limb("M%sC%s %s %s" % (P(0, -2), P(7 * k, 2), P(6 * k, -9 * k), P(0, -7 * k)), col, 6, W)
    elif kind == "plume":
        pts = [(-4, -2), (4, -2), (7 * k, 9 * k), (4 * k, 20 * k), (0, 24 * k), (-4 * k, 20 * k), (-7 * k, 9 * k)]
        body = path(fluffy_d(pts, 10, 1.4), fill=col, stroke=outline_of(col), stroke_width=W, stroke_linejoin="round")
        body += ellipse(0, 19 * k, 3.5 * k, 4 * k, fill=tip)
    elif kind == "fluffy":
        body = circle_union([(0, 0, 7 * k), (3 * k, -7 * k, 7 * k), (-2 * k, -12 * k, 6 * k)], col, W)
    elif kind == "stub":
        body = disc(0, 1, 4.5 * k, col, W)
    elif kind == "pom":
        body = stroke_limb("M%sL%s" % (P(0, 0), P(0, 12 * k)), col, 3.5, W) + circle_union([(0, 14 * k, 5.5 * k)], col, W)
    elif kind == "otter":
        body = stroke_limb("M%sQ%s %s" % (P(0, 0), P(1, 9 * k), P(0, 18 * k)), col, 6.5, W)
    elif kind == "straight":
        body = stroke_limb("M%sL%s" % (P(0, 0), P(0, 17 * k)), col, 4.5, W) + circle(0, 17 * k, 2.4, fill=tip)
    else:  # thin
        body = stroke_limb("M%sQ%s %s" % (P(0, 0), P(2, 10 * k), P(0, 20 * k)), col, 3.4, W)
    return g(body, transform="translate(%s %s) rotate(%s)" % (fmt(x), fmt(y), fmt(ang)))


def ears_top(b, c, hx, hy, hr, frame):
    kind = b["ears"]
    el = b["ear_len"]
    out = []
    flap = math.sin(frame * math.pi / 2 + 0.6)
    for s in (-1, 1):
        if kind in ("pointy", "bat"):
            big = 1.3 if kind == "bat" else 1.0
            a0, a1, at = (172, 228, 205) if s < 0 else (312, 368, 335)
            pt = lambda a, r: (hx + r * math.cos(math.radians(a)), hy + r * math.sin(math.radians(a)))
            rt = hr * (1.3 + 0.42 * el * big)
            p0, p1 = pt(a0, hr * 0.8), pt(a1, hr * 0.8)
            tip = pt(at, rt)
            m0, m1 = pt((a0 + at) / 2 - 4 * s, hr * 1.15 + 0.3 * (rt - hr)), pt((a1 + at) / 2 + 4 * s, hr * 1.15 + 0.3 * (rt - hr))
            pts = [p0, m0, tip, m1, p1, pt((a0 + a1) / 2, hr * 0.55)]
            out.append(filled(smooth_d(pts, tension=0.8), c["ear"], W))
            cx = sum(p[0] for p in pts) / 6
            cy = sum(p[1] for p in pts) / 6
            inner = [(cx + (x - cx) * 0.5, cy + (y - cy) * 0.5) for x, y in pts[:5]]
            out.append(path(smooth_d(inner, tension=0.8), fill=mix(PINK, c["ear"], 0.3)))
        elif kind == "fold":
            out.append(filled(smooth_d([(hx + s * hr * 0.45, hy - hr * 0.55), (hx + s * hr * 1.05, hy - hr * 0.4),
                                        (hx + s * hr * 1.05, hy + hr * 0.05), (hx + s * hr * 0.6, hy - hr * 0.1)]),
                              c["ear"], W))
        elif kind == "fluffy":
            cx = hx + s * hr * 0.95
            out.append(circle_union([(cx + s * 1.5 * flap, hy + 1, hr * 0.42), (cx + s * 2 * flap, hy + hr * 0.6, hr * 0.4)],
                                    c["ear"], W))
        else:
            ln = (0.9 if kind == "floppy" else 1.15) * el
            ang = s * (18 + 10 * flap)
            ex, ey = hx + s * hr * 0.78, hy - hr * 0.25
            d = smooth_d([(0, -2), (s * 5, 0), (s * 6.5, hr * 0.8 * ln), (s * 3, hr * 1.15 * ln), (-s * 1.5, hr * 0.8 * ln)],
                         tension=0.9)
            out.append(g(filled(d, c["ear"], W), transform="translate(%s %s) rotate(%s)" % (fmt(ex), fmt(ey), fmt(ang))))
    return "".join(out)


def run_frame(b, v, frame, key=""):
    """One run frame in canonical top-down units, centred on the body."""
    c = colours(b, v)
    size = b["size"]
    rx, ry, hr = TOP_DIMS[size]
    rx *= b["bulk"]
    ry *= b.get("long", 1.0)
    ph = frame * math.pi / 2
    bounce = math.cos(2 * ph)
    by = 4.0
    body_ry = ry * (1 + 0.025 * bounce)
    hx, hy = 0.0, by - body_ry - hr * 0.45 - 0.8 * bounce
    out = []
    # shadow
    out.append(ellipse(2.5, by + 4, rx + 6, body_ry + hr + 4, fill="#000000", opacity=0.13))
    # tail
    wag = 24 * math.cos(ph)
    out.append(tail_top(b, c, 0, by + body_ry * 0.88, wag, size))
    # legs (trot: front-left with back-right)
    paw = c["light"] if "socks" in b["body"] else darken(c["main"], 0.06)
    leg_amp = 4.5 + 1.2 * size
    pr = 3.6 + 0.7 * size
    for side, front, phase in ((-1, True, 0), (1, True, math.pi), (-1, False, math.pi), (1, False, 0)):
        d = leg_amp * math.sin(ph + phase)
        lx = side * rx * (0.78 if front else 0.82)
        ly = by + (-body_ry * 0.5 if front else body_ry * 0.55) - d
        lx += side * 1.5 * max(0.0, math.cos(ph + phase))
        out.append(oval(lx + side * 2.2, ly, pr, pr * 1.35, paw, W))
        out.append(path("M%sL%s" % (P(lx + side * 2.2 - pr * 0.4, ly - pr * 0.9), P(lx + side * 2.2 - pr * 0.4, ly - pr * 0.3)),
                        stroke=outline_of(paw), stroke_width=0.9, stroke_linecap="round"))
    # body
    fluffy = b["coat"] in ("fluffy", "feather", "curly")
    bpts = [(0, by - body_ry), (rx * 0.8, by - body_ry * 0.72), (rx, by), (rx * 0.82, by + body_ry * 0.72),
            (0, by + body_ry), (-rx * 0.82, by + body_ry * 0.72), (-rx, by), (-rx * 0.8, by - body_ry * 0.72)]
    if b["coat"] == "curly":
        circ = [(0, by - body_ry * 0.55, rx * 0.78), (0, by + body_ry * 0.05, rx * 0.9), (0, by + body_ry * 0.55, rx * 0.78),
                (-rx * 0.35, by - body_ry * 0.1, rx * 0.6), (rx * 0.35, by - body_ry * 0.1, rx * 0.6)]
        out.append(circle_union(circ, c["main"], W))
    elif fluffy:
        out.append(path(fluffy_d(bpts, 16, 1.5), fill=c["main"], stroke=outline_of(c["main"]), stroke_width=W,
                        stroke_linejoin="round"))
    else:
        out.append(filled(smooth_d(bpts), c["main"], W))
    # back markings
    rng = random.Random(seed_of("top" + key))
    marks = list(b["body"]) + list(v["extra"]) + (["husky"] if "husky" in b["face"] else [])
    if "husky" in marks:
        out.append(path(smooth_d([(0, by - body_ry * 0.85), (rx * 0.6, by - body_ry * 0.6), (rx * 0.72, by + body_ry * 0.1),
                                  (rx * 0.4, by + body_ry * 0.75), (0, by + body_ry * 0.88), (-rx * 0.4, by + body_ry * 0.75),
                                  (-rx * 0.72, by + body_ry * 0.1), (-rx * 0.6, by - body_ry * 0.6)]), fill=c["mark"]))
    if "saddle" in marks:
        out.append(path(smooth_d([(0, by - body_ry * 0.45), (rx * 0.72, by - body_ry * 0.2), (rx * 0.66, by + body_ry * 0.45),
                                  (0, by + body_ry * 0.6), (-rx * 0.66, by + body_ry * 0.45), (-rx * 0.72, by - body_ry * 0.2)]),
                        fill=c["mark"]))
    if "sesame" in marks:
        out.append(ellipse(0, by, rx * 0.45, body_ry * 0.75, fill=c["mark"], opacity=0.55))
    if any(m in marks for m in ("spots", "dapple", "ticks")):
        n, rmax = (8, 3.0) if "spots" in marks else (12, 1.6)
        col = c["mark"]
        for _ in range(n):
            for _t in range(20):
                x = rng.uniform(-rx * 0.8, rx * 0.8)
                y = rng.uniform(-body_ry * 0.8, body_ry * 0.8)
                if (x / rx) ** 2 + (y / body_ry) ** 2 < 0.62:
                    break
            out.append(circle(x, by + y, rng.uniform(rmax * 0.55, rmax), fill=col))
    if "patches" in marks:
        out.append(ellipse(rx * 0.3, by - body_ry * 0.2, rx * 0.42, body_ry * 0.3, fill=c["mark"]))
        out.append(ellipse(-rx * 0.35, by + body_ry * 0.4, rx * 0.3, body_ry * 0.22, fill=c["mark"]))
    if "stripes" in marks:
        for k in range(4):
            yy = by - body_ry * 0.5 + k * body_ry * 0.33
            out.append(path("M%sQ%s %s" % (P(-rx * 0.75, yy), P(0, yy - 3), P(rx * 0.75, yy)), fill="none",
                            stroke=c["mark"], stroke_width=1.8, opacity=0.7, stroke_linecap="round"))
    out.append(shine(-rx * 0.35, by - body_ry * 0.3, rx * 0.25, body_ry * 0.3, 0.22))
    # neck accessories
    ny = by - body_ry * 0.82
    out.append(acc.neck_top(v["acc"], ny, rx * 0.62, c, frame))
    # hanging ears go under the head, erect ears on top
    erect = b["ears"] in ("pointy", "bat", "fold")
    if not erect:
        out.append(ears_top(b, c, hx, hy, hr, frame))
    # head
    head_col = c["main"]
    if b["head"] == "fluffy":
        out.append(path(fluffy_d([(hx + hr * 1.05 * math.cos(a), hy + hr * math.sin(a)) for a in
                                  [i * math.pi / 6 for i in range(12)]], 14, 1.3),
                        fill=head_col, stroke=outline_of(head_col), stroke_width=W, stroke_linejoin="round"))
    else:
        out.append(oval(hx, hy, hr * (1.0 + (0.08 if b["head"] == "square" else 0)), hr * 0.95, head_col, W))
    if "husky" in b["face"]:
        out.append(ellipse(hx, hy + 1, hr * 0.75, hr * 0.7, fill=c["mark"]))
    if "blaze" in b["face"] and c["light"] != c["main"]:
        out.append(ellipse(hx, hy - hr * 0.2, hr * 0.16, hr * 0.62, fill=c["light"]))
    if "spots" in b["face"]:
        out.append(circle(hx - hr * 0.4, hy + hr * 0.2, 1.8, fill=c["mark"]))
        out.append(circle(hx + hr * 0.35, hy + hr * 0.35, 1.5, fill=c["mark"]))
    if "eyepatch" in v["extra"]:
        out.append(ellipse(hx + hr * 0.4, hy - hr * 0.3, hr * 0.38, hr * 0.32, fill=c["mark"]))
    if "topknot" in b["face"]:
        out.append(circle_union([(hx, hy + hr * 0.1, hr * 0.55)], c["main"], W))
    out.append(shine(hx - hr * 0.35, hy - hr * 0.2, hr * 0.3, hr * 0.2, 0.25))
    # face seen from above and a little in front: snout at the front edge, eyes behind it
    mcol = mix(c["muzzle"], head_col, 0.35)
    srx, sry = hr * 0.46, hr * (0.26 + 0.12 * b["snout"])
    scy = hy - hr * 0.72
    out.append(ellipse(hx, scy, srx, sry, fill=mcol))
    out.append(ellipse(hx, scy - sry * 0.55, hr * 0.24, hr * 0.15, fill=NOSE))
    out.append(ellipse(hx - hr * 0.07, scy - sry * 0.62, hr * 0.08, hr * 0.04, fill="#ffffff", opacity=0.7))
    eyes_xy = [(hx - hr * 0.45, hy - hr * 0.4), (hx + hr * 0.45, hy - hr * 0.4)]
    for ex, ey in eyes_xy:
        out.append(circle(ex, ey, hr * 0.19, fill=EYE))
        out.append(circle(ex - hr * 0.06, ey - hr * 0.07, hr * 0.075, fill="#ffffff"))
    if erect:
        out.append(ears_top(b, c, hx, hy, hr, frame))
    out.append(acc.head_top(v["acc"], hx, hy, hr, c, frame, eyes_xy))
    return "".join(out)
