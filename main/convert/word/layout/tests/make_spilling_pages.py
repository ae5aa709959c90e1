#!/usr/bin/python3
"""Writes pages that LibreOffice once laid out without end when they came back from Word output:
a page of short lines placed anywhere, then a page with a 14.95 cm square JPEG above two columns
of text, and so on alternately.

Usage: make_spilling_pages.py OUT.pdf [PAGES]    (2 pages unless given)
"""
import io
import random
import sys

from PIL import Image
from reportlab.lib.utils import ImageReader
from reportlab.pdfgen import canvas

PAGE = (612, 792)
PICTURE = 14.95 / 2.54 * 72


def jpeg():
    image = Image.new("RGB", (600, 600))
    pixels = image.load()
    for y in range(600):
        for x in range(600):
            pixels[x, y] = ((x * 7) % 256, (y * 5) % 256, ((x + y) * 3) % 256)
    out = io.BytesIO()
    image.save(out, "JPEG", quality=85)
    return out.getvalue()


def column(page, top, bottom, left, right, first):
    y, i = top, first
    while y > bottom:
        page.setFont("Times-Roman", 10)
        line = "Lorem ipsum dolor sit amet consectetur adipiscing %d elit sed do eiusmod" % i
        page.drawString(left, y, line[: int((right - left) / 4.6)])
        y -= 12
        i += 1


def main():
    out = sys.argv[1]
    count = int(sys.argv[2]) if len(sys.argv) > 2 else 2
    picture = jpeg()
    page = canvas.Canvas(out, pagesize=PAGE)
    width, height = PAGE
    # The sequence starts where the first pair that never finished did.
    for number in range(5, 5 + count):
        if number % 2 == 0:
            page.setFont("Helvetica-Bold", 14)
            page.drawString(72, 740, "A picture page %d" % number)
            page.drawImage(ImageReader(io.BytesIO(picture)), (width - PICTURE) / 2, height - PICTURE - 90,
                           width=PICTURE, height=PICTURE)
            column(page, height - PICTURE - 110, 60, 72, 300, 0)
            column(page, height - PICTURE - 110, 60, 318, 540, 50)
        else:
            random.seed(number)
            for i in range(80):
                x, y = random.randint(40, 480), random.randint(40, 750)
                page.setFont("Times-Roman", random.choice([8, 10, 12]))
                page.drawString(x, y, "word%d placed here" % i)
        page.setFont("Times-Roman", 10)
        page.drawString(300, 30, str(number + 1))
        page.showPage()
    page.save()


if __name__ == "__main__":
    main()
