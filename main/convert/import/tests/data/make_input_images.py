#!/usr/bin/python3
"""Writes the images the input-file conversion tests turn into PDF pages, into the folder given.

rgba.png: 300 x 150 pixels at 150 dpi with a transparent left half (its page: 144 x 72 points);
photo.jpg: 400 x 200 pixels at 200 dpi, no alpha (its page: 144 x 72 points);
the kinds stored without loss or as they are, 100 x 50 pixels at 50 dpi: translucent.png,
grey.png, grey.jpg, colour.jpg, cmyk.jpg (Adobe's inverted CMYK, as Pillow writes it), colour.bmp, palette.png (and Café.png), transparent.gif (a
transparent palette entry), deep.png (16-bit grey), deep-rgba.png (16-bit RGBA, its left half translucent), lines.png (1 bit); pages.tif, three Letter
pages at 100 dpi, and Mixed.TIFF, 100 x 50 pixels at 50 dpi then at 100 dpi.
"""
import sys
from pathlib import Path

from PIL import Image, TiffImagePlugin


def write_rgba16(path, width, height, dpi):
    """A 16-bit RGBA PNG (Pillow writes none): colour ramps, the left half translucent."""
    import struct
    import zlib

    rows = bytearray()
    for y in range(height):
        rows.append(0)
        for x in range(width):
            alpha = 0x8000 + y * 11 if x < width // 2 else 0xFFFF
            rows += struct.pack(">HHHH", (x * 655 + y) % 65536, (y * 1300) % 65536, (x * y * 7) % 65536, alpha)

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    per_metre = round(dpi / 0.0254)
    with open(path, "wb") as out:
        out.write(b"\x89PNG\r\n\x1a\n")
        out.write(chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 16, 6, 0, 0, 0)))
        out.write(chunk(b"pHYs", struct.pack(">IIB", per_metre, per_metre, 1)))
        out.write(chunk(b"IDAT", zlib.compress(bytes(rows))))
        out.write(chunk(b"IEND", b""))

folder = Path(sys.argv[1])
folder.mkdir(parents=True, exist_ok=True)

rgba = Image.new("RGBA", (300, 150), (200, 30, 30, 255))
for x in range(150):
    for y in range(150):
        rgba.putpixel((x, y), (30, 30, 200, 0))
rgba.save(folder / "rgba.png", dpi=(150, 150))

photo = Image.new("RGB", (400, 200), (40, 160, 80))
photo.save(folder / "photo.jpg", quality=90, dpi=(200, 200))

# The kinds stored without loss, each 2 inches by 1 at 50 dpi, with detail a lossy encoder would
# blur (a ramp, a checkerboard).
def pattern(x, y):
    return (x * 255 // 99, y * 255 // 49, 255 * ((x // 3 + y // 3) % 2))

colour = Image.new("RGB", (100, 50))
colour.putdata([pattern(x, y) for y in range(50) for x in range(100)])
translucent = colour.convert("RGBA")
translucent.putdata([(r, g, b, (x * 7 + y * 3) % 256) for (r, g, b), (x, y) in
                     zip(colour.getdata(), ((x, y) for y in range(50) for x in range(100)))])
translucent.save(folder / "translucent.png", dpi=(50, 50))
grey = colour.convert("L")
grey.save(folder / "grey.png", dpi=(50, 50))
grey.save(folder / "grey.jpg", quality=90, dpi=(50, 50))
colour.save(folder / "colour.jpg", quality=90, dpi=(50, 50))
colour.convert("CMYK").save(folder / "cmyk.jpg", quality=90, dpi=(50, 50))
colour.save(folder / "colour.bmp", dpi=(50, 50))
palette = colour.quantize(colors=37)
palette.save(folder / "palette.png", dpi=(50, 50))
palette.save(folder / "Café.png", dpi=(50, 50))
# The palette entry of one of the colours is transparent.
palette.save(folder / "transparent.gif", transparency=palette.getpixel((10, 10)), optimize=False)
deep = Image.new("I;16", (100, 50))
deep.putdata([(x * 655 + y * 13) % 65536 for y in range(50) for x in range(100)])
deep.save(folder / "deep.png", dpi=(50, 50))
write_rgba16(folder / "deep-rgba.png", 100, 50, 50)
grey.point(lambda v: 255 if v > 127 else 0).convert("1", dither=Image.Dither.NONE).save(folder / "lines.png", dpi=(50, 50))

# Multi-page TIFF files: three Letter pages at 100 dpi (grey, colour, black and white), and two
# pages at different resolutions.
def tiff(path, frames):
    with TiffImagePlugin.AppendingTiffWriter(str(path), True) as out:
        for image, dpi in frames:
            image.save(out, dpi=(dpi, dpi), compression="group4" if image.mode == "1" else "tiff_lzw")
            out.newFrame()


letter = colour.resize((850, 1100), Image.Resampling.NEAREST)
tiff(folder / "pages.tif", [(letter.convert("L"), 100), (letter, 100),
                            (letter.convert("L").point(lambda v: 255 if v > 127 else 0).convert("1"), 100)])
tiff(folder / "Mixed.TIFF", [(colour, 50), (grey, 100)])
