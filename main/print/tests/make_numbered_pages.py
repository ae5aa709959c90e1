#!/usr/bin/env python3
"""Writes Letter pages drawn by reportlab (invariant=1), each with its number in large type (DejaVu
Sans Bold, embedded, so every renderer draws the same glyphs) and a bar along its top edge, so that
a turned page shows which way it turned.

  make_numbered_pages.py OUT.pdf PAGES
"""
import sys

from reportlab.lib.pagesizes import letter
from reportlab.pdfbase import pdfmetrics
from reportlab.pdfbase.ttfonts import TTFont
from reportlab.pdfgen import canvas

FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"


def main(path, pages):
    pdfmetrics.registerFont(TTFont("Number", FONT))
    page = canvas.Canvas(path, pagesize=letter, invariant=1)
    width, height = letter
    for number in range(1, pages + 1):
        page.rect(36, height - 72, width - 72, 36, stroke=0, fill=1)
        page.setFont("Number", 400)
        page.drawCentredString(width / 2, height / 2 - 140, str(number))
        page.showPage()
    page.save()


if __name__ == "__main__":
    main(sys.argv[1], int(sys.argv[2]))
