#!/usr/bin/env python3
"""Tiles screenshots into contact sheets, one per screen shape.

contactsheet.py SHOTS_DIR OUT_DIR [WxH ...]
Pictures are named SCENE-WxH-LANG.png (as the layout test writes them); each sheet
SHEET-WxH.png has a row per language and a column per scene, every picture scaled to
the same height. Plain PNG reading and writing, so it needs nothing beyond Python.
"""
import os
import re
import struct
import sys
import zlib

THUMB_H = 220


def read_png(path):
    data = open(path, "rb").read()
    assert data[:8] == b"\x89PNG\r\n\x1a\n", path
    pos, idat, w = 8, b"", 0
    while pos < len(data):
        n, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + n]
        if kind == b"IHDR":
            w, h, depth, ctype, _, _, interlace = struct.unpack(">IIBBBBB", body)
            assert depth == 8 and ctype in (2, 6) and interlace == 0, path
            bpp = 4 if ctype == 6 else 3
        elif kind == b"IDAT":
            idat += body
        pos += 12 + n
    raw = zlib.decompress(idat)
    stride = w * bpp
    rows, prev = [], bytearray(stride)
    for y in range(h):
        f = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - bpp] if i >= bpp else 0
            b = prev[i]
            c = prev[i - bpp] if i >= bpp else 0
            if f == 1:
                line[i] = (line[i] + a) & 255
            elif f == 2:
                line[i] = (line[i] + b) & 255
            elif f == 3:
                line[i] = (line[i] + (a + b) // 2) & 255
            elif f == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(bytes(line))
        prev = line
    return w, h, bpp, rows


def thumb(path, th):
    w, h, bpp, rows = read_png(path)
    tw = max(1, round(w * th / h))
    out = []
    for y in range(th):
        src = rows[min(h - 1, y * h // th)]
        line = bytearray()
        for x in range(tw):
            sx = min(w - 1, x * w // tw) * bpp
            line += src[sx:sx + 3]
        out.append(line)
    return tw, out


def write_png(path, w, h, rows):
    raw = b"".join(b"\x00" + bytes(r) for r in rows)
    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF)
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 2, 0, 0, 0)) +
                chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def main():
    src, dst, only = sys.argv[1], sys.argv[2], set(sys.argv[3:])
    os.makedirs(dst, exist_ok=True)
    shots = {}
    for name in sorted(os.listdir(src)):
        m = re.match(r"(.+)-(\d+x\d+)-(\w+)\.png$", name)
        if m:
            shots.setdefault(m.group(2), {}).setdefault(m.group(3), {})[m.group(1)] = os.path.join(src, name)
    gap = 6
    for shape, langs in sorted(shots.items()):
        if only and shape not in only:
            continue
        scenes = sorted({s for l in langs.values() for s in l})
        order = [l for l in ("en", "de", "he") if l in langs]
        w, h = (int(v) for v in shape.split("x"))
        th = THUMB_H
        tw = max(1, round(w * th / h))
        sheet_w = len(scenes) * (tw + gap) + gap
        sheet_h = len(order) * (th + gap) + gap
        sheet = [bytearray(b"\x30\x30\x30" * sheet_w) for _ in range(sheet_h)]
        for r, lang in enumerate(order):
            for c, scene in enumerate(scenes):
                path = langs[lang].get(scene)
                if not path:
                    continue
                pw, pic = thumb(path, th)
                x0, y0 = gap + c * (tw + gap), gap + r * (th + gap)
                for y in range(th):
                    sheet[y0 + y][x0 * 3:(x0 + pw) * 3] = pic[y]
        write_png(os.path.join(dst, "SHEET-%s.png" % shape), sheet_w, sheet_h, sheet)
        print("SHEET-%s.png: %d scenes x %s" % (shape, len(scenes), " ".join(order)))


if __name__ == "__main__":
    main()
