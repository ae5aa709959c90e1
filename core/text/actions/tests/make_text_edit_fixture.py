#!/usr/bin/env python3
"""Writes the text-edit fixture with reportlab (invariant=1), in Helvetica 11: edit.pdf, one page of
five blocks far apart, each one line of words drawn by one Tj (ending in a space, as a line of a
word processor does), and edit.txt, the text of each block on a line of its own in page order.

  make_text_edit_fixture.py FOLDER
"""
import os
import sys

from reportlab.pdfgen import canvas

BLOCKS = [
    (72, 720, "Every edit of the page text is one step"),
    (72, 600, "undone in the order it was made"),
    (72, 480, "and done again the same way"),
    (72, 360, "so the saved content comes back"),
    (72, 240, "byte for byte as it was"),
]


def main():
    folder = sys.argv[1]
    page = canvas.Canvas(os.path.join(folder, "edit.pdf"), pagesize=(612, 792), invariant=1, pageCompression=0)
    for x, y, line in BLOCKS:
        text = page.beginText(x, y)
        text.setFont("Helvetica", 11)
        text.textOut(line + " ")
        page.drawText(text)
    page.showPage()
    page.save()
    with open(os.path.join(folder, "edit.txt"), "w") as out:
        out.write("".join(line + "\n" for _, _, line in BLOCKS))
    return 0


if __name__ == "__main__":
    sys.exit(main())
