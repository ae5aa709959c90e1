#!/usr/bin/python3
"""Writes two pages of pictures (reportlab): a JPEG photo on the first, and a PNG drawn twelve
times over both pages (one image object, painted often).

Usage: make_photo_pages.py OUT.pdf
"""
import io
import sys

from PIL import Image, ImageFilter
from reportlab.lib.utils import ImageReader
from reportlab.pdfgen import canvas


def photo():
    noise = Image.effect_noise((1200, 800), 60).convert("L")
    rgb = Image.merge("RGB", (noise, noise.transpose(Image.FLIP_LEFT_RIGHT), noise.transpose(Image.FLIP_TOP_BOTTOM)))
    out = io.BytesIO()
    rgb.filter(ImageFilter.GaussianBlur(1)).save(out, "JPEG", quality=88)
    return out.getvalue()


def tile():
    image = Image.new("RGB", (160, 120))
    pixels = image.load()
    for y in range(120):
        for x in range(160):
            pixels[x, y] = (x * 3 % 256, y * 2 % 256, (x * y) % 256)
    out = io.BytesIO()
    image.save(out, "PNG")
    return out.getvalue()


def main():
    page = canvas.Canvas(sys.argv[1], pagesize=(612, 792))
    page.drawImage(ImageReader(io.BytesIO(photo())), 36, 400, width=540, height=360)
    picture = ImageReader(io.BytesIO(tile()))
    for number in range(2):
        for i in range(6):
            page.drawImage(picture, 36 + (i % 3) * 186, 40 + (i // 3) * 150, width=160, height=120)
        page.showPage()
    page.save()


if __name__ == "__main__":
    main()
