#!/usr/bin/python3
"""Writes a page of two ruled tables with known cells and a JSON truth of the workbook they make.

Usage: make_workbook_fixture.py OUT.pdf OUT.json [columns]

With "columns" the page holds no ruled table but unruled text set in three columns, which the
sheet lays out as a grid of the same rows and columns.

The truth lists per sheet the cells by grid position: text, spans, whether the sheet stores the
text as a number (a small number: at most 31 once blanks go and a comma is a point) and the fill.
"""
import json
import sys

from reportlab.pdfgen import canvas

PAGE = (595, 842)


def table(c, x0, y0, widths, heights, cells):
    """cells: (row, col, rowspan, colspan, text, angle, fill). Rows count downwards from y0."""
    xs = [x0]
    for w in widths:
        xs.append(xs[-1] + w)
    ys = [y0]
    for h in heights:
        ys.append(ys[-1] - h)
    out = []
    c.setLineWidth(1)
    for row, col, rowspan, colspan, text, angle, fill in cells:
        left, right = xs[col], xs[col + colspan]
        top, bottom = ys[row], ys[row + rowspan]
        if fill:
            c.setFillColorRGB(*[int(fill[i:i + 2], 16) / 255 for i in (1, 3, 5)])
            c.rect(left, bottom, right - left, top - bottom, stroke=1, fill=1)
        else:
            c.rect(left, bottom, right - left, top - bottom, stroke=1, fill=0)
        c.setFillColorRGB(0, 0, 0)
        c.setFont("Helvetica", 10)
        c.saveState()
        c.translate((left + right) / 2, (top + bottom) / 2)
        c.rotate(angle)
        c.drawCentredString(0, -3.5, text)
        c.restoreState()
        out.append({"row": row, "col": col, "rowspan": rowspan, "colspan": colspan, "text": text,
                    "angle": angle, "fill": fill, "number": is_small_number(text)})
    return out


def is_small_number(text):
    for candidate in (text, text.replace(",", ".").replace(" ", "")):
        try:
            return float(candidate) <= 31
        except ValueError:
            continue
    return False


def columns(c):
    rows = [("Fruit", "Origin", "Crates"), ("Apples", "Kent", "12"), ("Pears and quinces", "Anjou", "7"),
            ("Plums", "Agen", "30")]
    cells = []
    c.setFont("Helvetica", 11)
    for r, row in enumerate(rows):
        for col, (x, text) in enumerate(zip((60, 260, 420), row)):
            c.drawString(x, 760 - 30 * r, text)
            cells.append({"row": r, "col": col, "rowspan": 1, "colspan": 1, "text": text, "angle": 0,
                          "fill": None, "number": is_small_number(text)})
    return [cells]


def main():
    pdf, truth = sys.argv[1], sys.argv[2]
    c = canvas.Canvas(pdf, pagesize=PAGE)
    sheets = []
    if sys.argv[3:] == ["columns"]:
        sheets = columns(c)
        c.showPage()
        c.save()
        with open(truth, "w") as out:
            json.dump({"sheets": [{"name": "Table 0", "cells": sheets[0]}]}, out, indent=1)
        return
    sheets.append(table(c, 60, 780, [150, 100, 80], [24, 22, 22, 22], [
        (0, 0, 1, 3, "Stock <&> costs", 0, "#cce0ff"),
        (1, 0, 1, 1, "Item", 0, None), (1, 1, 1, 1, "Amount", 0, None), (1, 2, 1, 1, "Count", 0, None),
        (2, 0, 1, 1, "Paper", 0, None), (2, 1, 1, 1, "1 234,50", 0, None), (2, 2, 1, 1, "12", 0, None),
        (3, 0, 1, 1, "Ink", 0, "#ffff99"), (3, 1, 1, 1, "56,75", 0, None), (3, 2, 1, 1, "7", 0, None),
    ]))
    sheets.append(table(c, 60, 500, [120, 120], [22, 90, 22], [
        (0, 0, 1, 1, "Name", 0, "#ffd9b3"), (0, 1, 1, 1, "Code", 0, "#ffd9b3"),
        (1, 0, 2, 1, "Turned", 90, None), (1, 1, 1, 1, "X1", 0, None),
        (2, 1, 1, 1, "3,5", 0, None),
    ]))
    c.showPage()
    c.save()
    with open(truth, "w") as out:
        json.dump({"sheets": [{"name": "Table %d" % i, "cells": cells} for i, cells in enumerate(sheets)]}, out,
                  indent=1)


if __name__ == "__main__":
    main()
