#!/usr/bin/env python3
"""Writes the cell-text fixture with reportlab (invariant=1): cells.pdf, one page of a 2 x 3 grid of
ruled cells in Helvetica, each cell holding text runs that stand apart or overprint one another;
and cells.json, per cell its rectangle and its blocks, each with its text, its box on the page
([left, bottom, right, top], from Helvetica's ascender 718 and descender -207) and whether a cell
keeps it.

  make_cell_text_fixture.py FOLDER

A cell keeps every block whose box overlaps no other; of two overlapping blocks it keeps the one of
larger box area. Each cell has at most one overlapping pair (several pairs in one cell are peeled
together, by the total areas of their sides), and the two areas of a pair differ clearly.

Every run is a block of its own: overprinted runs are lifted by well over a third of the larger
run's size, or turned by a quarter turn, and runs apart are at least 60 units apart.
"""
import json
import os
import sys

from reportlab.pdfbase.pdfmetrics import stringWidth
from reportlab.pdfgen import canvas

FONT = "Helvetica"
ASCENT = 0.718
DESCENT = -0.207
PAGE = (612, 792)
LEFT, TOP = 50, 740
CELL_W, CELL_H = 250, 200

# (row, column): runs of (text, x, baseline y, size, angle in degrees: 0 or 90).
CELLS = {
    (0, 0): [("Northern region", 60, 700, 10, 0), ("Annual total", 60, 620, 10, 0)],
    (0, 1): [("Large heading", 310, 680, 24, 0), ("stamped note", 350, 692, 8, 0),
             ("Separate line", 310, 580, 10, 0)],
    (1, 0): [("Vertical label text", 200, 350, 10, 90), ("Wide caption across the cell", 70, 420, 12, 0)],
    (1, 1): [("Side note", 530, 360, 10, 90), ("Remarks below", 320, 480, 10, 0)],
    (2, 0): [("Grand total 1,234", 60, 260, 20, 0), ("draft copy", 130, 269, 9, 0), ("Approved by", 60, 180, 10, 0)],
    (2, 1): [("Q4 sales", 320, 250, 30, 0), ("estimate only", 400, 272, 9, 0), ("Checked twice", 320, 170, 10, 0)],
}


def box(text, x, y, size, angle):
    width = stringWidth(text, FONT, size)
    if angle == 0:
        return [x, y + DESCENT * size, x + width, y + ASCENT * size]
    assert angle == 90
    return [x - ASCENT * size, y, x - DESCENT * size, y + width]


def overlap(a, b):
    """Overlapping by at least 0.0001 both ways, as the cell-text layers take it."""
    return min(a[2], b[2]) - max(a[0], b[0]) >= 0.0001 and min(a[3], b[3]) - max(a[1], b[1]) >= 0.0001


def area(b):
    return (b[2] - b[0]) * (b[3] - b[1])


def main():
    folder = sys.argv[1]
    c = canvas.Canvas(os.path.join(folder, "cells.pdf"), pagesize=PAGE, invariant=1)
    c.setLineWidth(1)
    cells = []
    for (row, column), runs in sorted(CELLS.items()):
        left = LEFT + column * CELL_W
        top = TOP - row * CELL_H
        rect = [left, top - CELL_H, left + CELL_W, top]
        c.rect(left, top - CELL_H, CELL_W, CELL_H)
        blocks = []
        for text, x, y, size, angle in runs:
            c.saveState()
            c.translate(x, y)
            c.rotate(angle)
            c.setFont(FONT, size)
            c.drawString(0, 0, text)
            c.restoreState()
            b = box(text, x, y, size, angle)
            assert rect[0] < b[0] and b[2] < rect[2] and rect[1] < b[1] and b[3] < rect[3], text
            blocks.append({"text": text, "box": [round(v, 4) for v in b], "kept": True})
        pairs = [(i, j) for i in range(len(blocks)) for j in range(i + 1, len(blocks))
                 if overlap(blocks[i]["box"], blocks[j]["box"])]
        assert len(pairs) <= 1, (row, column, pairs)
        for i, j in pairs:
            a, b = area(blocks[i]["box"]), area(blocks[j]["box"])
            assert abs(a - b) > 0.1 * max(a, b), (row, column)
            blocks[i if a < b else j]["kept"] = False
        cells.append({"rect": rect, "blocks": blocks})
    c.showPage()
    c.save()
    with open(os.path.join(folder, "cells.json"), "w") as out:
        json.dump({"cells": cells}, out, indent=1)


if __name__ == "__main__":
    main()
