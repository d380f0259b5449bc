#!/usr/bin/python3
"""Writes assets/ART.md, the catalogue of the made sprites and sounds, from the files themselves.

Usage: make_catalogue.py [--assets ASSETS_DIR]
"""

import argparse
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from PIL import Image  # noqa: E402

from art import catalogue  # noqa: E402
from audio import sounds  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
DEFAULT_ASSETS = os.path.join(HERE, "..", "assets")
RES = os.path.join("GameMain", "GMResources")


def ogg_seconds(path):
    """Playback length from the last Ogg page's granule position (samples) and the stream's rate."""
    with open(path, "rb") as f:
        data = f.read()
    rate = int.from_bytes(data[data.index(b"\x01vorbis") + 12:][:4], "little")
    last = data.rindex(b"OggS")
    granule = int.from_bytes(data[last + 6:last + 14], "little")
    return granule / rate


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--assets", default=DEFAULT_ASSETS)
    args = parser.parse_args()
    lines = [
        "# Zorvek art catalogue",
        "",
        "Made by the scripts in `tools/` (see `tools/README.md`); do not edit these files by hand.",
        "Sprites are RGBA PNGs drawn at their size on the 1080 x 1920 canvas. Asset names are the",
        "paths below `GMResources/UI/Sprites/` without `.png`. Nine-slice borders are in pixels,",
        "left, top, right, bottom.",
        "",
        "| Asset name | File | Size | Nine-slice | What it is for |",
        "|---|---|---|---|---|",
    ]
    for name, sprite in catalogue.SPRITES.items():
        rel = os.path.join(RES, "UI", "Sprites", name + ".png")
        with Image.open(os.path.join(args.assets, rel)) as im:
            size = f"{im.width} x {im.height}"
        border = ", ".join(str(b) for b in sprite.border) if sprite.border else "-"
        lines.append(f"| `{name}` | `{rel}` | {size} | {border} | {sprite.purpose} |")
    lines += [
        "",
        "Sounds are OGG Vorbis, mono, 44.1 kHz, peak-normalised (music to -2 dBFS, effects to -1 dBFS);",
        "the sound table's `AssetName` is the file's base name.",
        "",
        "| Asset name | File | Length | What it is for |",
        "|---|---|---|---|",
    ]
    for name in sounds.SOUNDS:
        rel = os.path.join(RES, "Sounds", name + ".ogg")
        seconds = ogg_seconds(os.path.join(args.assets, rel))
        lines.append(f"| `{name}` | `{rel}` | {seconds:.2f} s | {sounds.PURPOSES[name]} |")
    out = os.path.join(args.assets, "ART.md")
    with open(out, "w", encoding="utf-8") as f:
        f.write("\n".join(lines) + "\n")
    print(out)


if __name__ == "__main__":
    main()
