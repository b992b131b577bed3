"""The 18 doge breeds (one per house) and their 4 variants each.

Colour roles: main (base fur), light (muzzle, chest, cheeks), mark (markings,
saddles, spots), ear (optional ear colour), eye (optional iris colour).
Accessory lists: (kind, colour[, colour2]) items, drawn in every view.
"""

# shared fur colours
WHITE = "#fbf7f0"
CREAM = "#f6e2bf"
TAN = "#dc9a55"
RED = "#e58b3e"
GOLD = "#efb45a"
BROWN = "#a0643a"
CHOC = "#6e452c"
BLACK = "#3d3737"
GREY = "#858d98"
SILVER = "#c9ced6"
FAWN = "#e3b47c"
APRICOT = "#f1bd86"

# accessory colours (bright, friendly)
C_RED = "#e94b3c"
C_BLUE = "#3d8fe0"
C_GREEN = "#45b35a"
C_YELLOW = "#f7c934"
C_PINK = "#f58fb8"
C_PURPLE = "#9b6ad8"
C_ORANGE = "#f39233"
C_TEAL = "#2fbcb0"
C_NAVY = "#2f4a7a"
C_GOLD = "#f6c443"


def V(main, light, mark=None, acc=(), ear=None, eye=None, extra=()):
    return dict(main=main, light=light, mark=mark or main, acc=list(acc), ear=ear, eye=eye,
                extra=list(extra))


BREEDS = {
    # ---------------------------------------------------------------- city 1: green park
    "1_1": dict(name="Chihuahua", size=0, ears="bat", ear_len=1.15, head="round", head_w=1.04, snout=0.4,
                muzzle="light", face=[], body=["chest"], tail="thin", coat="smooth", legs=0.9, bulk=0.92,
                variants=[
                    V(FAWN, CREAM, acc=[("collar", C_RED)]),
                    V(CREAM, WHITE, acc=[("bandana", C_GREEN, "dots")]),
                    V(CHOC, TAN, acc=[("bow", C_PINK), ("collar", C_PINK)], extra=["brows"]),
                    V(WHITE, WHITE, "#5b4a44", acc=[("sunglasses", "#2b2b33"), ("cap", C_BLUE)],
                      extra=["eyepatch", "patches"]),
                ]),
    "1_2": dict(name="Pomeranian", size=0, ears="pointy", ear_len=0.7, head="fluffy", head_w=1.08, snout=0.3,
                muzzle="light", face=[], body=["chest"], tail="fluffy", coat="fluffy", legs=0.7, bulk=1.05,
                variants=[
                    V("#f0a046", "#f8d29c", acc=[("collar", C_BLUE)]),
                    V(CREAM, WHITE, acc=[("flower", C_PINK), ("collar", C_PINK)]),
                    V(WHITE, WHITE, acc=[("bowtie", C_RED)]),
                    V("#4a3f3c", "#d9995c", acc=[("crown", C_GOLD), ("bowtie", C_PURPLE)], extra=["brows"]),
                ]),
    "1_3": dict(name="Shiba", size=1, ears="pointy", ear_len=1.0, head="round", head_w=1.1, snout=0.6,
                muzzle="light", face=["cheeks"], body=["chest"], tail="curl", coat="smooth", legs=1.0, bulk=1.0,
                variants=[
                    V(RED, "#fbeedb", acc=[("collar", C_GREEN)]),
                    V("#c98d52", "#fbeedb", "#7a5034", acc=[("bandana", C_RED, "dots")], extra=["sesame"]),
                    V("#3f3635", "#f6e7d2", acc=[("headband", C_RED), ("collar", C_RED)], extra=["brows"]),
                    V("#f2d6a6", WHITE, acc=[("glasses", "#3a3a44"), ("bowtie", C_BLUE)]),
                ]),
    "1_4": dict(name="Beagle", size=1, ears="long", ear_len=1.0, head="round", head_w=1.0, snout=0.7,
                muzzle="light", face=["blaze"], body=["chest", "saddle"], tail="straight", coat="smooth",
                legs=0.95, bulk=1.05,
                variants=[
                    V(TAN, WHITE, "#3f3533", ear=BROWN, acc=[("collar", C_BLUE)]),
                    V("#eccd8e", WHITE, "#d29a55", ear="#d9a862", acc=[("bandana", C_ORANGE, "stripes")]),
                    V("#c0663a", WHITE, "#8a4326", ear="#9c4f2b", acc=[("cap", C_RED), ("collar", C_YELLOW)]),
                    V(SILVER, WHITE, "#47474f", ear="#6a5a52", acc=[("flowercrown", C_PINK), ("bowtie", C_TEAL)],
                      extra=["ticks"]),
                ]),
    "1_5": dict(name="Golden", size=2, ears="floppy", ear_len=1.0, head="round", head_w=1.04, snout=0.8,
                muzzle="same", face=[], body=["chest"], tail="plume", coat="feather", legs=1.0, bulk=1.0,
                variants=[
                    V(GOLD, "#f8d99a", ear="#dc9a45", acc=[("collar", C_RED)]),
                    V("#f3d7a2", "#fbecd0", ear="#e6bd7c", acc=[("bandana", C_BLUE, "dots")]),
                    V("#cf7c3c", "#eaaa6c", ear="#b4622c", acc=[("cap", C_GREEN), ("collar", C_GREEN)]),
                    V("#e2a04a", "#f6d08e", ear="#c98636", acc=[("sunglasses", "#2b2b33"), ("crown", C_GOLD)]),
                ]),
    "1_6": dict(name="Husky", size=2, ears="pointy", ear_len=1.05, head="round", head_w=1.05, snout=0.75,
                muzzle="light", face=["husky"], body=["chest"], tail="plume", coat="smooth", legs=1.0, bulk=1.05,
                variants=[
                    V(WHITE, WHITE, "#7c8591", eye="#5fb6ee", acc=[("collar", C_RED)]),
                    V(WHITE, WHITE, "#3f4249", eye="#5fb6ee", acc=[("bandana", C_PURPLE, "dots")]),
                    V(WHITE, WHITE, "#b9683c", eye="#9a6a3a", acc=[("headband", C_BLUE), ("collar", C_BLUE)]),
                    V(WHITE, WHITE, "#8a7868", eye="#5fb6ee", acc=[("sunglasses", "#30303a"), ("cap", C_ORANGE)]),
                ]),
    # ---------------------------------------------------------------- city 2: seaside town
    "2_1": dict(name="Pug", size=0, ears="fold", ear_len=1.0, head="round", head_w=1.12, snout=0.15,
                muzzle="dark", face=["wrinkle", "darkeyes"], body=[], tail="curl", coat="smooth", legs=0.75,
                bulk=1.15,
                variants=[
                    V("#e6c18b", "#e6c18b", "#4a3e3a", acc=[("collar", C_TEAL)]),
                    V("#3f3a3b", "#3f3a3b", "#2a2526", acc=[("lei", C_PINK, C_YELLOW)]),
                    V("#f0b878", "#f0b878", "#5a463c", acc=[("sailor", C_BLUE), ("collar", C_BLUE)]),
                    V("#cfc7bb", "#cfc7bb", "#4b4444", acc=[("sunglasses", "#2b2b33"), ("straw", C_RED)]),
                ]),
    "2_2": dict(name="Dachshund", size=0, ears="long", ear_len=1.05, head="round", head_w=0.96, snout=0.85,
                muzzle="same", face=[], body=[], tail="thin", coat="smooth", legs=0.55, bulk=0.95, long=1.35,
                variants=[
                    V("#b8602f", "#d9874c", acc=[("collar", C_YELLOW)]),
                    V("#3c3232", "#c9884a", acc=[("bandana", C_BLUE, "stripes")], extra=["brows"]),
                    V("#e6c08a", "#f3d9af", acc=[("sailor", C_NAVY), ("collar", C_RED)]),
                    V(CHOC, "#a8744a", "#d9b48c", acc=[("pirate", "#2e2a30"), ("bandana", C_RED, "dots")],
                      extra=["dapple"]),
                ]),
    "2_3": dict(name="Dalmatian", size=1, ears="floppy", ear_len=0.75, head="round", head_w=1.0, snout=0.7,
                muzzle="same", face=["spots"], body=["spots"], tail="thin", coat="smooth", legs=1.05, bulk=0.95,
                variants=[
                    V(WHITE, WHITE, "#2f2b2d", ear="#2f2b2d", acc=[("collar", C_RED)]),
                    V(WHITE, WHITE, "#7b4a30", ear="#7b4a30", acc=[("lei", C_ORANGE, C_PINK)]),
                    V(WHITE, WHITE, "#d59a4c", ear="#d59a4c", acc=[("captain", C_NAVY), ("collar", C_NAVY)]),
                    V(WHITE, WHITE, "#3d4a6a", ear="#3d4a6a", acc=[("sunglasses", "#2b2b33"), ("bandana", C_TEAL, "stripes")]),
                ]),
    "2_4": dict(name="Poodle", size=1, ears="fluffy", ear_len=1.0, head="fluffy", head_w=0.95, snout=0.7,
                muzzle="same", face=["topknot"], body=[], tail="pom", coat="curly", legs=1.05, bulk=0.9,
                variants=[
                    V(WHITE, WHITE, acc=[("bow", C_PINK)]),
                    V("#f1bf8c", "#f6d6b0", acc=[("lei", C_PURPLE, C_YELLOW)]),
                    V("#443f44", "#5a555a", acc=[("tophat", "#2b2730"), ("bowtie", C_RED)]),
                    V("#f6b6cc", "#fbd4e1", acc=[("starglasses", C_YELLOW), ("bow", C_BLUE)]),
                ]),
    "2_5": dict(name="Labrador", size=2, ears="floppy", ear_len=0.85, head="square", head_w=1.08, snout=0.85,
                muzzle="same", face=[], body=[], tail="otter", coat="smooth", legs=1.0, bulk=1.08,
                variants=[
                    V("#ebc47e", "#f5dcac", ear="#d9ab62", acc=[("collar", C_RED)]),
                    V("#3b3738", "#4c4748", acc=[("bandana", C_YELLOW, "dots")]),
                    V("#764a2f", "#8d5d3e", acc=[("straw", C_BLUE), ("collar", C_BLUE)]),
                    V("#d08b4b", "#e6ae74", ear="#b8733a", acc=[("sunglasses", "#2b2b33"), ("captain", C_NAVY)]),
                ]),
    "2_6": dict(name="Great Dane", size=2, ears="floppy", ear_len=0.7, head="long", head_w=0.92, snout=1.0,
                muzzle="dark", face=["darkeyes"], body=[], tail="thin", coat="smooth", legs=1.3, bulk=1.0,
                variants=[
                    V("#d8a96a", "#d8a96a", "#4a3d38", acc=[("collar", C_GREEN)]),
                    V(WHITE, WHITE, "#35312f", ear="#35312f", acc=[("bandana", C_BLUE, "stripes")],
                      extra=["patches", "nomask"]),
                    V("#7f8c9b", "#8f9aa8", "#5b6470", acc=[("captain", WHITE), ("collar", C_NAVY)]),
                    V("#a8743e", "#a8743e", "#3e302a", acc=[("pirate", "#2e2a30"), ("sunglasses", "#2b2b33")],
                      extra=["stripes"]),
                ]),
    # ---------------------------------------------------------------- city 3: snowy peaks
    "3_1": dict(name="Westie", size=0, ears="pointy", ear_len=0.75, head="fluffy", head_w=1.06, snout=0.4,
                muzzle="same", face=["bushybrows"], body=[], tail="straight", coat="fluffy", legs=0.75, bulk=1.0,
                variants=[
                    V(WHITE, WHITE, acc=[("scarf", C_RED, WHITE)]),
                    V("#f4e6cc", "#fbf3e4", acc=[("beanie", C_BLUE, WHITE)]),
                    V("#d5dbe2", "#eef1f4", acc=[("earmuffs", C_PINK), ("scarf", C_PINK, WHITE)]),
                    V("#ecd3a2", "#f7e8cc", acc=[("santa", C_RED), ("goggles", C_ORANGE)]),
                ]),
    "3_2": dict(name="Frenchie", size=0, ears="bat", ear_len=0.95, head="square", head_w=1.15, snout=0.2,
                muzzle="dark", face=["blaze"], body=["chest"], tail="stub", coat="smooth", legs=0.7, bulk=1.2,
                variants=[
                    V("#dcb185", "#f4e4cf", "#4b3c36", acc=[("collar", C_BLUE)]),
                    V(WHITE, WHITE, "#3a3436", acc=[("scarf", C_GREEN, C_YELLOW)], extra=["eyepatch", "patches", "nomask"]),
                    V("#8f98a3", "#d8dde3", "#4a4f58", acc=[("beanie", C_YELLOW, C_RED)]),
                    V("#54463f", "#e9d7c2", "#2c2523", acc=[("goggles", C_TEAL), ("scarf", C_RED, WHITE)],
                      extra=["stripes"]),
                ]),
    "3_3": dict(name="Corgi", size=1, ears="pointy", ear_len=1.25, head="round", head_w=1.05, snout=0.7,
                muzzle="light", face=["blaze", "cheeks"], body=["chest", "socks"], tail="stub", coat="smooth",
                legs=0.55, bulk=1.15, long=1.2,
                variants=[
                    V("#e5903f", WHITE, acc=[("collar", C_RED)]),
                    V("#b8793f", WHITE, "#6a4326", acc=[("scarf", C_BLUE, WHITE)], extra=["sesame"]),
                    V("#3d3634", WHITE, "#d58a48", acc=[("beanie", C_RED, WHITE)], extra=["brows", "tancheeks"]),
                    V("#f0c27c", WHITE, acc=[("crown", C_GOLD), ("scarf", C_PURPLE, C_YELLOW)]),
                ]),
    "3_4": dict(name="Samoyed", size=1, ears="pointy", ear_len=0.85, head="fluffy", head_w=1.1, snout=0.55,
                muzzle="same", face=[], body=[], tail="fluffy", coat="fluffy", legs=0.95, bulk=1.1,
                variants=[
                    V(WHITE, WHITE, acc=[("collar", C_BLUE)]),
                    V("#f5e6c8", "#fbf3e3", acc=[("scarf", C_TEAL, WHITE)]),
                    V("#efdcbc", "#f8ecd8", acc=[("earmuffs", C_PURPLE), ("collar", C_PURPLE)]),
                    V("#e0e4ea", "#f4f6f8", acc=[("goggles", C_PINK), ("beanie", C_GREEN, WHITE)]),
                ]),
    "3_5": dict(name="Bernese", size=2, ears="floppy", ear_len=0.85, head="round", head_w=1.1, snout=0.8,
                muzzle="light", face=["blaze", "brows", "tancheeks"], body=["chest", "socks", "tanlegs"], tail="plume",
                coat="feather", legs=1.0, bulk=1.12,
                variants=[
                    V("#3b3535", WHITE, "#c9793a", acc=[("scarf", C_RED, WHITE)]),
                    V("#5c3b2b", WHITE, "#d99a55", acc=[("beanie", C_BLUE, WHITE)]),
                    V("#4b4f58", WHITE, "#d1925a", acc=[("earmuffs", C_RED), ("collar", C_RED)]),
                    V("#6f3f2a", WHITE, "#e0a062", acc=[("santa", C_RED), ("scarf", C_GREEN, C_RED)]),
                ]),
    "3_6": dict(name="Saint Bernard", size=2, ears="floppy", ear_len=0.8, head="square", head_w=1.16, snout=0.9,
                muzzle="light", face=["blaze", "darkeyes"], body=["chest", "socks", "lightlegs"], tail="plume",
                coat="feather", legs=1.0, bulk=1.28,
                variants=[
                    V("#c2723b", WHITE, "#6a3f26", acc=[("barrel", "#a8693a"), ("collar", C_RED)]),
                    V("#9a5630", WHITE, "#4e2c1b", acc=[("scarf", C_BLUE, WHITE)]),
                    V("#da8c46", WHITE, "#7a4a2c", acc=[("beanie", C_RED, WHITE), ("barrel", "#a8693a"), ("collar", C_GREEN)]),
                    V("#a9693e", WHITE, "#4a2e20", acc=[("goggles", C_YELLOW), ("scarf", C_PURPLE, WHITE)]),
                ]),
}


# Top view (the runner on the track, about 25 px long on a phone): each breed gets its own
# silhouette and a bold pattern so that they tell apart at a glance. Canonical units, head toward -y.
#   rx, ry: body half width and half length; hr: head radius; hip, waist: width there / rx
#   leg: reach of the legs beyond the body (0.3 stubby .. 1.5 long); leg_w: leg thickness
#   ear, ear_l, spread: ear kind (default the breed's), length, outward angle in degrees
#   tail, tail_l: tail kind in the top view, length; fluff: bump depth of a fluffy outline (0 smooth)
#   snout: muzzle length (0 flat .. 1.2 long); base: "light" draws the body in the light colour
#   pat: patterns on the back and head (see doge_top.py)
TOP = {
    "1_1": dict(rx=8.5, ry=11, hr=11.5, leg=1.0, leg_w=2.6, ear_l=1.7, spread=62, tail="thin", tail_l=1.0,
                snout=0.45, pat=[]),
    "1_2": dict(rx=15.5, ry=13.5, hr=12.5, hip=0.95, leg=0.3, ear_l=0.55, spread=30, tail="overback", tail_l=0.9,
                fluff=2.6, snout=0.3, pat=["tailtip"]),
    "1_3": dict(rx=13, ry=17.5, hr=13, leg=0.8, ear_l=1.0, spread=28, tail="ring", snout=0.6,
                pat=["urajiro", "tailring"]),
    "1_4": dict(rx=13, ry=19, hr=12.5, leg=0.85, ear="long", ear_l=1.15, tail="flag", tail_l=0.9, snout=0.75,
                pat=["saddle", "blaze", "socks", "tailtip"]),
    "1_5": dict(rx=16.5, ry=23.5, hr=14.5, leg=0.95, ear_l=1.0, tail="plume", tail_l=1.05, fluff=1.3, snout=0.85,
                pat=["feather"]),
    "1_6": dict(rx=16, ry=23.5, hr=14, leg=1.0, ear_l=1.1, spread=22, tail="plume", tail_l=0.95, snout=0.8,
                pat=["cape", "capehead", "socks"]),
    "2_1": dict(rx=15, ry=13.5, hr=13.5, hip=1.0, leg=0.45, leg_w=4.2, ear_l=1.0, tail="ring", tail_l=0.75,
                snout=0.05, pat=["mask", "wrinkle", "eel"]),
    "2_2": dict(rx=8.5, ry=23, hr=10.5, hip=0.95, leg=0.25, leg_w=3.6, ear="long", ear_l=1.35, tail="thin",
                tail_l=1.0, snout=1.15, pat=[]),
    "2_3": dict(rx=12, ry=19.5, hr=12, waist=0.82, hip=0.85, leg=1.25, leg_w=3.0, ear_l=0.85, tail="thin",
                tail_l=1.15, snout=0.8, pat=["bigspots"]),
    "2_4": dict(rx=13.5, ry=18.5, hr=11, leg=1.1, leg_w=2.4, tail="pom", snout=0.85, pat=["clip"]),
    "2_5": dict(rx=18, ry=23, hr=15, hip=0.95, waist=1.0, leg=0.9, leg_w=5.0, ear_l=0.85, tail="otter",
                tail_l=1.0, snout=0.75, pat=[]),
    "2_6": dict(rx=14.5, ry=24, hr=12.5, waist=0.8, hip=0.78, leg=1.55, leg_w=3.6, ear_l=0.7, tail="thin",
                tail_l=1.0, snout=1.0, pat=["mask"]),
    "3_1": dict(rx=13, ry=15.5, hr=12.5, hip=1.0, leg=0.35, leg_w=4.0, ear_l=1.0, spread=20, tail="carrot",
                tail_l=1.0, fluff=2.2, snout=0.4, pat=[]),
    "3_2": dict(rx=15, ry=14, hr=14, hip=0.9, leg=0.45, leg_w=4.4, ear_l=1.0, spread=55, tail="stub",
                snout=0.05, pat=["mask"]),
    "3_3": dict(rx=12.5, ry=21, hr=12.5, hip=0.95, leg=0.3, leg_w=4.2, ear_l=1.45, spread=26, tail="stub",
                snout=0.7, pat=["collar", "blaze", "socks"]),
    "3_4": dict(rx=16, ry=19, hr=13.5, hip=0.95, leg=0.6, leg_w=4.4, ear_l=0.85, spread=20, tail="overback",
                tail_l=1.2, fluff=2.8, snout=0.55, pat=[]),
    "3_5": dict(rx=17.5, ry=23.5, hr=14.5, leg=0.9, leg_w=5.0, ear_l=0.85, tail="plume", tail_l=1.0, fluff=1.3,
                snout=0.8, pat=["tanlegs", "socks", "blaze", "bib", "tailtip", "feather"]),
    "3_6": dict(rx=19.5, ry=23.5, hr=15.5, hip=0.98, waist=1.0, leg=0.85, leg_w=6.0, ear_l=0.8, tail="plume",
                tail_l=0.85, fluff=1.0, snout=0.6, base="light", pat=["mantle", "blaze", "tailtip"]),
}
for _k, _t in TOP.items():
    BREEDS[_k]["top"] = _t


def doge_ids():
    for c in (1, 2, 3):
        for h in range(1, 7):
            for n in range(1, 5):
                yield "Doge%d_%d_%d" % (c, h, n), c, h, n
