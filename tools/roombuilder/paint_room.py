#!/usr/bin/env python3
"""Paints a room colour map from text, for designers who prefer a text editor to a paint program.

    python3 tools/roombuilder/paint_room.py ROOM.txt assets/rooms/NAME.png [--settings FILE]

ROOM.txt holds one line per row of cells, top row first, one character per cell: the tile type's
"symbol" from the room settings (default assets/data/RegularRoomSettings.json: '.' floor, '#' wall,
'D' door, 'K' key, 'g' gem, '+' grow token, 'u' unstable wall); ' ' or '_' is no cell. Short rows
are filled with no cells. Check the result with `roombuilder --show assets/rooms/NAME.png`.
Only the Python standard library is used.
"""
import argparse
import json
import os
import struct
import sys
import zlib


def read_palette(settings_file):
    with open(settings_file, encoding="utf-8") as f:
        doc = json.load(f)
    palette = {" ": (0, 0, 0, 0), "_": (0, 0, 0, 0)}
    for t in doc["fields"]["tileTypes"]:
        symbol, color = t.get("symbol"), t.get("color", "#FFFFFFFF")
        if not symbol or not color.startswith("#") or len(color) not in (7, 9):
            continue
        value = int(color[1:], 16)
        if len(color) == 7:
            value = (value << 8) | 0xFF
        palette[symbol] = ((value >> 24) & 0xFF, (value >> 16) & 0xFF, (value >> 8) & 0xFF, value & 0xFF)
    return palette


def write_png(path, rows):
    height, width = len(rows), len(rows[0])
    raw = b"".join(b"\x00" + b"".join(bytes(p) for p in row) for row in rows)

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(png)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    default_settings = os.path.join(here, "..", "..", "assets", "data", "RegularRoomSettings.json")
    parser = argparse.ArgumentParser(description="Paint a room colour map from text.")
    parser.add_argument("text")
    parser.add_argument("png")
    parser.add_argument("--settings", default=default_settings)
    args = parser.parse_args()
    palette = read_palette(args.settings)
    with open(args.text, encoding="utf-8") as f:
        lines = [line.rstrip("\n") for line in f if line.strip("\n") != ""]
    if not lines:
        sys.exit(f"{args.text}: no rows")
    width = max(len(line) for line in lines)
    rows = []
    for y, line in enumerate(lines):
        row = []
        for x, ch in enumerate(line.ljust(width)):
            if ch not in palette:
                sys.exit(f"{args.text}: row {y + 1}, column {x + 1}: '{ch}' is no tile symbol")
            row.append(palette[ch])
        rows.append(row)
    write_png(args.png, rows)


if __name__ == "__main__":
    main()
