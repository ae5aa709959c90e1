#!/usr/bin/python3
"""Writes a "scanned" page into the folder given: a Letter page of known Helvetica text and a small
ruled table drawn by reportlab, rendered by pdftoppm at 300 dpi in grey and wrapped by img2pdf
into scanned.pdf (one image at the page's size). The text, the table row by row with its cells
separated by blanks, goes to scanned.txt."""

import os
import subprocess
import sys

from reportlab.lib.pagesizes import letter
from reportlab.pdfgen import canvas

LINES = [
    "Quarterly report of the western office.",
    "All figures are counted in boxes per month.",
    "The totals were checked on 14 March 2026.",
]
TABLE = [
    ["Item", "Count", "Price"],
    ["Paper", "120", "4.50"],
    ["Toner", "8", "61.20"],
    ["Folders", "35", "2.75"],
]


def main():
    folder = sys.argv[1]
    source = os.path.join(folder, "scanned-source.pdf")
    pdf = canvas.Canvas(source, pagesize=letter)
    pdf.setFont("Helvetica", 16)
    y = letter[1] - 100
    for line in LINES:
        pdf.drawString(72, y, line)
        y -= 32
    left, width, height = 72, 130, 30
    top = y - 20
    rows, columns = len(TABLE), len(TABLE[0])
    pdf.setLineWidth(1)
    for i in range(rows + 1):
        pdf.line(left, top - i * height, left + columns * width, top - i * height)
    for j in range(columns + 1):
        pdf.line(left + j * width, top, left + j * width, top - rows * height)
    for i, row in enumerate(TABLE):
        for j, cell in enumerate(row):
            pdf.drawString(left + j * width + 10, top - (i + 1) * height + 9, cell)
    pdf.showPage()
    pdf.save()
    with open(os.path.join(folder, "scanned.txt"), "w", encoding="utf-8") as out:
        out.write("\n".join(LINES + [" ".join(row) for row in TABLE]) + "\n")
    base = os.path.join(folder, "scanned")
    subprocess.run(["pdftoppm", "-r", "300", "-gray", "-png", "-singlefile", source, base], check=True)
    subprocess.run(["img2pdf", "--output", base + ".pdf", base + ".png"], check=True)


if __name__ == "__main__":
    main()
