"""Contact sheet of the runners as the track shows them: python3 tools/art/contact_sheet.py OUT.png [ZOOM]

One column per breed (houses 1_1 .. 3_6), one row per variant, each run frame drawn at the size it
has on the track of a 540x960 window (times ZOOM, default 1) on a plain track colour. The frames are
rasterised by SDL2_image, the same nanosvg path the game uses, loaded through ctypes.
"""

import ctypes
import ctypes.util
import os
import sys

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
# The 128 px frame is 0.72 world units times DogeRun::BODY_SCALE (1.5) times SIZE_SCALE of its size
# class (game/track/doge_run.h); a 540x960 window shows 50 px per world unit.
FRAME_PX = 0.72 * 1.5 * 50
SIZE_SCALE = (0.95, 1.12, 1.32)
TRACK = (0xc9, 0xa0, 0x6a)


class Rect(ctypes.Structure):
    _fields_ = [("x", ctypes.c_int), ("y", ctypes.c_int), ("w", ctypes.c_int), ("h", ctypes.c_int)]


def _lib(names):
    for n in names:
        try:
            return ctypes.CDLL(n)
        except OSError:
            pass
    sys.exit("contact_sheet: cannot load %s (Debian package libsdl2-image-2.0-0)" % names[0])


def main(argv):
    if len(argv) not in (2, 3):
        sys.exit(__doc__.strip().splitlines()[0])
    out, zoom = argv[1], float(argv[2]) if len(argv) == 3 else 1.0
    sdl = _lib(["libSDL2-2.0.so.0", ctypes.util.find_library("SDL2") or "libSDL2.so"])
    img = _lib(["libSDL2_image-2.0.so.0", ctypes.util.find_library("SDL2_image") or "libSDL2_image.so"])
    vp = ctypes.c_void_p
    sdl.SDL_RWFromFile.restype = vp
    sdl.SDL_RWFromFile.argtypes = [ctypes.c_char_p, ctypes.c_char_p]
    sdl.SDL_RWclose.argtypes = [vp]
    sdl.SDL_CreateRGBSurfaceWithFormat.restype = vp
    sdl.SDL_CreateRGBSurfaceWithFormat.argtypes = [ctypes.c_uint32, ctypes.c_int, ctypes.c_int, ctypes.c_int,
                                                   ctypes.c_uint32]
    sdl.SDL_FillRect.argtypes = [vp, vp, ctypes.c_uint32]
    sdl.SDL_UpperBlit.argtypes = [vp, vp, vp, ctypes.POINTER(Rect)]
    sdl.SDL_FreeSurface.argtypes = [vp]
    img.IMG_LoadSizedSVG_RW.restype = vp
    img.IMG_LoadSizedSVG_RW.argtypes = [vp, ctypes.c_int, ctypes.c_int]
    img.IMG_SavePNG.argtypes = [vp, ctypes.c_char_p]

    cell = round(FRAME_PX * max(SIZE_SCALE) * zoom)
    pad = cell // 8 + 2
    cols, rows = 18, 4
    rgba32 = 376840196 if sys.byteorder == "little" else 373694468  # SDL_PIXELFORMAT_RGBA32
    sheet = sdl.SDL_CreateRGBSurfaceWithFormat(0, cols * (cell + pad) + pad, rows * (cell + pad) + pad, 32, rgba32)
    r, g, b = TRACK
    sdl.SDL_FillRect(sheet, None, (r | g << 8 | b << 16 | 0xff << 24) if sys.byteorder == "little" else
                     (r << 24 | g << 16 | b << 8 | 0xff))
    for n in range(1, rows + 1):
        for i, (c, h) in enumerate((c, h) for c in (1, 2, 3) for h in range(1, 7)):
            px = round(FRAME_PX * SIZE_SCALE[(h - 1) // 2] * zoom)
            path = os.path.join(ROOT, "assets", "dogerun1_%d" % c, "Doge%d_%d_%d_Run_1.svg" % (c, h, n))
            rw = sdl.SDL_RWFromFile(path.encode(), b"rb")
            if not rw:
                sys.exit("contact_sheet: cannot open " + path)
            frame = img.IMG_LoadSizedSVG_RW(rw, px, px)
            sdl.SDL_RWclose(rw)
            if not frame:
                sys.exit("contact_sheet: cannot read " + path)
            at = Rect(pad + i * (cell + pad) + (cell - px) // 2, pad + (n - 1) * (cell + pad) + (cell - px) // 2, px, px)
            sdl.SDL_UpperBlit(frame, None, sheet, ctypes.byref(at))
            sdl.SDL_FreeSurface(frame)
    if img.IMG_SavePNG(sheet, out.encode()) != 0:
        sys.exit("contact_sheet: cannot write " + out)
    sdl.SDL_FreeSurface(sheet)


if __name__ == "__main__":
    main(sys.argv)
