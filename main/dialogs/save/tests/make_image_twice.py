#!/usr/bin/env python3
"""Writes one Letter page drawn by reportlab (invariant=1) that draws one 300 x 200 RGB image
twice: 3 x 2 inches (100 ppi) and 1.5 x 1 inches (200 ppi), both uses of one image XObject.

  make_image_twice.py OUT.pdf
"""
import sys

from PIL import Image
from reportlab.lib.pagesizes import letter
from reportlab.lib.utils import ImageReader
from reportlab.pdfgen import canvas


def main(path):
    picture = Image.new("RGB", (300, 200))
    picture.putdata([((x * 255) // 299, (y * 255) // 199, ((x ^ y) & 0xFF)) for y in range(200) for x in range(300)])
    reader = ImageReader(picture)
    page = canvas.Canvas(path, pagesize=letter, invariant=1)
    page.drawImage(reader, 72, 72 * 7, width=72 * 3, height=72 * 2)
    page.drawImage(reader, 72, 72 * 4, width=72 * 1.5, height=72 * 1)
    page.showPage()
    page.save()


if __name__ == "__main__":
    main(sys.argv[1])
