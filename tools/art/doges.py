"""Writes every doge picture: portrait, album body, waiting model, run frames, share pose."""

import os
from svg import Doc, g, fmt, ellipse, circle, path
from shapes import sparkle, heart_d
from doge_data import BREEDS, doge_ids
from doge_front import head_front, body_front, body_dims, Head
from doge_top import run_frame

import artconfig


def _breed(c, h):
    return BREEDS["%d_%d" % (c, h)]


def portrait(b, v, key):
    doc = Doc(256, 256)
    w, h, hs = body_dims(b)
    c_svg, top, _ = body_front(b, v, "normal", key=key)
    # bust: the body drawn large so that the head fills the icon; the canvas cuts the chest
    hd = Head(b)
    head_cy = -h - hd.ry * hs * 0.62
    centre = 124.0
    k = min(168.0 / (2 * hd.rx * hs * 1.08), (centre - 6) / (head_cy - top))
    doc.add(g(c_svg, transform="translate(128 %s) scale(%s)" % (fmt(centre - head_cy * k), fmt(k))))
    return doc


def album_body(b, v, key, size=256, ground=236, expr="normal", pose="sit", shadow=False, tail_rot=0, head_rot=0,
               scale=1.45, extras=""):
    doc = Doc(size, size)
    svg_body, top, w = body_front(b, v, expr, pose=pose, tail_rot=tail_rot, head_rot=head_rot, key=key)
    if shadow:
        doc.add(ellipse(size / 2, ground, w * 0.75 * scale, 7 * scale, fill="#000000", opacity=0.16))
    doc.add(g(svg_body, transform="translate(%s %s) scale(%s)" % (fmt(size / 2), fmt(ground), fmt(scale))))
    if extras:
        doc.add(extras)
    return doc


def share_pose(b, v, key):
    size = 512
    _svg, top, w = body_front(b, v, "happy", pose="wave", key=key)
    height = -top + 4
    scale = min(380.0 / height, 420.0 / (w * 2.0))
    ground = 470
    fx = []
    for x, y, r, col in ((92, 120, 16, "#fff1a8"), (420, 96, 20, "#fff1a8"), (446, 250, 12, "#ffffff"),
                         (70, 300, 11, "#ffffff")):
        fx.append(sparkle(x, y, r, col, "#f0b93a", 2))
    for x, y, s, col in ((400, 170, 13, "#ff7b9c"), (118, 200, 10, "#ff9cb6")):
        fx.append(path(heart_d(x, y, s), fill=col, stroke="#d8506f", stroke_width=2))
    return album_body(b, v, key, size, ground, "happy", "wave", True, tail_rot=-12, head_rot=-6, scale=scale,
                      extras="".join(fx))


def run_doc(b, v, key, frame):
    doc = Doc(128, 128)
    body = run_frame(b, v, frame, key)
    rot = " rotate(-90)" if artconfig.RUN_FACING == "left" else ""
    doc.add(g(body, transform="translate(64 64)%s scale(1.25)" % rot))
    return doc


def generate(root, manifest):
    for did, c, h, n in doge_ids():
        b = _breed(c, h)
        v = b["variants"][n - 1]
        files = {
            "dogesprite/%s.svg" % did: portrait(b, v, did),
            "dogebody/%s.svg" % did: album_body(b, v, did),
            "doge1_%d/%s.svg" % (c, did): album_body(b, v, did, size=192, ground=180, shadow=True,
                                                     tail_rot=8, head_rot=5, scale=1.1),
            "doge1_%d_share/%s_Share.svg" % (c, did): share_pose(b, v, did),
        }
        for f in range(4):
            files["dogerun1_%d/%s_Run_%d.svg" % (c, did, f)] = run_doc(b, v, did, f)
        info = {
            "dogesprite/%s.svg" % did: dict(view="front bust", size_class=b["size"], breed=b["name"]),
            "dogebody/%s.svg" % did: dict(view="front, sitting", feet_y=236, size_class=b["size"]),
            "doge1_%d/%s.svg" % (c, did): dict(view="front, sitting, head tilted", feet_y=180, size_class=b["size"]),
            "doge1_%d_share/%s_Share.svg" % (c, did): dict(view="front, waving", feet_y=470),
        }
        for rel, doc in files.items():
            extra = info.get(rel)
            if extra is None:
                extra = dict(facing="head toward the image top (-y)" if artconfig.RUN_FACING == "up"
                             else "head toward the image left (-x)", frames=4, pivot="body centre = image centre")
            manifest.write(rel, doc.text(), extra)
