#!/usr/bin/env python3
"""Writes ruled pages with reportlab (invariant=1) for the table-analysis benchmark.

  make_ruled_pages.py table PDF     a 100 x 100 table ruled with 101 + 101 separately stroked lines
  make_ruled_pages.py cluster PDF   1,999 long lines (1,000 across, 999 down) on a 14,400-unit page
  make_ruled_pages.py columns PDF   a table of 64 narrow columns and 10 rows, a word in every cell
  make_ruled_pages.py drawings PDF  a ruled 10 x 10 table with a word in every cell and short ticks
                                    apart below it: 1,999 stroked drawings in all
  make_ruled_pages.py objects PDF   the same table and single words below it, each a text object:
                                    3,499 objects in all (22 drawings, 3,477 words)
"""
import sys

from reportlab.pdfgen import canvas


def table(path):
    c = canvas.Canvas(path, pagesize=(612, 792), invariant=1)
    c.setLineWidth(0.25)
    left, bottom, step = 6, 96, 6
    for i in range(101):
        c.line(left + i * step, bottom, left + i * step, bottom + 100 * step)
        c.line(left, bottom + i * step, left + 100 * step, bottom + i * step)
    c.showPage()
    c.save()


def cluster(path):
    size = 14400
    c = canvas.Canvas(path, pagesize=(size, size), invariant=1)
    c.setLineWidth(0.5)
    # The lines end on each other: 999 columns by 1,000 rows, a grid just under a million nodes.
    step = size / 1000
    for i in range(1000):
        c.line(0, i * step, 998 * step, i * step)
    for i in range(999):
        c.line(i * step, 0, i * step, 999 * step)
    c.showPage()
    c.save()


def columns(path):
    c = canvas.Canvas(path, pagesize=(612, 792), invariant=1)
    c.setLineWidth(0.5)
    left, bottom, width, height = 18, 400, 9, 20
    for i in range(65):
        c.line(left + i * width, bottom, left + i * width, bottom + 10 * height)
    for j in range(11):
        c.line(left, bottom + j * height, left + 64 * width, bottom + j * height)
    c.setFont("Helvetica", 4)
    for i in range(64):
        for j in range(10):
            c.drawString(left + i * width + 1, bottom + j * height + 8, str(i))
    c.showPage()
    c.save()


def ruled_table(c):
    """A 10 x 10 table of 22 stroked lines with a word in each cell."""
    c.setLineWidth(0.5)
    left, bottom, width, height = 100, 500, 40, 20
    for i in range(11):
        c.line(left + i * width, bottom, left + i * width, bottom + 10 * height)
        c.line(left, bottom + i * height, left + 10 * width, bottom + i * height)
    c.setFont("Helvetica", 8)
    for i in range(10):
        for j in range(10):
            c.drawString(left + i * width + 4, bottom + j * height + 6, "c%d" % (i * 10 + j))


def drawings(path):
    c = canvas.Canvas(path, pagesize=(612, 792), invariant=1)
    ruled_table(c)
    for k in range(1999 - 22):
        x, y = 10 + (k % 60) * 10, 10 + (k // 60) * 14
        c.line(x, y, x + 4, y)
    c.showPage()
    c.save()


def objects(path):
    c = canvas.Canvas(path, pagesize=(612, 792), invariant=1)
    ruled_table(c)
    c.setFont("Helvetica", 4)
    for k in range(3499 - 22 - 100):
        c.drawString(10 + (k % 70) * 8, 10 + (k // 70) * 9, "w")
    c.showPage()
    c.save()


if __name__ == "__main__":
    {"table": table, "cluster": cluster, "columns": columns, "drawings": drawings,
     "objects": objects}[sys.argv[1]](sys.argv[2])
