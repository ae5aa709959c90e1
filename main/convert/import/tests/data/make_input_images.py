#!/usr/bin/python3
"""Writes the images the input-file conversion tests turn into PDF pages, into the folder given.

rgba.png: 300 x 150 pixels at 150 dpi with a transparent left half (its page: 144 x 72 points);
photo.jpg: 400 x 200 pixels at 200 dpi, no alpha (its page: 144 x 72 points).
"""
import sys
from pathlib import Path

from PIL import Image

folder = Path(sys.argv[1])
folder.mkdir(parents=True, exist_ok=True)

rgba = Image.new("RGBA", (300, 150), (200, 30, 30, 255))
for x in range(150):
    for y in range(150):
        rgba.putpixel((x, y), (30, 30, 200, 0))
rgba.save(folder / "rgba.png", dpi=(150, 150))

photo = Image.new("RGB", (400, 200), (40, 160, 80))
photo.save(folder / "photo.jpg", quality=90, dpi=(200, 200))
