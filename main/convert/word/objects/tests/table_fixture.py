#!/usr/bin/python3
"""Writes ruled tables with merged cells and a JSON truth beside them.

Usage: table_fixture.py OUT.pdf OUT.json

Page 1: three columns and four rows under a yellow header over all three columns; the first
cell of the last two rows is one cell merged down. Page 2: two columns whose tall first cell
holds text turned to read upwards, set against the cell's top, and whose second cell holds
upright text. The truth lists per page the grid's rows and columns and each cell's text, grid
position (row, column), spans (rows, columns), fill, text angle and page-space rectangle (left,
bottom, right, top in points).
"""
import json
import sys

from reportlab.lib import colors
from reportlab.pdfgen import canvas

PAGE = (595, 842)


def table(c, x0, y0, widths, heights, cells):
    """cells: (row, col, rowspan, colspan, text, angle, fill, where). Rows count down from y0."""
    xs = [x0]
    for w in widths:
        xs.append(xs[-1] + w)
    ys = [y0]
    for h in heights:
        ys.append(ys[-1] - h)
    out = []
    c.setLineWidth(1)
    c.setFont("Helvetica", 10)
    for row, col, rowspan, colspan, text, angle, fill, where in cells:
        left, right = xs[col], xs[col + colspan]
        top, bottom = ys[row], ys[row + rowspan]
        if fill:
            c.setFillColor(colors.HexColor(fill))
            c.rect(left, bottom, right - left, top - bottom, stroke=0, fill=1)
            c.setFillColor(colors.black)
        c.rect(left, bottom, right - left, top - bottom, stroke=1, fill=0)
        cx, cy = (left + right) / 2, (top + bottom) / 2
        c.saveState()
        if angle == 0:
            c.drawCentredString(cx, cy - 3.5, text)
        else:
            # Reads upwards; "top" sets its end 4 points below the cell's top.
            length = c.stringWidth(text, "Helvetica", 10)
            c.translate(cx + 3.5, top - 4 - length if where == "top" else cy - length / 2)
            c.rotate(angle)
            c.drawString(0, 0, text)
        c.restoreState()
        out.append({"text": text, "grid": [row, col], "spans": [rowspan, colspan], "fill": fill, "angle": angle,
                    "where": where, "rect": [left, bottom, right, top]})
    return {"rows": len(heights), "columns": len(widths), "cells": out}


def main():
    pdf, truth_path = sys.argv[1], sys.argv[2]
    c = canvas.Canvas(pdf, pagesize=PAGE)
    pages = []
    pages.append(table(c, 90, 700, [140, 110, 110], [32, 28, 28, 28], [
        (0, 0, 1, 3, "Quarterly figures", 0, "#ffff00", ""),
        (1, 0, 1, 1, "Region", 0, None, ""), (1, 1, 1, 1, "Spring", 0, None, ""),
        (1, 2, 1, 1, "Autumn", 0, None, ""),
        (2, 0, 2, 1, "North", 0, None, ""), (2, 1, 1, 1, "1200", 0, None, ""), (2, 2, 1, 1, "1350", 0, None, ""),
        (3, 1, 1, 1, "980", 0, None, ""), (3, 2, 1, 1, "1010", 0, None, "")]))
    c.showPage()
    pages.append(table(c, 90, 700, [40, 160], [160], [
        (0, 0, 1, 1, "Upwards", 90, None, "top"), (0, 1, 1, 1, "Beside", 0, None, "")]))
    c.showPage()
    c.save()
    with open(truth_path, "w") as f:
        json.dump({"pages": pages}, f, indent=1)


if __name__ == "__main__":
    main()
