#!/usr/bin/env python3
"""Draws the app icons into a folder: icon-192.png, icon-512.png (rounded, on transparent)
and icon-maskable-512.png (full bleed; the picture inside the central safe circle).
The picture is the game's idea: a shape on one side of a mirror and its reflection."""
import struct
import sys
import zlib

BACK = (0x0F, 0x3B, 0x6E)
TILE = (0xF2, 0xB6, 0x3C)
BLANK = (0x2A, 0x5A, 0x92)
MIRROR = (0xDF, 0xE9, 0xF5)
# The left board (3 x 3); the right one is its reflection.
SHAPE = ["##.", "#..", "###"]


def png(path, size, pixels):
    raw = b"".join(b"\x00" + bytes(pixels[y * size * 4:(y + 1) * size * 4]) for y in range(size))
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n")
        f.write(chunk(b"IHDR", struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)))
        f.write(chunk(b"IDAT", zlib.compress(raw, 9)))
        f.write(chunk(b"IEND", b""))


def draw(size, maskable):
    px = bytearray(size * size * 4)
    def rect(x0, y0, x1, y1, colour, radius=0.0):
        for y in range(max(0, int(y0)), min(size, int(y1 + 1))):
            for x in range(max(0, int(x0)), min(size, int(x1 + 1))):
                cx, cy = x + 0.5, y + 0.5
                if cx < x0 or cx > x1 or cy < y0 or cy > y1:
                    continue
                if radius > 0:
                    dx = max(x0 + radius - cx, 0, cx - (x1 - radius))
                    dy = max(y0 + radius - cy, 0, cy - (y1 - radius))
                    if dx * dx + dy * dy > radius * radius:
                        continue
                i = (y * size + x) * 4
                px[i:i + 4] = bytes((*colour, 255))
    if maskable:
        rect(0, 0, size, size, BACK)
        inner = size * 0.56  # well inside the 80% safe circle
    else:
        rect(0, 0, size, size, BACK, size * 0.18)
        inner = size * 0.74
    origin = (size - inner) / 2
    cell = inner / 7  # 3 cells, the mirror, 3 cells
    gap = cell * 0.12
    for r, row in enumerate(SHAPE):
        for c, mark in enumerate(row):
            colour = TILE if mark == "#" else BLANK
            for col in (c, 6 - c):
                x0, y0 = origin + col * cell + gap, origin + (r + 2) * cell + gap
                rect(x0, y0, x0 + cell - 2 * gap, y0 + cell - 2 * gap, colour, cell * 0.15)
    mx = origin + 3.5 * cell
    rect(mx - cell * 0.08, origin + 1.5 * cell, mx + cell * 0.08, origin + 5.5 * cell, MIRROR)
    return px


def main(folder):
    for name, size, maskable in (("icon-192.png", 192, False), ("icon-512.png", 512, False),
                                 ("icon-maskable-512.png", 512, True)):
        png(f"{folder}/{name}", size, draw(size, maskable))


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else ".")
