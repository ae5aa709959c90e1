#!/usr/bin/env python3
"""Writes the cell-splitting fixture with reportlab (invariant=1): split_cells.pdf, one page of a
2 x 3 grid of ruled cells in Helvetica whose text is set out in columns and rows without lines
between them; and split_cells.json, per cell its rectangle, how the cell is cut ("none", "row" for
sub-cells side by side, "column" for stacked ones), and the words of each sub-cell in the order the
cut gives them (left to right, bottom to top, a row inside a column in place), all from the layout
below.

  make_split_cells_fixture.py FOLDER

Runs meant as one sub-cell share their x range and stand at least 30 units apart from the others;
runs side by side stand at least 60 units apart, so that each is a text block of its own. A cell
is cut only where its runs cannot be one cell's text: two of them on one line, or lines turned
differently. The
generator checks the gaps it means from the runs' boxes (Helvetica's ascender 718, descender -207).
"""
import json
import os
import sys

from reportlab.pdfgen import canvas

# Runs' boxes as the cell-text fixture takes them (its folder is this script's); no bytecode is
# left in the source tree.
sys.dont_write_bytecode = True
from make_cell_text_fixture import FONT, box as run_box  # noqa: E402

PAGE = (612, 792)
LEFT, TOP = 50, 740
CELL_W, CELL_H = 250, 200


def run(text, x, y, size=10, angle=0):
    return {"text": text, "x": x, "y": y, "size": size, "angle": angle}


# (row, column): the cut, then the sub-cells, each a list of runs; a nested list is a row of
# sub-cells inside a column.
CELLS = {
    (0, 0): ("row", [[run("Alpha one", 60, 700), run("Alpha three", 60, 660)],
                     [run("Beta two", 200, 700), run("Beta four", 200, 660)]]),
    (0, 1): ("column", [[[run("North 12", 310, 600)], [run("South 34", 440, 600)]],
                        [run("Quarterly figures heading", 310, 700, 12)]]),
    (1, 0): ("none", [[run("First line", 60, 500), run("Second line", 60, 460)]]),
    (1, 1): ("row", [[run("Turned label", 330, 380, 10, 90)], [run("Upright words", 380, 450)]]),
    (2, 0): ("none", [[]]),
    # Lines apart but turned differently cannot share one cell: stacked, they are cut down.
    (2, 1): ("column", [[run("Side", 340, 180, 10, 90)], [run("Total 1,234", 320, 280)]]),
}


def box(r):
    return run_box(r["text"], r["x"], r["y"], r["size"], r["angle"])


def apart(a, b, axis, gap):
    """Boxes [left, bottom, right, top] at least `gap` apart along x (axis 0) or y (axis 1)."""
    return max(a[axis], b[axis]) - min(a[axis + 2], b[axis + 2]) >= gap


def union(boxes):
    return [min(b[0] for b in boxes), min(b[1] for b in boxes), max(b[2] for b in boxes), max(b[3] for b in boxes)]


def check_cut(kind, parts):
    """Each pair of neighbouring parts stands apart along the cut's axis and, for a row, meets across."""
    axis = 0 if kind == "row" else 1
    boxes = [union([box(r) for r in flat(p)]) for p in parts]
    for a, b in zip(boxes, boxes[1:]):
        assert a[axis + 2] < b[axis], ("not in order", kind, a, b)
        assert apart(a, b, axis, 30), ("too close", kind, a, b)
    if kind == "column":
        # Stacked parts meet across: nothing to cut along x first.
        for a, b in zip(boxes, boxes[1:]):
            assert not apart(a, b, 0, 0), ("columns apart", a, b)


def flat(part):
    out = []
    for item in part:
        out.extend(flat(item) if isinstance(item, list) else [item])
    return out


def leaves(part):
    """The sub-cells in tree order: a nested list is a row of sub-cells."""
    if part and isinstance(part[0], list):
        for p in part:
            yield from leaves(p)
    else:
        yield part


def main():
    folder = sys.argv[1]
    c = canvas.Canvas(os.path.join(folder, "split_cells.pdf"), pagesize=PAGE, invariant=1)
    c.setLineWidth(1)
    cells = []
    for (row, column), (kind, parts) in sorted(CELLS.items()):
        left = LEFT + column * CELL_W
        top = TOP - row * CELL_H
        rect = [left, top - CELL_H, left + CELL_W, top]
        c.rect(left, top - CELL_H, CELL_W, CELL_H)
        for r in flat(parts):
            b = box(r)
            assert rect[0] < b[0] and b[2] < rect[2] and rect[1] < b[1] and b[3] < rect[3], r["text"]
            c.saveState()
            c.translate(r["x"], r["y"])
            c.rotate(r["angle"])
            c.setFont(FONT, r["size"])
            c.drawString(0, 0, r["text"])
            c.restoreState()
        if kind != "none":
            check_cut(kind, parts)
            for p in parts:
                if p and isinstance(p[0], list):
                    check_cut("row", p)
        pieces = [[w for r in leaf for w in r["text"].split()] for p in parts for leaf in leaves(p)]
        cells.append({"rect": rect, "cut": kind, "pieces": pieces})
    c.showPage()
    c.save()
    with open(os.path.join(folder, "split_cells.json"), "w") as out:
        json.dump({"cells": cells}, out, indent=1)


if __name__ == "__main__":
    main()
