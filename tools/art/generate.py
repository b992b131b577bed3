#!/usr/bin/env python3
"""Regenerates all of the game's art and sound into assets/.

    python3 tools/art/generate.py            # everything
    python3 tools/art/generate.py doges ui   # only some parts (doges map animals ui sound)
    python3 tools/art/generate.py --run-facing left   # run frames with the head toward -x

Deterministic: the same sources always write byte-identical files.
"""

import json
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
ROOT = os.path.normpath(os.path.join(HERE, "..", "..", "assets"))
MANIFEST = os.path.join(ROOT, "art_manifest.json")


ALL_PARTS = ["doges", "map", "animals", "ui", "sound"]

NOTES = {
    "scale": "Map art: Deco*, Background*, CityMask use 40 viewBox px per world unit; Track, Land, houses, "
             "SaleSign, markers, WaitPoint and the start arches use 80 px per world unit. world_size in files gives "
             "the intended size in world units. The pivot is the image centre unless 'pivot' says otherwise.",
    "city": "Deco{n} (13.5 x 27 units) and Background{n} (13.5 x 26 units) are centred on the city centre. Deco is "
            "transparent over the oval (|x| < 4.3 around the stadium) and inside it. Backgrounds are pre-coloured: "
            "tint them white (CityTable Background FFFFFF) or they darken.",
    "track": "Track.svg centre = oval centre: straights at x = +/-3.25, semicircles r = 3.25 centred 5.5 above and "
             "below, band 1.6 wide; finish line on the right straight 0.6 above the lower semicircle centre.",
    "houses": "{id}.svg is the whole building with a neutral roof; {id}_Roof.svg is the same roof in light greys, "
              "same canvas and alignment, to draw on top tinted with the house HexColor (multiply); "
              "{id}_Speedup.svg is the building for the 'speedup' clip (same geometry, so the roof layer still fits). "
              "Canvas 2 x 2 units; the door threshold is 0.48 units below the centre (the wait point rests at -0.4).",
    "doges": "dogesprite: front bust for shop rows; dogebody: full front sitting body, transparent outside the doge "
             "(tint black for the album silhouette); doge1_c: waiting model, feet at y = 180 of 192, small doges drawn "
             "smaller; doge1_c_share: 512 px waving pose, feet at y = 470; dogerun1_c: {id}_Run_0..3 run cycle.",
    "run_frames": "Top-down run frames are centred on the body. Default orientation: head toward the image top (-y). "
                  "With the runner body rotated -90 deg about z under a root that faces +y, a head-up image faces +x; "
                  "regenerate with --run-facing left for art that faces the travel direction under that rotation.",
    "finger": "tutorial/FingerClick.svg: the fingertip is at the image centre.",
    "markers": "game/MarkerRed and MarkerWhite: bubble markers whose tip is at the bottom centre.",
    "audio": "44100 Hz 16-bit mono. Effects peak -3.5 dBFS, music -9 dBFS. Music loops are whole beats "
             "(Normal 32 beats at 112 bpm, PowerUp 32 beats at 140 bpm, CountDown 4 beats at 120 bpm) and start and end at 0.",
}


class Manifest:
    def __init__(self, root, parts):
        self.root = root
        self.parts = parts
        self.files = {}
        self.notes = NOTES
        if set(parts) != set(ALL_PARTS) and os.path.exists(MANIFEST):
            with open(MANIFEST, "r", encoding="utf-8") as f:
                old = json.load(f)
            for bundle, names in old.get("bundles", {}).items():
                for name in names:
                    self.files["%s/%s" % (bundle, name)] = old.get("files", {}).get("%s/%s" % (bundle, name))
        self.written = set()

    def write(self, rel, data, info=None):
        full = os.path.join(self.root, rel)
        os.makedirs(os.path.dirname(full), exist_ok=True)
        mode = "wb" if isinstance(data, (bytes, bytearray)) else "w"
        with open(full, mode, **({} if mode == "wb" else {"encoding": "utf-8", "newline": "\n"})) as f:
            f.write(data)
        self.files[rel] = info
        self.written.add(rel)

    def save(self):
        bundles = {}
        for rel in sorted(self.files):
            bundle, name = rel.split("/", 1)
            bundles.setdefault(bundle, []).append(name)
        info = {rel: self.files[rel] for rel in sorted(self.files) if self.files[rel]}
        out = {"generator": "tools/art/generate.py", "bundles": bundles, "files": info, "notes": self.notes}
        with open(MANIFEST, "w", encoding="utf-8", newline="\n") as f:
            json.dump(out, f, indent=1, sort_keys=True)
            f.write("\n")


def main(argv):
    import artconfig
    args = []
    it = iter(argv)
    for a in it:
        if a == "--run-facing":
            artconfig.RUN_FACING = next(it, "up")
        elif a.startswith("--run-facing="):
            artconfig.RUN_FACING = a.split("=", 1)[1]
        else:
            args.append(a)
    if artconfig.RUN_FACING not in ("up", "left"):
        sys.exit("--run-facing must be 'up' or 'left'")
    parts = args or list(ALL_PARTS)
    unknown = [p for p in parts if p not in ALL_PARTS]
    if unknown:
        sys.exit("unknown part(s): %s (choose from doges map animals ui sound)" % " ".join(unknown))
    man = Manifest(ROOT, parts)
    if "doges" in parts:
        import doges
        doges.generate(ROOT, man)
    if "map" in parts:
        import citymap
        citymap.generate(ROOT, man)
    if "animals" in parts:
        import animals
        animals.generate(ROOT, man)
    if "ui" in parts:
        import ui
        ui.generate(ROOT, man)
    if "sound" in parts:
        import sound
        sound.generate(ROOT, man)
    man.save()
    print("wrote %d files" % len(man.written))


if __name__ == "__main__":
    main(sys.argv[1:])
