#!/usr/bin/python3
"""Writes OUT.pdf: three Letter pages, each one 300-dpi colour scan (2550 x 3300 pixels) of a
cream sheet with a few dark bars and a coloured disc, as img2pdf stores them: JPEG, or with --png
PNG samples under Flate. The input of minimum_save_vs_gs.sh.

  bench/make_colour_scans.py [--png] OUT.pdf
"""

import io
import sys

import img2pdf
from PIL import Image, ImageDraw

WIDTH, HEIGHT = 2550, 3300


def page(number):
    image = Image.new("RGB", (WIDTH, HEIGHT), (245, 240, 228))
    draw = ImageDraw.Draw(image)
    for top in range(300, 3000, 600):
        draw.rectangle([250, top, 2300, top + 22], fill=(40 + number * 20, 40, 60))
    draw.ellipse([600, 900, 1900, 2200], fill=(200, 60 + number * 40, 50))
    return image


def main(arguments):
    png = "--png" in arguments
    paths = [a for a in arguments if a != "--png"]
    if len(paths) != 1:
        sys.exit(__doc__)
    scans = []
    for number in range(3):
        data = io.BytesIO()
        if png:
            page(number).save(data, "PNG", dpi=(300, 300))
        else:
            page(number).save(data, "JPEG", quality=50, dpi=(300, 300), optimize=True)
        scans.append(data.getvalue())
    with open(paths[0], "wb") as out:
        out.write(img2pdf.convert(scans))


if __name__ == "__main__":
    main(sys.argv[1:])
