#!/usr/bin/python3
"""Writes ruled tables with known cells and a JSON truth beside them.

Usage: make_grid_fixture.py OUT.pdf OUT.json

Every page holds one table drawn as a grid of ruled cells, each cell's text placed inside it. The
truth lists per page its rotation, the cells (page-space rectangle, text, text angle) in row
order, and the grid the cells make: row and column counts and each cell's first row and column
and its spans.
"""
import json
import sys

from reportlab.pdfgen import canvas

PAGE = (595, 842)


def table(c, x0, y0, widths, heights, cells, rotation=0):
    """cells: (row, col, rowspan, colspan, text, angle). Rows count downwards from y0 (the top)."""
    xs = [x0]
    for w in widths:
        xs.append(xs[-1] + w)
    ys = [y0]
    for h in heights:
        ys.append(ys[-1] - h)
    out = []
    c.setLineWidth(1)
    c.setFont("Helvetica", 10)
    for row, col, rowspan, colspan, text, angle in cells:
        left, right = xs[col], xs[col + colspan]
        top, bottom = ys[row], ys[row + rowspan]
        c.rect(left, bottom, right - left, top - bottom, stroke=1, fill=0)
        cx, cy = (left + right) / 2, (top + bottom) / 2
        c.saveState()
        c.translate(cx, cy)
        c.rotate(angle)
        c.drawCentredString(0, -3.5, text)
        c.restoreState()
        if rotation == 90:
            # Shown turned clockwise: columns become rows, rows columns counted from the right.
            grid = [col, len(heights) - row - rowspan, colspan, rowspan]
        else:
            grid = [row, col, rowspan, colspan]
        out.append({"rect": [left, bottom, right, top], "text": text, "angle": angle, "grid": grid,
                    "sheetText": text if -90 <= angle <= 90 else ""})
    shown = (len(widths), len(heights)) if rotation == 90 else (len(heights), len(widths))
    return {"rotation": rotation, "rows": shown[0], "columns": shown[1], "cells": out}


def main():
    pdf, truth_path = sys.argv[1], sys.argv[2]
    c = canvas.Canvas(pdf, pagesize=PAGE)
    pages = []

    def grid_3x4(rotation):
        cells = [(0, 0, 1, 3, "Quarterly figures", 0)]
        words = [["Region", "Spring", "Autumn"], ["North", "1200", "1350"], ["South", "980", "1010"]]
        for r in range(3):
            for col in range(3):
                cells.append((r + 1, col, 1, 1, words[r][col], 0))
        return table(c, 90, 700, [140, 110, 110], [32, 28, 28, 28], cells, rotation)

    # A three-column table of four rows under a header over all three columns.
    pages.append(grid_3x4(0))
    c.showPage()
    # The same on a page turned by 90 degrees.
    c.setPageRotation(90)
    pages.append(grid_3x4(90))
    c.showPage()
    c.setPageRotation(0)
    # A header cell whose single text stands at 45 degrees splits its column.
    slanted = table(c, 90, 700, [120, 120], [60, 28], [
        (0, 0, 1, 1, "Slanted", 45), (0, 1, 1, 1, "Upright", 0),
        (1, 0, 1, 1, "Left", 0), (1, 1, 1, 1, "Right", 0)])
    slanted["columns"] = 3
    for cell, grid in zip(slanted["cells"], [[0, 0, 1, 2], [0, 2, 1, 1], [1, 0, 1, 2], [1, 2, 1, 1]]):
        cell["grid"] = grid
    pages.append(slanted)
    c.showPage()
    # Cells whose texts are turned by a quarter and by a half turn.
    pages.append(table(c, 90, 700, [60, 60, 120], [100, 28], [
        (0, 0, 1, 1, "Upwards", 90), (0, 1, 1, 1, "Inverted", 180), (0, 2, 1, 1, "Plain", 0),
        (1, 0, 1, 1, "One", 0), (1, 1, 1, 1, "Two", 0), (1, 2, 1, 1, "Three", 0)]))
    c.showPage()
    c.save()
    with open(truth_path, "w") as f:
        json.dump({"pages": pages}, f, indent=1)


if __name__ == "__main__":
    main()
