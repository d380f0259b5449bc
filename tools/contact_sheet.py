#!/usr/bin/python3
"""Lays the made sprites out on one review sheet (checkered backdrop, names under each).

Usage: contact_sheet.py [--src SPRITES_DIR] [--out FILE] [--zoom N] [--max-side PX] [NAME_PREFIX ...]
The sheet is for looking at, not for the game; write it outside the repository.
"""

import argparse
import os

from PIL import Image, ImageDraw

HERE = os.path.dirname(os.path.abspath(__file__))
DEFAULT_SRC = os.path.join(HERE, "..", "assets", "GameMain", "GMResources", "UI", "Sprites")


def checker(w, h, cell=12):
    img = Image.new("RGBA", (w, h), (200, 200, 206, 255))
    d = ImageDraw.Draw(img)
    for y in range(0, h, cell):
        for x in range((y // cell) % 2 * cell, w, cell * 2):
            d.rectangle([x, y, x + cell - 1, y + cell - 1], fill=(160, 162, 172, 255))
    return img


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--src", default=DEFAULT_SRC)
    parser.add_argument("--out", default="/tmp/zorvek_contact_sheet.png")
    parser.add_argument("--zoom", type=float, default=1.0, help="scale applied to every sprite")
    parser.add_argument("--max-side", type=int, default=540, help="larger sprites are shrunk to this")
    parser.add_argument("--width", type=int, default=1600)
    parser.add_argument("names", nargs="*")
    args = parser.parse_args()
    items = []
    for root, _, files in sorted(os.walk(args.src)):
        for f in sorted(files):
            if not f.endswith(".png"):
                continue
            name = os.path.relpath(os.path.join(root, f), args.src)[:-4]
            if args.names and not any(name.startswith(p) for p in args.names):
                continue
            img = Image.open(os.path.join(root, f)).convert("RGBA")
            s = args.zoom
            s = min(s, args.max_side / max(img.width * s, img.height * s) * s)
            if s != 1.0:
                img = img.resize((max(1, int(img.width * s)), max(1, int(img.height * s))), Image.LANCZOS)
            items.append((name, img))
    pad, label_h = 16, 16
    rows, row, x, row_h = [], [], pad, 0
    for name, img in items:
        if x + img.width + pad > args.width and row:
            rows.append((row, row_h))
            row, x, row_h = [], pad, 0
        row.append((x, name, img))
        x += max(img.width, 7 * len(name)) + pad
        row_h = max(row_h, img.height + label_h)
    if row:
        rows.append((row, row_h))
    height = pad + sum(h + pad for _, h in rows)
    sheet = checker(args.width, height)
    d = ImageDraw.Draw(sheet)
    y = pad
    for row, row_h in rows:
        for x, name, img in row:
            sheet.alpha_composite(img, (x, y))
            d.text((x, y + img.height + 2), name, fill=(20, 20, 30, 255))
        y += row_h + pad
    sheet.save(args.out)
    print(args.out)


if __name__ == "__main__":
    main()
