#!/usr/bin/python3
"""Writes a one-page PDF of text for the Word text objects, and a JSON truth of it.

Usage: make_text_object_fixture.py OUT.pdf OUT.json

The page: a paragraph of three lines, a row of three columns set at fixed x positions as a tabbed
table would be, and a line turned by 30 degrees. The truth gives the words of each and the
columns' x positions in points.
"""
import json
import sys

from reportlab import rl_config
from reportlab.pdfgen import canvas

PAGE = (595, 842)
PARAGRAPH = ["The quick brown fox jumps", "over the lazy dog and keeps", "running until the end"]
KERNS = (3000, 3000)
# Name is 32.004 points wide and Quantity 44.688 in 12-point Helvetica; each kern adds 36 points.
COLUMNS = [("Name", 72.0), ("Quantity", 72.0 + 32.004 + 36.0), ("Price", 72.0 + 32.004 + 36.0 + 44.688 + 36.0)]
TURNED = "Turned line of text"


def main():
    rl_config.invariant = 1
    pdf, truth = sys.argv[1], sys.argv[2]
    c = canvas.Canvas(pdf, pagesize=PAGE, pageCompression=0)
    c.setFont("Helvetica", 12)
    for i, line in enumerate(PARAGRAPH):
        c.drawString(72, 760 - 20 * i, line)
    # One row whose columns are reached by kerning, as a tabbed line is written.
    c.setFont("Helvetica", 12)
    c._code.append("BT /F1 12 Tf 72 600 Td [(Name) -%d (Quantity) -%d (Price)] TJ ET" % KERNS)
    c.saveState()
    c.translate(150, 300)
    c.rotate(30)
    c.drawString(0, 0, TURNED)
    c.restoreState()
    c.showPage()
    c.save()
    with open(truth, "w") as out:
        json.dump({"paragraph": PARAGRAPH, "columns": COLUMNS, "turned": TURNED, "row_y": 600}, out)


if __name__ == "__main__":
    main()
