#!/usr/bin/env python3
"""Writes copy_table.pdf into the folder given: a table of three columns drawn by reportlab, one
text per cell, rows 30 points apart, and a last row whose left cell (two close lines) spans the
two lines of the middle cell beside it."""

import os
import sys

from reportlab.lib.pagesizes import letter
from reportlab.pdfgen import canvas

folder = sys.argv[1]
rows = [["Name", "Kind", "Size"], ["alpha", "file", "12"], ["beta", "folder", "7"]]
columns = [72, 250, 430]
pdf = canvas.Canvas(os.path.join(folder, "copy_table.pdf"), pagesize=letter)
pdf.setFont("Helvetica", 10)
y = 700
for row in rows:
    for x, text in zip(columns, row):
        pdf.drawString(x, y, text)
    y -= 30
# The merged row: "gamma" in a tall font beside two lines of the middle column.
pdf.setFont("Helvetica", 22)
pdf.drawString(columns[0], y - 14, "gamma")
pdf.setFont("Helvetica", 8)
pdf.drawString(columns[1], y, "upper")
pdf.drawString(columns[1], y - 14, "lower")
pdf.save()
