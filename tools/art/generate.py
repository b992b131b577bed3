#!/usr/bin/env python3
"""Regenerates all of the game's art and sound into assets/.

    python3 tools/art/generate.py            # everything
    python3 tools/art/generate.py doges ui   # only some parts (doges map animals ui sound)

Deterministic: the same sources always write byte-identical files.
"""

import json
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
ROOT = os.path.normpath(os.path.join(HERE, "..", "..", "assets"))
MANIFEST = os.path.join(ROOT, "art_manifest.json")


class Manifest:
    def __init__(self, root, parts):
        self.root = root
        self.parts = parts
        self.files = {}
        self.notes = {}
        if os.path.exists(MANIFEST):
            with open(MANIFEST, "r", encoding="utf-8") as f:
                old = json.load(f)
            for bundle, names in old.get("bundles", {}).items():
                for name in names:
                    self.files["%s/%s" % (bundle, name)] = old.get("files", {}).get("%s/%s" % (bundle, name))
            self.notes = old.get("notes", {})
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
    parts = argv or ["doges", "map", "animals", "ui", "sound"]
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
