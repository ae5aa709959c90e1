#!/usr/bin/env python3
"""Writes the table search fixture with reportlab (invariant=1): tables.pdf, one page per case, and
tables.json, per page its name and the tables its drawings are meant to form, each a list of cell
rectangles [left, bottom, right, top], written from the generator's own coordinates. Optional:
"pieces", lines [x1, y1, x2, y2] of drawings that end in no table and go back into the content
(with "colour", the fill colour of a bar drawn as a stroke); for the reportlab table, "rows",
"columns" and "header" (the background colour of its first row, 0xRRGGBB).

  make_tables_fixture.py FOLDER
"""
import json
import os
import sys

from reportlab.lib import colors
from reportlab.pdfgen import canvas
from reportlab.platypus import Table, TableStyle

PAGE = (612, 792)
HEADER = colors.HexColor(0xCCDDEE)


def cells(xs, ys):
    """Every cell of a full grid, top row first, left to right."""
    out = []
    for j in range(len(ys) - 1, 0, -1):
        for i in range(len(xs) - 1):
            out.append([xs[i], ys[j - 1], xs[i + 1], ys[j]])
    return out


def ruled(c, xs, ys, bottom=True):
    for x in xs:
        c.line(x, ys[0], x, ys[-1])
    for y in ys if bottom else ys[1:]:
        c.line(xs[0], y, xs[-1], y)


def page_reportlab_grid(c):
    data = [["Name", "Count", "Price"], ["apples", "3", "1.20"], ["pears", "12", "0.75"]]
    table = Table(data, colWidths=[120, 80, 90], rowHeights=[24, 20, 20])
    table.setStyle(TableStyle([("GRID", (0, 0), (-1, -1), 0.5, colors.black),
                               ("BACKGROUND", (0, 0), (-1, 0), HEADER)]))
    left, bottom = 100, 500
    width, height = table.wrapOn(c, 400, 400)
    table.drawOn(c, left, bottom)
    xs = [left]
    for w in table._colWidths:
        xs.append(xs[-1] + w)
    ys = [bottom + height]
    for h in table._rowHeights:
        ys.append(ys[-1] - h)
    return {"tables": [cells(xs, sorted(ys))], "rows": len(data), "columns": len(data[0]),
            "header": int(HEADER.hexval(), 16)}


def page_apart(c):
    ruled(c, [100, 150, 200], [500, 550, 600])
    ruled(c, [203, 253, 303], [500, 550, 600])
    return {"tables": [cells([100, 150, 200], [500, 550, 600]), cells([203, 253, 303], [500, 550, 600])]}


def page_shared_bottom(c):
    ruled(c, [100, 150, 200], [500, 550, 600], bottom=False)
    ruled(c, [203, 253, 303], [500, 550, 600], bottom=False)
    c.line(100, 500, 303, 500)
    # The frame closes over the gap: a narrow column between the two.
    return {"tables": [cells([100, 150, 200], [500, 550, 600]) + cells([203, 253, 303], [500, 550, 600]) +
                       [[200, 500, 203, 600]]]}


def page_single_line(c):
    c.line(100, 500, 300, 500)
    return {"tables": []}


def header_frame(c, xs, top=600, rule=580, bottom=500):
    c.line(xs[0], top, xs[-1], top)
    c.line(xs[0], rule, xs[-1], rule)
    c.line(xs[0], top, xs[0], bottom)
    c.line(xs[-1], top, xs[-1], bottom)


def page_separators(c):
    # No bottom rule; text in the first and last columns only: those separators close their cells,
    # the one with empty columns on both sides (x = 300) is pruned.
    xs = [100, 200, 300, 400, 500]
    header_frame(c, xs)
    for x in xs[1:-1]:
        c.line(x, 580, x, 500)
    c.setFont("Helvetica", 9)
    c.drawString(110, 530, "Alpha")
    c.drawString(410, 530, "Delta")
    return {"tables": [[[100, 580, 500, 600], [100, 500, 200, 580], [200, 500, 400, 580], [400, 500, 500, 580]]],
            "pieces": [{"line": [300, 500, 300, 580]}]}


def page_three_sides(c):
    # A 2 x 2 table without its right border, text in every cell.
    for y in (500, 550, 600):
        c.line(100, y, 300, y)
    for x in (100, 200):
        c.line(x, 500, x, 600)
    c.setFont("Helvetica", 9)
    for x in (110, 210):
        for y in (520, 570):
            c.drawString(x, y, "cell")
    return {"tables": [cells([100, 200, 300], [500, 550, 600])]}


def page_one_sided(c):
    # The short separator at x = 300 is closed by the text beside it, which leaves the node at
    # (200, 550) on the long separator with one side: no table.
    c.rect(100, 500, 300, 100)
    c.line(100, 580, 400, 580)
    c.line(200, 580, 200, 500)
    c.line(300, 580, 300, 550)
    c.setFont("Helvetica", 9)
    c.drawString(210, 560, "note")
    return {"tables": []}


def page_bar(c):
    c.rect(100, 500, 200, 100)
    c.setFillColorRGB(1, 0, 0)
    # A bar 0.5 high is a rule along its top edge; it runs 50 past the table's right border.
    c.rect(100, 550, 250, 0.5, stroke=0, fill=1)
    return {"tables": [cells([100, 300], [500, 550.5, 600])],
            "pieces": [{"line": [350, 550.5, 300, 550.5], "colour": 0xFF0000}]}


def page_one_baseline(c):
    header_frame(c, [100, 200, 300])
    c.line(200, 580, 200, 500)
    c.setFont("Helvetica", 9)
    c.drawString(110, 530, "Left")
    c.drawString(210, 530, "Right")
    return {"tables": [[[100, 580, 300, 600], [100, 500, 200, 580], [200, 500, 300, 580]]]}


PAGES = [("reportlab grid", page_reportlab_grid), ("two tables 3 apart", page_apart),
         ("shared bottom line", page_shared_bottom), ("a single line", page_single_line),
         ("separators under a header rule", page_separators), ("a frame of three sides", page_three_sides),
         ("a node left with one side", page_one_sided), ("a filled bar poking out", page_bar),
         ("two columns on one baseline", page_one_baseline)]


def main():
    folder = sys.argv[1]
    c = canvas.Canvas(os.path.join(folder, "tables.pdf"), pagesize=PAGE, invariant=1)
    pages = []
    for name, draw in PAGES:
        expected = draw(c)
        expected["name"] = name
        pages.append(expected)
        c.showPage()
    c.save()
    with open(os.path.join(folder, "tables.json"), "w") as out:
        json.dump({"pages": pages}, out, indent=1)


if __name__ == "__main__":
    main()
