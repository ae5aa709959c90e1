#!/usr/bin/python3
"""A comic book of 200 photograph-like JPEG pages (1200 x 1600 at 150 dpi) for the import benchmark:
writes the pages into FOLDER/pages and the archive FOLDER/book.cbz."""
import io
import os
import random
import sys
import zipfile

from PIL import Image, ImageFilter

folder = sys.argv[1]
pages = os.path.join(folder, "pages")
os.makedirs(pages, exist_ok=True)
random.seed(5)
noise = Image.effect_noise((1200, 1600), 60).filter(ImageFilter.GaussianBlur(1.5))
with zipfile.ZipFile(os.path.join(folder, "book.cbz"), "w", zipfile.ZIP_STORED) as book:
    for i in range(200):
        tint = Image.new("RGB", (1200, 1600), (random.randrange(256), random.randrange(256), random.randrange(256)))
        page = Image.merge("RGB", [Image.blend(channel, noise, 0.5) for channel in tint.split()])
        data = io.BytesIO()
        page.save(data, "JPEG", quality=85, dpi=(150, 150))
        name = "page%03d.jpg" % (i + 1)
        book.writestr(name, data.getvalue())
        with open(os.path.join(pages, name), "wb") as f:
            f.write(data.getvalue())
