#!/usr/bin/python3
"""Writes the recognition fixtures into the folder given: english.pdf and french.pdf (A4, four
lines of Helvetica 14 with digits and punctuation) with their texts in english.txt and
french.txt, and word.pdf (300 x 100 points, one line at 40 points) with word.txt."""

import os
import sys

from reportlab.lib.pagesizes import A4
from reportlab.pdfgen import canvas

ENGLISH = [
    "The quick brown fox jumps over the lazy dog.",
    "Invoice 2047: total 1,385.60 EUR (due 12/03/2026).",
    "Call 020 7946 0958, ext. 315; ask for Mr. Smith!",
    "Version 5.0.1 - 98% done, 7 items left?",
]
FRENCH = [
    "L'été dernier, à Noël, nous étions déjà là.",
    "Où est la forêt? Très près du château fort.",
    "Garçon, une crème brûlée et un thé glacé!",
    "Élève âgé de 12 ans, reçu à l'école n° 4.",
]


def page(path, lines, size=A4, font_size=14, left=72, top_gap=100, leading=28):
    pdf = canvas.Canvas(path, pagesize=size)
    pdf.setFont("Helvetica", font_size)
    y = size[1] - top_gap
    for line in lines:
        pdf.drawString(left, y, line)
        y -= leading
    pdf.showPage()
    pdf.save()
    with open(os.path.splitext(path)[0] + ".txt", "w", encoding="utf-8") as out:
        out.write("\n".join(lines) + "\n")


def main():
    folder = sys.argv[1]
    page(os.path.join(folder, "english.pdf"), ENGLISH)
    page(os.path.join(folder, "french.pdf"), FRENCH)
    page(os.path.join(folder, "word.pdf"), ["KELO 2026"], size=(300, 100), font_size=40, left=20, top_gap=65)


if __name__ == "__main__":
    main()
