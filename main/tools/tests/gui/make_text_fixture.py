#!/usr/bin/env python3
"""Writes the text-block fixture: one Letter page drawn by reportlab (invariant=1) with one
paragraph of six lines of Helvetica 12 at 20 units apart in one text object, left edge 72, first baseline 700.

  make_text_fixture.py OUT.pdf
"""
import sys

from reportlab.pdfgen import canvas

LINES = [
    "alpha bravo charlie delta echo",
    "foxtrot golf hotel india juliet",
    "kilo lima mike november oscar",
    "papa quebec romeo sierra tango",
    "uniform victor whiskey xray",
    "yankee zulu one two three four",
]


def main(out):
    c = canvas.Canvas(out, pagesize=(612, 792), invariant=1)
    # One text object, as a paragraph is written.
    text = c.beginText()
    text.setFont("Helvetica", 12, 20)
    for i, line in enumerate(LINES):
        text.setTextOrigin(72, 700 - 20 * i)
        text.textOut(line)
    c.drawText(text)
    c.showPage()
    c.save()


if __name__ == "__main__":
    main(sys.argv[1])
