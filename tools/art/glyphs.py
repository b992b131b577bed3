"""Chunky rounded digits and X drawn as strokes (the art has no text elements)."""

from svg import path, g, fmt

# glyphs in a 10 x 16 box, baseline at 16
GLYPHS = {
    "0": "M5 1C1 1 1 4 1 8C1 12 1 15 5 15C9 15 9 12 9 8C9 4 9 1 5 1Z",
    "1": "M2.5 4L5.5 1L5.5 15",
    "2": "M1.5 4.5C1.5 2 3 1 5 1C7.5 1 8.8 2.6 8.8 4.6C8.8 7 6.5 9 1.5 15L9 15",
    "3": "M1.5 2.5C3 1 7 0.5 8.5 3C9.5 5 8 7.5 5 7.8C8.5 8 9.5 10.5 8.5 12.8C7 15.5 3 15.2 1.2 13.5",
    "4": "M7 15L7 1L1 11L9.5 11",
    "5": "M8.8 1L2.5 1L1.8 7.2C3 6.3 4 6 5.2 6C7.8 6 9 8 9 10.5C9 13.3 7.3 15 5 15C3.3 15 2 14.3 1.2 13",
    "X": "M1.5 6L8.5 15M8.5 6L1.5 15",
    "x": "M2 8L8 15M8 8L2 15",
    "+": "M5 4L5 14M0.5 9L9.5 9",
}
ADV = {"1": 7.5, "X": 10.5, "x": 9.5, "+": 10.5}


def text_width(s, h):
    return sum(ADV.get(ch, 11.0) for ch in s) * h / 16.0


def number(s, x, y, h, fill="#ffffff", outline="#6a3a10", weight=1.0, anchor="middle"):
    """Draw the string s with baseline at y, cap height h."""
    k = h / 16.0
    total = text_width(s, h)
    x0 = x - total / 2 if anchor == "middle" else x
    outer, inner = [], []
    cx = x0
    for ch in s:
        d = GLYPHS[ch]
        t = "translate(%s %s) scale(%s)" % (fmt(cx), fmt(y - h), fmt(k))
        outer.append(path(d, fill="none", stroke=outline, stroke_width=fmt(5.2 * weight), stroke_linecap="round",
                          stroke_linejoin="round", transform=t))
        inner.append(path(d, fill="none", stroke=fill, stroke_width=fmt(2.8 * weight), stroke_linecap="round",
                          stroke_linejoin="round", transform=t))
        cx += ADV.get(ch, 11.0) * k
    return "".join(outer + inner)
