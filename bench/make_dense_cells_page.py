#!/usr/bin/env python3
"""Writes one dense page with reportlab: a ruled grid of 70 rows of 8 cells, each cell with a
figure in Helvetica 6 and every other cell overprinted by a smaller note, so that the page's text
blocks overlap in pairs all over the page (840 runs).

  make_dense_cells_page.py PDF
"""
import sys

from reportlab.pdfgen import canvas

ROWS, COLUMNS = 70, 8
LEFT, TOP, CELL_W, CELL_H = 20, 772, 71.5, 10.8


def main():
    c = canvas.Canvas(sys.argv[1], pagesize=(612, 792), invariant=1)
    c.setLineWidth(0.25)
    for row in range(ROWS):
        for column in range(COLUMNS):
            x = LEFT + column * CELL_W
            y = TOP - (row + 1) * CELL_H
            c.rect(x, y, CELL_W, CELL_H)
            c.setFont("Helvetica", 6)
            c.drawString(x + 2, y + 3, "%d,%03d.%02d units" % (row + 1, column * 137 % 1000, row * column % 100))
            if (row + column) % 2 == 0:
                c.setFont("Helvetica", 4)
                c.drawString(x + 20, y + 6.5, "rev %d" % (row * COLUMNS + column))
    c.showPage()
    c.save()


if __name__ == "__main__":
    main()
