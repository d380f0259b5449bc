#!/usr/bin/python3
"""Draws every Zorvek sprite and writes it under the game's asset tree.

Usage: make_sprites.py [--out ASSETS_DIR] [--borders-only] [NAME_PREFIX ...]
Without prefixes every sprite is drawn; names are asset names such as "Game/YXJM_kuai_0".
Beside each picture with nine-slice borders goes "<name>.png.json", which the game's asset
loader reads: {"border": {"left": L, "top": T, "right": R, "bottom": B}} in pixels.
--borders-only rewrites those files without drawing.
"""

import argparse
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from art import catalogue  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
DEFAULT_OUT = os.path.join(HERE, "..", "assets", "GameMain", "GMResources", "UI", "Sprites")


def write_borders(name, sprite, out):
    """Writes the borders file of a sprite, or removes a stale one when it has no borders."""
    path = os.path.join(out, name + ".png.json")
    if not sprite.border:
        if os.path.exists(path):
            os.remove(path)
        return
    left, top, right, bottom = sprite.border
    document = {"border": {"left": left, "top": top, "right": right, "bottom": bottom}}
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        f.write(json.dumps(document) + "\n")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", default=DEFAULT_OUT, help="folder that receives <name>.png")
    parser.add_argument("--borders-only", action="store_true", help="only write the nine-slice border files")
    parser.add_argument("names", nargs="*", help="only sprites whose name starts with one of these")
    args = parser.parse_args()
    chosen = [n for n in catalogue.SPRITES if not args.names or any(n.startswith(p) for p in args.names)]
    if not chosen:
        parser.error("no sprite matches " + " ".join(args.names))
    for name in chosen:
        write_borders(name, catalogue.SPRITES[name], args.out)
        if args.borders_only:
            continue
        image = catalogue.SPRITES[name].draw()
        path = os.path.join(args.out, name + ".png")
        os.makedirs(os.path.dirname(path), exist_ok=True)
        image.save(path, optimize=True)
        print(f"{name}: {image.width}x{image.height}, {os.path.getsize(path)} bytes")


if __name__ == "__main__":
    main()
