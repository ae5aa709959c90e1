#!/usr/bin/env python3
"""Writes the page table detection fixture with reportlab (invariant=1): page_tables.pdf, one page
per case, and page_tables.json, per page written from the generator's own data:
  "name"; "rotate" (the page's /Rotate);
  "tables": each table found on the page, in painting order, with "rows", "columns" and "cells"
    (each cell's text, rows top first, left to right, "" for an empty cell), "nested" (the tables
    in its cells, the same way) and "backgrounds" (0xRRGGBB of each cell, -1 for none);
  "free": the words that belong to no cell;
  "wide": the table is wider than a word-processing table may be (its text is then free);
  "word_cells" (of a table) and "word_free": what word processing gets instead, where it differs;
  "slanted": the page has text turned by 45 degrees.

  make_page_tables_fixture.py FOLDER
"""
import json
import os
import sys

from reportlab.lib import colors
from reportlab.pdfgen import canvas

PAGE = (612, 792)
FONT = ("Helvetica", 9)
SHADE = 0xDDEEFF


def grid_cells(xs, ys, texts):
    """Cells of a full grid, top row first; texts row by row."""
    return {"rows": len(ys) - 1, "columns": len(xs) - 1, "cells": [t for row in texts for t in row],
            "nested": [], "backgrounds": [-1] * ((len(ys) - 1) * (len(xs) - 1))}


def stroke_grid(c, xs, ys):
    for x in xs:
        c.line(x, ys[0], x, ys[-1])
    for y in ys:
        c.line(xs[0], y, xs[-1], y)


def write_cells(c, xs, ys, texts):
    """texts[r][k] in row r from the top, column k, 4 in from the cell's left, 6 up from its bottom."""
    c.setFont(*FONT)
    tops = sorted(ys, reverse=True)
    for r, row in enumerate(texts):
        for k, text in enumerate(row):
            if text:
                c.drawString(xs[k] + 4, tops[r + 1] + 6, text)


XS = [100, 200, 300, 400]
YS = [600, 620, 640, 660]
TEXTS = [["Name", "Count", "Price"], ["apples", "3", "1.20"], ["pears", "12", "0.75"]]


def page_stroked(c):
    stroke_grid(c, XS, YS)
    write_cells(c, XS, YS, TEXTS)
    return {"tables": [grid_cells(XS, YS, TEXTS)]}


def page_filled_lines(c):
    # Each rule a filled bar 0.5 wide.
    for x in XS:
        c.rect(x, YS[0], 0.5, YS[-1] - YS[0], stroke=0, fill=1)
    for y in YS:
        c.rect(XS[0], y, XS[-1] - XS[0] + 0.5, 0.5, stroke=0, fill=1)
    write_cells(c, XS, YS, TEXTS)
    xs = [XS[0], XS[1], XS[2], XS[3]]
    return {"tables": [grid_cells(xs, YS, TEXTS)]}


def page_one_path(c):
    p = c.beginPath()
    for x in XS:
        p.moveTo(x, YS[0])
        p.lineTo(x, YS[-1])
    for y in YS:
        p.moveTo(XS[0], y)
        p.lineTo(XS[-1], y)
    c.drawPath(p, stroke=1, fill=0)
    write_cells(c, XS, YS, TEXTS)
    return {"tables": [grid_cells(XS, YS, TEXTS)]}


def page_header_rule(c):
    c.line(100, 652, 400, 652)
    write_cells(c, XS, YS, TEXTS)
    return {"tables": [], "free": [t for row in TEXTS for t in row]}


def page_side_by_side(c):
    left, right = [100, 160, 220], [300, 360, 420]
    ys = [600, 620, 640]
    a = [["a1", "a2"], ["a3", "a4"]]
    b = [["b1", "b2"], ["b3", "b4"]]
    stroke_grid(c, left, ys)
    stroke_grid(c, right, ys)
    write_cells(c, left, ys, a)
    write_cells(c, right, ys, b)
    return {"tables": [grid_cells(left, ys, a), grid_cells(right, ys, b)]}


def page_nested(c):
    outer_x, outer_y = [100, 200, 400], [500, 600]
    inner_x, inner_y = [220, 300, 380], [520, 550, 580]
    stroke_grid(c, outer_x, outer_y)
    stroke_grid(c, inner_x, inner_y)
    write_cells(c, outer_x, outer_y, [["outer", ""]])
    inner = [["i1", "i2"], ["i3", "i4"]]
    write_cells(c, inner_x, inner_y, inner)
    table = grid_cells(outer_x, outer_y, [["outer", ""]])
    table["nested"] = [grid_cells(inner_x, inner_y, inner)]
    return {"tables": [table]}


def page_spanned(c):
    # A header cell over three columns, then one row of three cells.
    xs, ys = [100, 200, 300, 400], [600, 620, 640]
    c.rect(100, 600, 300, 40)
    c.line(100, 620, 400, 620)
    for x in xs[1:-1]:
        c.line(x, 600, x, 620)
    c.setFont(*FONT)
    c.drawString(104, 626, "Header")
    for k, t in enumerate(["x", "y", "z"]):
        c.drawString(xs[k] + 4, 606, t)
    return {"tables": [{"rows": 2, "columns": 3, "cells": ["Header", "x", "y", "z"], "nested": [],
                        "backgrounds": [-1] * 4}]}


def page_64_columns(c):
    xs = [40 + 8 * i for i in range(65)]
    ys = [600, 620, 640]
    texts = [[str(i % 10) for i in range(64)], [chr(ord("a") + i % 26) for i in range(64)]]
    stroke_grid(c, xs, ys)
    c.setFont("Helvetica", 6)
    for r, row in enumerate(texts):
        for k, t in enumerate(row):
            c.drawString(xs[k] + 2, [620, 600][r] + 6, t)
    return {"tables": [grid_cells(xs, ys, texts)], "wide": True}


def page_text_only(c):
    c.setFont(*FONT)
    c.drawString(100, 700, "Only words on this page")
    return {"tables": [], "free": "Only words on this page".split()}


def page_grid_without_text(c):
    stroke_grid(c, XS, YS)
    return {"tables": []}


def page_background_after_text(c):
    # The shaded cell's word is painted before its background: it is under the fill, not in it.
    stroke_grid(c, XS, YS)
    write_cells(c, XS, YS, TEXTS)
    c.setFillColor(colors.HexColor(SHADE))
    c.rect(XS[0], YS[2], XS[1] - XS[0], YS[3] - YS[2], stroke=0, fill=1)
    table = grid_cells(XS, YS, TEXTS)
    table["cells"][0] = ""
    table["backgrounds"][0] = SHADE
    return {"tables": [table], "free": [TEXTS[0][0]]}


def page_background_before_text(c):
    c.setFillColor(colors.HexColor(SHADE))
    c.rect(XS[0], YS[2], XS[-1] - XS[0], YS[3] - YS[2], stroke=0, fill=1)
    c.setFillColor(colors.black)
    stroke_grid(c, XS, YS)
    write_cells(c, XS, YS, TEXTS)
    table = grid_cells(XS, YS, TEXTS)
    table["backgrounds"][:3] = [SHADE] * 3
    return {"tables": [table]}


def page_drawing_between_table_and_text(c):
    # A mark painted after the table's lines and before the first cell's word, under the word: the
    # word goes with the mark to the free text.
    stroke_grid(c, XS, YS)
    c.setFillColor(colors.HexColor(SHADE))
    c.rect(110, 644, 22, 12, stroke=0, fill=1)
    c.setFillColor(colors.black)
    write_cells(c, XS, YS, TEXTS)
    table = grid_cells(XS, YS, TEXTS)
    table["cells"][0] = ""
    return {"tables": [table], "free": [TEXTS[0][0]]}


def page_many_rectangles(c):
    # 2,000 drawings: more than table search looks at.
    for i in range(2000):
        c.rect(20 + (i % 50) * 11, 40 + (i // 50) * 11, 4, 4, stroke=0, fill=1)
    stroke_grid(c, XS, [600, 620, 640, 660])
    write_cells(c, XS, YS, TEXTS)
    return {"tables": [], "free": [t for row in TEXTS for t in row]}


def page_many_objects(c):
    # A ruled table and 3,500 words, each a text object of its own.
    stroke_grid(c, XS, YS)
    write_cells(c, XS, YS, TEXTS)
    c.setFont("Helvetica", 4)
    for i in range(3500):
        c.drawString(20 + (i % 70) * 8, 40 + (i // 70) * 8, "w")
    return {"tables": [], "free": [t for row in TEXTS for t in row] + ["w"] * 3500}


def page_overlapping_blocks(c):
    # Two words over one another in one cell: the smaller one is free text.
    xs, ys = [100, 300, 400], [600, 640]
    stroke_grid(c, xs, ys)
    c.setFont("Helvetica", 14)
    c.drawString(104, 612, "Overlapping")
    c.drawString(304, 612, "beside")
    c.setFont("Helvetica", 6)
    c.drawString(120, 614, "tiny")
    return {"tables": [grid_cells(xs, ys, [["Overlapping", "beside"]])], "free": ["tiny"]}


def page_rotated(c):
    # The page is shown turned by 90 degrees clockwise; its text is drawn turned the other way, so
    # that it reads upright on screen.
    c.setPageRotation(90)
    xs, ys = [100, 140, 180], [300, 400, 500]
    stroke_grid(c, xs, ys)
    c.setFont(*FONT)
    texts = {(0, 0): "upper", (1, 0): "left", (0, 1): "lower", (1, 1): "right"}
    for (k, r), text in texts.items():
        c.saveState()
        c.translate(xs[k] + 30, ys[r] + 6)
        c.rotate(90)
        c.drawString(0, 0, text)
        c.restoreState()
    table = grid_cells(xs, ys, [["", ""], ["", ""]])
    table["cells"] = None
    table["words"] = sorted(texts.values())
    return {"tables": [table], "rotate": 90}


def page_turned_text(c):
    # Cell text turned by 90 and by 45 degrees beside upright text. Word processing lays out text
    # turned by quarter turns only: the word turned by 45 is free text there.
    xs, ys = [100, 200, 300, 400], [500, 600]
    stroke_grid(c, xs, ys)
    c.setFont(*FONT)
    c.drawString(104, 540, "upright")
    for x, angle, text in ((240, 90, "quarter"), (320, 45, "slanted")):
        c.saveState()
        c.translate(x, 520)
        c.rotate(angle)
        c.drawString(0, 0, text)
        c.restoreState()
    table = grid_cells(xs, ys, [["upright", "quarter", "slanted"]])
    table["word_cells"] = ["upright", "quarter", ""]
    return {"tables": [table], "word_free": ["slanted"], "slanted": True}


def page_background_and_header_bar(c):
    # A white fill the size of the page under a full-width header bar and running text: shapes of
    # the page's design, not a table.
    c.setPageRotation(0)
    c.setFillColor(colors.white)
    c.rect(0, 0, PAGE[0], PAGE[1], stroke=0, fill=1)
    c.setFillColor(colors.HexColor(0x203060))
    c.rect(0, 730, PAGE[0], 40, stroke=0, fill=1)
    c.setFillColor(colors.white)
    c.setFont("Helvetica", 16)
    c.drawString(40, 744, "Quarterly report")
    c.setFillColor(colors.black)
    c.setFont(*FONT)
    body = ["The body of the page runs in lines", "under the bar and over the white", "background of the whole page"]
    for i, line in enumerate(body):
        c.drawString(40, 680 - 12 * i, line)
    return {"tables": [], "free": "Quarterly report".split() + " ".join(body).split()}


def page_double_rule_under_header(c):
    # A ruled table of 23 rows whose header is closed by a double rule 3 apart.
    c.setPageRotation(0)
    xs = [100, 220, 340, 460]
    ys = [200 + 18 * i for i in range(24)]
    stroke_grid(c, xs, ys)
    c.line(xs[0], ys[-2] - 3, xs[-1], ys[-2] - 3)
    texts = [["Item", "Amount", "Note"]] + [["item%d" % r, str(r * 7), "n%d" % r] for r in range(1, 23)]
    write_cells(c, xs, ys, texts)
    return {"tables": [grid_cells(xs, ys, texts)]}


PAGES = [("stroked grid", page_stroked), ("filled-line grid", page_filled_lines), ("one-path grid", page_one_path),
         ("only a header rule", page_header_rule), ("two tables side by side", page_side_by_side),
         ("a nested table", page_nested), ("a spanned header", page_spanned), ("64 narrow columns", page_64_columns),
         ("text only", page_text_only), ("a grid without text", page_grid_without_text),
         ("a background drawn after its text", page_background_after_text),
         ("a background drawn before its text", page_background_before_text),
         ("a drawing between a table and its text", page_drawing_between_table_and_text),
         ("2,000 small filled rectangles", page_many_rectangles), ("3,500 objects", page_many_objects),
         ("two blocks over one another in a cell", page_overlapping_blocks), ("a page turned by 90", page_rotated),
         ("cell text turned by 90 and by 45 degrees", page_turned_text),
         ("a page-size background and a header bar", page_background_and_header_bar),
         ("a double rule under a header", page_double_rule_under_header)]


def main():
    folder = sys.argv[1]
    c = canvas.Canvas(os.path.join(folder, "page_tables.pdf"), pagesize=PAGE, invariant=1)
    pages = []
    for name, draw in PAGES:
        c.setFillColor(colors.black)
        expected = {"free": []}
        expected.update(draw(c))
        expected["name"] = name
        expected.setdefault("wide", False)
        pages.append(expected)
        c.showPage()
    c.save()
    with open(os.path.join(folder, "page_tables.json"), "w") as out:
        json.dump({"pages": pages}, out, indent=1)


if __name__ == "__main__":
    main()
