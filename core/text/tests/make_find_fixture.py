#!/usr/bin/env python3
"""Writes the find fixture with reportlab (invariant=1), in Helvetica 11: find.pdf, three pages of
lines far apart (each line its own block, drawn by one Tj), and find.json: every line with its
page (from 0), baseline origin and text, and where each word "needle" starts (page, x, y of the
baseline), from reportlab's own widths.

  make_find_fixture.py FOLDER

The word "needle" stands once on page 1 (match A) and once on page 2 (match B); "Ärger" and
"ärger" differ only in case; page 3 holds two further lines, so that a selection can run over
three pages.
"""
import json
import os
import sys

from reportlab.pdfbase.pdfmetrics import stringWidth
from reportlab.pdfgen import canvas

FONT = "Helvetica"
SIZE = 11.0
PAGES = [
    [(72, 720, "A haystack of many words"), (72, 600, "the first needle sits here"),
     (72, 480, "Ärger and ärger differ in case")],
    [(72, 720, "nothing to find on this line"), (72, 600, "a second needle lies here")],
    [(72, 720, "the third page holds text"), (72, 600, "and ends it here")],
]


def main():
    folder = sys.argv[1]
    page = canvas.Canvas(os.path.join(folder, "find.pdf"), pagesize=(612, 792), invariant=1, pageCompression=0)
    lines = []
    needles = []
    for index, blocks in enumerate(PAGES):
        for x, y, text in blocks:
            page.setFont(FONT, SIZE)
            page.drawString(x, y, text)
            lines.append({"page": index, "x": x, "y": y, "text": text})
            at = text.find("needle")
            if at >= 0:
                needles.append({"page": index, "x": x + stringWidth(text[:at], FONT, SIZE), "y": y})
        page.showPage()
    page.save()
    with open(os.path.join(folder, "find.json"), "w") as out:
        json.dump({"lines": lines, "needles": needles}, out)
    return 0


if __name__ == "__main__":
    sys.exit(main())
