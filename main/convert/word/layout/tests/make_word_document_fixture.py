#!/usr/bin/python3
"""Writes a three-page PDF for the whole Word conversion, and a JSON truth of its table.

Usage: make_word_document_fixture.py OUT.pdf OUT.json

Page 1: a heading, two columns of flowing text side by side, a JPEG picture and a line below it.
Page 2: turned by /Rotate 90, three lines that read upright in the turned view. Page 3: a ruled table of 3 columns and 4 rows whose
header row is one cell over all columns and whose first column's last two rows are one cell.
"""
import io
import json
import sys

from PIL import Image
from reportlab import rl_config
from reportlab.lib.styles import ParagraphStyle
from reportlab.lib.utils import ImageReader
from reportlab.pdfgen import canvas
from reportlab.platypus import Frame, Paragraph

PAGE = (612, 792)
LEFT = ("Alpha bravo charlie delta echo foxtrot golf hotel india juliet kilo lima mike november oscar papa "
        "quebec romeo sierra tango uniform victor whiskey xray yankee zulu and then the alphabet of the sea "
        "again with anchor buoy compass dinghy ensign fathom galley harbour")
RIGHT = ("Mercury venus earth mars jupiter saturn uranus neptune pluto ceres eris makemake haumea sedna orcus "
         "quaoar varuna ixion chaos huya salacia gonggong vesta pallas juno hygiea and the moons of the giants "
         "io europa ganymede callisto titan rhea iapetus dione tethys")
TURNED = ["The turned page keeps its lines", "in the order they are read", "from the top of the view"]
TABLE = [
    ["Fruit harvest of the season"],
    ["Orchard name", "Kind of fruit", "Tons picked"],
    ["North orchard", "Green apples", "Twelve tons"],
    [None, "Yellow pears", "Seven tons"],
]


def jpeg_bytes(width=160, height=100):
    image = Image.new("RGB", (width, height))
    pixels = image.load()
    for y in range(height):
        for x in range(width):
            pixels[x, y] = (x, y * 2, 180 if (x // 16 + y // 16) % 2 else 60)
    out = io.BytesIO()
    image.save(out, "JPEG", quality=90)
    return out.getvalue()


def main():
    rl_config.invariant = 1
    pdf, truth = sys.argv[1], sys.argv[2]
    c = canvas.Canvas(pdf, pagesize=PAGE, pageCompression=0)
    top = PAGE[1]
    c.setFont("Helvetica-Bold", 16)
    c.drawString(72, top - 72, "Two columns and a picture")
    style = ParagraphStyle("body", fontName="Helvetica", fontSize=11, leading=12)
    for x, text in ((72, LEFT), (324, RIGHT)):
        frame = Frame(x, top - 230, 216, 130, leftPadding=0, rightPadding=0, topPadding=0, bottomPadding=0)
        frame.addFromList([Paragraph(text, style)], c)
    c.drawImage(ImageReader(io.BytesIO(jpeg_bytes())), 72, top - 330, width=160, height=100)
    c.setFont("Helvetica", 11)
    c.drawString(72, top - 360, "The line below the picture ends the first page and runs across both of the columns above")
    c.showPage()

    # The turned page's media box is the page on its side (792 x 612); its lines are drawn a quarter
    # turn back, so that they read upright, 72 pt from the left and 100 pt down the turned view.
    c.setPageRotation(90)
    c.rotate(90)
    c.setFont("Times-Roman", 12)
    for i, line in enumerate(TURNED):
        c.drawString(72, -(100 + 16 * i), line)
    c.showPage()

    c.setPageRotation(0)
    widths = [150, 150, 120]
    height = 28
    x0, y0 = 72, top - 100
    xs = [x0]
    for w in widths:
        xs.append(xs[-1] + w)
    ys = [y0 - height * r for r in range(len(TABLE) + 1)]
    c.setLineWidth(1)
    c.line(xs[0], ys[0], xs[-1], ys[0])
    c.line(xs[0], ys[-1], xs[-1], ys[-1])
    for r in range(1, len(TABLE)):
        # The merged cell of the first column has no rule between its rows.
        start = xs[1] if r == 3 else xs[0]
        c.line(start, ys[r], xs[-1], ys[r])
    c.line(xs[0], ys[0], xs[0], ys[-1])
    c.line(xs[-1], ys[0], xs[-1], ys[-1])
    for x in xs[1:-1]:
        c.line(x, ys[1], x, ys[-1])
    c.setFont("Helvetica", 11)
    cells = []
    for r, row in enumerate(TABLE):
        for col, text in enumerate(row):
            if text is None:
                continue
            span = len(widths) if len(row) == 1 else 1
            rows = 2 if (r == 2 and col == 0) else 1
            c.drawString(xs[col] + 6, ys[r] - 18, text)
            cells.append({"row": r, "column": col, "rowSpan": rows, "columnSpan": span, "text": text})
    c.showPage()
    c.save()
    with open(truth, "w") as out:
        json.dump({"pages": 3, "cells": cells}, out, indent=1)


main()
