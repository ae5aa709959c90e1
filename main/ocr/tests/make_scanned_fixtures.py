#!/usr/bin/python3
"""Writes "scanned" documents into the folder given: three Letter pages of known Helvetica text
drawn by reportlab, each rendered by pdftoppm at 300 dpi in grey and wrapped by img2pdf into
scanned3.pdf (one image per page, at the page's size), with the texts in scanned3-N.txt; the
first page alone as scanned1.pdf."""

import os
import subprocess
import sys

from reportlab.lib.pagesizes import letter
from reportlab.pdfgen import canvas

PAGES = [
    [
        "The quick brown fox jumps over the lazy dog.",
        "Invoice 2047: total 1,385.60 EUR (due 12/03/2026).",
        "Please send the signed copy back by Friday.",
    ],
    [
        "Meeting notes from the second quarter review.",
        "Sales rose by 14 percent in the northern region.",
        "The next review is planned for early October.",
    ],
    [
        "Version 5.0.1 of the manual replaces all others.",
        "Keep this sheet with the warranty card.",
        "Questions go to the support desk, room 118.",
    ],
]


def main():
    folder = sys.argv[1]
    images = []
    for number, lines in enumerate(PAGES, 1):
        source = os.path.join(folder, "scanned3-%d-source.pdf" % number)
        pdf = canvas.Canvas(source, pagesize=letter)
        pdf.setFont("Helvetica", 16)
        y = letter[1] - 100
        for line in lines:
            pdf.drawString(72, y, line)
            y -= 32
        pdf.showPage()
        pdf.save()
        with open(os.path.join(folder, "scanned3-%d.txt" % number), "w", encoding="utf-8") as out:
            out.write("\n".join(lines) + "\n")
        base = os.path.join(folder, "scanned3-%d" % number)
        subprocess.run(["pdftoppm", "-r", "300", "-gray", "-png", "-singlefile", source, base], check=True)
        images.append(base + ".png")
    subprocess.run(["img2pdf", "--output", os.path.join(folder, "scanned3.pdf")] + images, check=True)
    subprocess.run(["img2pdf", "--output", os.path.join(folder, "scanned1.pdf"), images[0]], check=True)


if __name__ == "__main__":
    main()
