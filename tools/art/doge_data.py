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
                muzzle="light", face=["blaze", "brows", "tancheeks"], body=["chest"], tail="plume",
                coat="feather", legs=1.0, bulk=1.12,
                variants=[
                    V("#3b3535", WHITE, "#c9793a", acc=[("scarf", C_RED, WHITE)]),
                    V("#5c3b2b", WHITE, "#d99a55", acc=[("beanie", C_BLUE, WHITE)]),
                    V("#4b4f58", WHITE, "#d1925a", acc=[("earmuffs", C_RED), ("collar", C_RED)]),
                    V("#6f3f2a", WHITE, "#e0a062", acc=[("santa", C_RED), ("scarf", C_GREEN, C_RED)]),
                ]),
    "3_6": dict(name="Saint Bernard", size=2, ears="floppy", ear_len=0.8, head="square", head_w=1.16, snout=0.9,
                muzzle="light", face=["blaze", "darkeyes"], body=["chest"], tail="plume", coat="feather", legs=1.0,
                bulk=1.28,
                variants=[
                    V("#c2723b", WHITE, "#6a3f26", acc=[("barrel", "#a8693a"), ("collar", C_RED)]),
                    V("#9a5630", WHITE, "#4e2c1b", acc=[("scarf", C_BLUE, WHITE)]),
                    V("#da8c46", WHITE, "#7a4a2c", acc=[("beanie", C_RED, WHITE), ("barrel", "#a8693a"), ("collar", C_GREEN)]),
                    V("#a9693e", WHITE, "#4a2e20", acc=[("goggles", C_YELLOW), ("scarf", C_PURPLE, WHITE)]),
                ]),
}


def doge_ids():
    for c in (1, 2, 3):
        for h in range(1, 7):
            for n in range(1, 5):
                yield "Doge%d_%d_%d" % (c, h, n), c, h, n
