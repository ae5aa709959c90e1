#!/usr/bin/python3
"""Comic-book archives for the import tests, written into the folder given.

Pages: b.png (1200 x 1800 at 300 dpi), A.png and a10.png (at 72 dpi) and a2.jpg (at 72 dpi), each
of its own colour with a dark square at a corner of its own, also saved loose beside the archives
so that the tests can compare pages with them. book.cbz and book.cbr store them as b.png, A.png,
sub/a10.png, a2.jpg, with a folder entry and a second "A.png" in another folder (which must lose
to the first). Debian has no free RAR writer, so the RAR 4 archive (stored members) is written
here by hand.
"""
import io
import os
import struct
import sys
import zipfile
import zlib

from PIL import Image, ImageDraw

out = sys.argv[1]
os.makedirs(out, exist_ok=True)


def picture(size, colour, corner, dpi, fmt):
    image = Image.new("RGB", size, colour)
    w, h = size
    s = max(8, min(w, h) // 5)
    x = 0 if corner in (0, 3) else w - s
    y = 0 if corner in (0, 1) else h - s
    ImageDraw.Draw(image).rectangle([x, y, x + s - 1, y + s - 1], fill=(20, 20, 20))
    data = io.BytesIO()
    image.save(data, fmt, dpi=(dpi, dpi), **({"quality": 95} if fmt == "JPEG" else {}))
    return data.getvalue()


pages = [
    ("b.png", picture((1200, 1800), (200, 40, 40), 0, 300, "PNG")),
    ("A.png", picture((300, 200), (40, 160, 40), 1, 72, "PNG")),
    ("a10.png", picture((240, 320), (40, 40, 200), 2, 72, "PNG")),
    ("a2.jpg", picture((320, 240), (220, 200, 60), 3, 72, "JPEG")),
]
for name, data in pages:
    with open(os.path.join(out, name), "wb") as f:
        f.write(data)
loser = picture((50, 50), (0, 0, 0), 0, 72, "PNG")
stored = [("b.png", pages[0][1]), ("A.png", pages[1][1]), ("sub/", None), ("sub/a10.png", pages[2][1]),
          ("a2.jpg", pages[3][1]), ("other/A.png", loser)]


def write_zip(path, members, method=zipfile.ZIP_DEFLATED):
    with zipfile.ZipFile(path, "w", method) as z:
        for name, data in members:
            if data is None:
                z.writestr(zipfile.ZipInfo(name), b"")
            else:
                z.writestr(name, data)


def rar_block(head_type, flags, body):
    header = struct.pack("<BHH", head_type, flags, 7 + len(body)) + body
    return struct.pack("<H", zlib.crc32(header) & 0xFFFF) + header


def write_rar(path, members):
    blob = b"Rar!\x1a\x07\x00" + rar_block(0x73, 0, b"\x00" * 6)
    for name, data in members:
        raw = name.rstrip("/").encode()
        directory = data is None
        data = data or b""
        flags = 0x8000 | (0x00E0 if directory else 0)
        body = struct.pack("<IIBIIBBHI", len(data), len(data), 3, zlib.crc32(data), 0x5A210000, 20, 0x30,
                           len(raw), 0x41ED if directory else 0x81A4)
        blob += rar_block(0x74, flags, body + raw) + data
    blob += rar_block(0x7B, 0x4000, b"")
    with open(path, "wb") as f:
        f.write(blob)


write_zip(os.path.join(out, "book.cbz"), stored)
write_zip(os.path.join(out, "UPPER.CBZ"), stored)
write_rar(os.path.join(out, "book.cbr"), stored)
write_zip(os.path.join(out, "folders.cbz"), [("one/", None), ("one/two/", None)])
write_zip(os.path.join(out, "ten.cbz"), [("p%02d.png" % i, picture((40, 60), (10 * i, 80, 80), 0, 72, "PNG"))
                                         for i in range(10)])
# Hostile archives.
write_zip(os.path.join(out, "traversal.cbz"), [("../x.png", pages[1][1]), ("/abs/y.png", pages[2][1])])
write_zip(os.path.join(out, "bomb.cbz"), [("bomb.png", b"\0" * (64 << 20))])
# A member whose headers claim 4 GiB unpacked.
claim = os.path.join(out, "claims4g.cbz")
write_zip(claim, [("huge.png", pages[1][1])], zipfile.ZIP_STORED)
data = bytearray(open(claim, "rb").read())
local = data.find(b"PK\x03\x04")
central = data.find(b"PK\x01\x02")
struct.pack_into("<I", data, local + 22, 0xFFFFFFF0)
struct.pack_into("<I", data, central + 24, 0xFFFFFFF0)
open(claim, "wb").write(bytes(data))
# The bomb again, its headers claiming 1,000 bytes unpacked.
liar = bytearray(open(os.path.join(out, "bomb.cbz"), "rb").read())
struct.pack_into("<I", liar, liar.find(b"PK\x03\x04") + 22, 1000)
struct.pack_into("<I", liar, liar.find(b"PK\x01\x02") + 24, 1000)
open(os.path.join(out, "liar.cbz"), "wb").write(bytes(liar))
# The end of the archive cut off (its central directory lost).
whole = open(os.path.join(out, "book.cbz"), "rb").read()
open(os.path.join(out, "truncated.cbz"), "wb").write(whole[: len(whole) - 200])
# A member whose stored data is damaged (its CRC no longer matches).
damaged = bytearray(open(os.path.join(out, "ten.cbz"), "rb").read())
damaged[200] ^= 0xFF
open(os.path.join(out, "damaged.cbz"), "wb").write(bytes(damaged))
