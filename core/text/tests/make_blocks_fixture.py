#!/usr/bin/env python3
"""Writes the block-edit fixture with reportlab (invariant=1), in Helvetica 11 with a leading of
18 (far enough apart for each line to be a block of its own): blocks.pdf, one page of two paragraphs of two lines each (the second 8 points further down,
with a first-line indent), and blocks.json: each paragraph's lines with their text, baseline
origin and width from reportlab's own widths, each paragraph's box, and the width of every word
of the second paragraph's first line with the width before it.

  make_blocks_fixture.py FOLDER
"""
import json
import os
import sys

from reportlab.pdfbase.pdfmetrics import getAscent, stringWidth
from reportlab.pdfgen import canvas

FONT = "Helvetica"
SIZE = 11.0
LEADING = 18.0
# (x, first baseline, first-line indent, lines)
PARAGRAPHS = [
    (72, 700, 0, ["The first paragraph starts here", "and runs on to a second line"]),
    (72, 656, 12, ["A second paragraph follows it", "with two lines of its own"]),
]


def main():
    folder = sys.argv[1]
    page = canvas.Canvas(os.path.join(folder, "blocks.pdf"), pagesize=(612, 792), invariant=1, pageCompression=0)
    out = []
    for x, y, indent, lines in PARAGRAPHS:
        text = page.beginText()
        text.setFont(FONT, SIZE, LEADING)
        placed = []
        for i, line in enumerate(lines):
            lx = x + (indent if i == 0 else 0)
            ly = y - i * LEADING
            text.setTextOrigin(lx, ly)
            text.textOut(line)
            placed.append({"text": line, "x": lx, "y": ly, "width": stringWidth(line, FONT, SIZE)})
        page.drawText(text)
        right = max(p["x"] + p["width"] for p in placed)
        out.append({"lines": placed, "box": [x, placed[-1]["y"], right, y + getAscent(FONT, SIZE)]})
    page.showPage()
    page.save()
    first = PARAGRAPHS[1][3][0]
    words = []
    for word in first.split(" "):
        at = first.find(word)
        words.append({"text": word, "before": stringWidth(first[:at], FONT, SIZE), "width": stringWidth(word, FONT, SIZE)})
    with open(os.path.join(folder, "blocks.json"), "w") as f:
        json.dump({"size": SIZE, "paragraphs": out, "words": words}, f)
    return 0


if __name__ == "__main__":
    sys.exit(main())
