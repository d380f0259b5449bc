#!/usr/bin/python3
"""Synthesises the game's sounds and encodes them as OGG Vorbis under the game's asset tree.

Usage: make_sounds.py [--out SOUNDS_DIR] [--wav-dir DIR] [NAME ...]
Needs oggenc (vorbis-tools). Every stream gets a fixed serial number so re-running gives the same files.
"""

import argparse
import os
import subprocess
import sys
import tempfile
import zlib

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from audio import sounds, synth  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
DEFAULT_OUT = os.path.join(HERE, "..", "assets", "GameMain", "GMResources", "Sounds")


def encode(wav_path, ogg_path, name):
    serial = zlib.crc32(name.encode()) & 0x7FFFFFFF
    subprocess.run(["oggenc", "-Q", "-q", "4", "--serial", str(serial), "-o", ogg_path, wav_path], check=True)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", default=DEFAULT_OUT, help="folder that receives <name>.ogg")
    parser.add_argument("--wav-dir", help="also keep the 16-bit WAV renderings here")
    parser.add_argument("names", nargs="*", help="only these sounds")
    args = parser.parse_args()
    unknown = [n for n in args.names if n not in sounds.SOUNDS]
    if unknown:
        parser.error("unknown sound " + " ".join(unknown) + "; known: " + " ".join(sounds.SOUNDS))
    os.makedirs(args.out, exist_ok=True)
    with tempfile.TemporaryDirectory() as tmp:
        for name in args.names or sounds.SOUNDS:
            samples = sounds.SOUNDS[name]()
            wav_dir = args.wav_dir or tmp
            os.makedirs(wav_dir, exist_ok=True)
            wav = os.path.join(wav_dir, name + ".wav")
            synth.write_wav(wav, samples)
            ogg = os.path.join(args.out, name + ".ogg")
            encode(wav, ogg, name)
            print(f"{name}: {len(samples) / synth.RATE:.3f} s, {os.path.getsize(ogg)} bytes")


if __name__ == "__main__":
    main()
