#!/usr/bin/env python3
"""Writes the drawings fixture with reportlab (invariant=1): drawings.pdf, one page per case, and
drawings.json, per page its name, the class of every drawing in painting order ("PureGrid",
"MixedStroke", ...), the segments, points and rectangles table detection keeps of them, the boxes
of the drawings kept whole, and the grid lines (columns and rows) that the kept pieces define.

  make_drawings_fixture.py FOLDER

Segments are [x1, y1, x2, y2] with x1 <= x2 and y1 <= y2; rectangles [left, bottom, right, top]; a
box of a drawing kept whole may name the one kind of pdfminer object it stands for ("line").
A rule thinner than 1 unit is kept as a segment along its top (horizontal) or left (vertical) edge.
"""
import json
import os
import sys

from reportlab.pdfgen import canvas

PAGE = (612, 792)
XS = [100, 200, 300, 400]
YS = [500, 550, 600, 650]


def grid_lines():
    segs = [[x, YS[0], x, YS[-1]] for x in XS] + [[XS[0], y, XS[-1], y] for y in YS]
    return segs


def page_separate(c):
    for x1, y1, x2, y2 in grid_lines():
        c.line(x1, y1, x2, y2)
    segs = grid_lines()
    return {"classes": ["PureGrid"] * len(segs), "segments": segs}


def page_one_path(c):
    p = c.beginPath()
    for x1, y1, x2, y2 in grid_lines():
        p.moveTo(x1, y1)
        p.lineTo(x2, y2)
    c.drawPath(p, stroke=1, fill=0)
    return {"classes": ["PureGrid"], "segments": grid_lines()}


def page_thin_rules(c):
    segs = []
    for y in YS:
        c.rect(XS[0], y, XS[-1] - XS[0], 0.5, stroke=0, fill=1)
        segs.append([XS[0], y + 0.5, XS[-1], y + 0.5])
    for x in XS:
        c.rect(x, YS[0], 0.5, YS[-1] - YS[0], stroke=0, fill=1)
        segs.append([x, YS[0], x, YS[-1]])
    # One rule small both ways is a point at its top-left corner.
    c.rect(50, 50, 0.8, 0.8, stroke=0, fill=1)
    return {"classes": ["PureGrid"] * (len(segs) + 1), "segments": segs, "points": [[50, 50.8]]}


def page_background(c):
    c.setFillColorRGB(0.9, 0.9, 0.9)
    p = c.beginPath()
    p.rect(50, 450, 400, 250)
    segs = []
    for x1, y1, x2, y2 in grid_lines():
        p.moveTo(x1, y1)
        p.lineTo(x2, y2)
        segs.append([x1, y1, x2, y2])
    c.drawPath(p, stroke=0, fill=1)
    return {"classes": ["LinesInFill"], "segments": segs, "whole": [[50, 450, 450, 700]]}


def page_filled_cells(c):
    # Cell fills larger than 1 unit both ways, beside a triangle: free-standing rectangles.
    c.setFillColorRGB(0.8, 0.8, 1)
    p = c.beginPath()
    p.rect(100, 500, 100, 50)
    p.rect(200, 550, 100, 50)
    p.moveTo(400, 100)
    p.lineTo(450, 110)
    p.lineTo(420, 150)
    p.close()
    c.drawPath(p, stroke=0, fill=1)
    return {"classes": ["RectsInFill"], "fillRects": [[100, 500, 200, 550], [200, 550, 300, 600]],
            "whole": [[400, 100, 450, 150]]}


def page_clipped(c):
    c.saveState()
    p = c.beginPath()
    p.rect(50, 450, 500, 300)
    c.clipPath(p, stroke=0, fill=0)
    for x1, y1, x2, y2 in grid_lines():
        c.line(x1, y1, x2, y2)
    c.restoreState()
    return {"classes": ["WholeElement"] * len(grid_lines()),
            "whole": [[x1, y1, x2, y2] for x1, y1, x2, y2 in grid_lines()]}


def page_diagonal(c):
    p = c.beginPath()
    p.moveTo(100, 500)
    p.lineTo(400, 500)
    p.lineTo(400, 650)
    p.lineTo(100, 650)
    p.close()
    p.moveTo(100, 500)
    p.lineTo(400, 650)
    c.drawPath(p, stroke=1, fill=0)
    segs = [[100, 500, 400, 500], [400, 500, 400, 650], [100, 650, 400, 650], [100, 500, 100, 650]]
    return {"classes": ["MixedStroke"], "segments": segs, "whole": [[100, 500, 400, 650, "line"]]}


def page_close_paths(c):
    # Each close-path returns to its own subpath's move-to; closing back to the path's first
    # move-to would draw a diagonal from (300, 650) to (100, 500).
    p = c.beginPath()
    for left, bottom in ((100, 500), (300, 600)):
        p.moveTo(left, bottom)
        p.lineTo(left + 100, bottom)
        p.lineTo(left + 100, bottom + 50)
        p.lineTo(left, bottom + 50)
        p.close()
    c.drawPath(p, stroke=1, fill=0)
    segs = []
    for left, bottom in ((100, 500), (300, 600)):
        segs += [[left, bottom, left + 100, bottom], [left + 100, bottom, left + 100, bottom + 50],
                 [left, bottom + 50, left + 100, bottom + 50], [left, bottom, left, bottom + 50]]
    return {"classes": ["PureGrid"], "segments": segs}


def page_rules(c):
    # LINEBELOW and LINEAFTER rules of a 3 x 3 table in two colours and widths.
    rules = []
    c.setStrokeColorRGB(1, 0, 0)
    c.setLineWidth(0.5)
    for y in YS[:-1]:
        c.line(XS[0], y, XS[-1], y)
        rules.append({"segment": [XS[0], y, XS[-1], y], "colour": 0xFF0000, "width": 0.5})
    c.setStrokeColorRGB(0, 0, 1)
    c.setLineWidth(2)
    for x in XS[1:]:
        c.line(x, YS[1], x, YS[-1])
        rules.append({"segment": [x, YS[1], x, YS[-1]], "colour": 0x0000FF, "width": 2})
    segs = [r["segment"] for r in rules]
    return {"classes": ["PureGrid"] * len(segs), "segments": segs, "rules": rules}


PAGES = [("separate strokes", page_separate), ("one path", page_one_path), ("thin filled rules", page_thin_rules),
         ("background with lines", page_background), ("filled cells", page_filled_cells),
         ("clipped", page_clipped), ("rectangle with a diagonal", page_diagonal),
         ("close-paths", page_close_paths), ("rules", page_rules)]


def grid_of(expected):
    """Every distinct x and y of the kept pieces; of values within 2 of each other the lowest x and
    the highest y stay."""
    xs, ys = set(), set()
    for x1, y1, x2, y2 in expected.get("segments", []):
        xs.update((x1, x2))
        ys.update((y1, y2))
    for left, bottom, right, top in expected.get("fillRects", []):
        xs.update((left, right))
        ys.update((bottom, top))
    for x, y in expected.get("points", []):
        xs.add(x)
        ys.add(y)
    columns = []
    for x in sorted(xs):
        if not columns or x > columns[-1] + 2:
            columns.append(x)
    rows = []
    for y in sorted(ys, reverse=True):
        if not rows or y < rows[-1] - 2:
            rows.append(y)
    return columns, sorted(rows)


def main():
    folder = sys.argv[1]
    c = canvas.Canvas(os.path.join(folder, "drawings.pdf"), pagesize=PAGE, invariant=1)
    pages = []
    for name, draw in PAGES:
        expected = draw(c)
        expected["name"] = name
        expected["columns"], expected["rows"] = grid_of(expected)
        pages.append(expected)
        c.showPage()
    c.save()
    with open(os.path.join(folder, "drawings.json"), "w") as out:
        json.dump({"pages": pages}, out, indent=1)


if __name__ == "__main__":
    main()
