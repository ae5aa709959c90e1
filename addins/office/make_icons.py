#!/usr/bin/env python3
"""Draws the add-in's button pictures at build time into a folder: convert_N.png, a page with a
red mark, and convert_mail_N.png, the same page with an envelope over its lower right corner, at
16 and 26 pixels (the office suite's small and large toolbar sizes).

    make_icons.py FOLDER
"""
import os
import struct
import sys
import zlib

EDGE, WHITE, RED, PAPER = (0x5A, 0x5A, 0x5A), (0xFF, 0xFF, 0xFF), (0xC8, 0x20, 0x2A), (0xFF, 0xF4, 0xC8)

# Shapes in units of the picture's side, painted in order: ("fill" | "frame", left, top, right,
# bottom, colour) or ("line", x0, y0, x1, y1, colour).
PAGE = [("fill", 0.16, 0.04, 0.84, 0.96, WHITE), ("frame", 0.16, 0.04, 0.84, 0.96, EDGE),
        ("fill", 0.28, 0.30, 0.72, 0.62, RED), ("fill", 0.40, 0.40, 0.60, 0.52, WHITE)]
ENVELOPE = [("fill", 0.44, 0.56, 1.0, 1.0, PAPER), ("frame", 0.44, 0.56, 1.0, 1.0, EDGE),
            ("line", 0.44, 0.56, 0.72, 0.80, EDGE), ("line", 0.72, 0.80, 1.0, 0.56, EDGE)]


def draw(shapes, size):
    pixels = [[None] * size for _ in range(size)]
    scale = lambda v: min(size - 1, max(0, int(round(v * size - 0.5 if v >= 1.0 else v * size))))
    for kind, a, b, c, d, colour in shapes:
        x0, y0, x1, y1 = scale(a), scale(b), scale(c), scale(d)
        if kind == "line":
            steps = max(abs(x1 - x0), abs(y1 - y0), 1)
            for i in range(steps + 1):
                pixels[y0 + round((y1 - y0) * i / steps)][x0 + round((x1 - x0) * i / steps)] = colour
            continue
        for y in range(y0, y1 + 1):
            for x in range(x0, x1 + 1):
                if kind == "fill" or x in (x0, x1) or y in (y0, y1):
                    pixels[y][x] = colour
    return pixels


def png(pixels):
    rows = b"".join(b"\0" + b"".join(bytes(p) + b"\xff" if p else b"\0\0\0\0" for p in row) for row in pixels)
    chunk = lambda kind, data: struct.pack(">I", len(data)) + kind + data + struct.pack(
        ">I", zlib.crc32(kind + data) & 0xFFFFFFFF)
    size = len(pixels)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)) +
            chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b""))


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: make_icons.py FOLDER")
    folder = sys.argv[1]
    os.makedirs(folder, exist_ok=True)
    for name, shapes in (("convert", PAGE), ("convert_mail", PAGE + ENVELOPE)):
        for size in (16, 26):
            target = os.path.join(folder, "%s_%d.png" % (name, size))
            with open(target + ".part", "wb") as out:
                out.write(png(draw(shapes, size)))
            os.replace(target + ".part", target)


if __name__ == "__main__":
    main()
