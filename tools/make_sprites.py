#!/usr/bin/python3
"""Draws every Zorvek sprite and writes it under the game's asset tree.

Usage: make_sprites.py [--out ASSETS_DIR] [NAME_PREFIX ...]
Without prefixes every sprite is drawn; names are asset names such as "Game/YXJM_kuai_0".
"""

import argparse
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from art import catalogue  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
DEFAULT_OUT = os.path.join(HERE, "..", "assets", "GameMain", "GMResources", "UI", "Sprites")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", default=DEFAULT_OUT, help="folder that receives <name>.png")
    parser.add_argument("names", nargs="*", help="only sprites whose name starts with one of these")
    args = parser.parse_args()
    chosen = [n for n in catalogue.SPRITES if not args.names or any(n.startswith(p) for p in args.names)]
    if not chosen:
        parser.error("no sprite matches " + " ".join(args.names))
    for name in chosen:
        image = catalogue.SPRITES[name].draw()
        path = os.path.join(args.out, name + ".png")
        os.makedirs(os.path.dirname(path), exist_ok=True)
        image.save(path, optimize=True)
        print(f"{name}: {image.width}x{image.height}, {os.path.getsize(path)} bytes")


if __name__ == "__main__":
    main()
