#!/usr/bin/env python3
"""Writes a one-page PDF of text runs whose phrase groups are known, and prints those groups.

Usage: make_phrase_runs.py OUT.pdf

Each run is one text object in Helvetica; standard output is a JSON list of the groups a reader
of the page must find: {"text": ..., "box": [left, bottom, right, top]} in PDF user space, the box
spanning each group's advance from the font's descent to its ascent.
"""
import json
import sys

from reportlab.pdfbase.pdfmetrics import getAscentDescent, stringWidth
from reportlab.pdfgen import canvas

FONT, SIZE = "Helvetica", 12


def box(x, y, text):
    ascent, descent = getAscentDescent(FONT, SIZE)
    return [x, y + descent, x + stringWidth(text, FONT, SIZE), y + ascent]


def main() -> int:
    if len(sys.argv) != 2:
        print(__doc__, file=sys.stderr)
        return 2
    c = canvas.Canvas(sys.argv[1], pagesize=(612, 792), pageCompression=0)
    space = stringWidth(" ", FONT, SIZE)
    groups = []

    def runs(x, y, parts):
        """One text object: each part (gap in spaces before it, text, word spacing) as a Tj."""
        t = c.beginText(x, y)
        t.setFont(FONT, SIZE)
        pen = x
        for gap, text, word_space in parts:
            pen += gap * space
            t.setTextOrigin(pen, y)
            t.setWordSpace(word_space)
            t.textOut(text)
            pen += stringWidth(text, FONT, SIZE) + word_space * text.count(" ")
        c.drawText(t)

    # Two columns on the same baselines.
    for row, (left, right) in enumerate([("Left column one", "Right column one"),
                                         ("Left column two", "Right column two")]):
        y = 700 - 20 * row
        runs(72, y, [(0, left, 0)])
        runs(320, y, [(0, right, 0)])
        groups += [{"text": left, "box": box(72, y, left)}, {"text": right, "box": box(320, y, right)}]

    # A word, a lone space far wider than half the word, then a number on the same line: the space
    # ends the word's group.
    y = 600
    runs(72, y, [(0, "Total", 0), (0, " ", 40), (0, "42", 0)])
    total = box(72, y, "Total")
    total[2] += space + 40
    number_x = 72 + stringWidth("Total", FONT, SIZE) + space + 40
    groups += [{"text": "Total ", "box": total}, {"text": "42", "box": box(number_x, y, "42")}]

    # Runs 1.5 space widths apart join; 2.5 apart they do not.
    y = 560
    runs(72, y, [(0, "near", 0), (1.5, "runs", 0)])
    joined = box(72, y, "near")
    joined[2] = 72 + stringWidth("near", FONT, SIZE) + 1.5 * space + stringWidth("runs", FONT, SIZE)
    groups.append({"text": "nearruns", "box": joined})
    y = 540
    runs(72, y, [(0, "far", 0), (2.5, "runs", 0)])
    far_x = 72 + stringWidth("far", FONT, SIZE) + 2.5 * space
    groups += [{"text": "far", "box": box(72, y, "far")}, {"text": "runs", "box": box(far_x, y, "runs")}]

    # A line turned by 90 degrees, counter-clockwise, starting at (500, 200).
    text = "Turned line"
    c.saveState()
    c.translate(500, 200)
    c.rotate(90)
    runs(0, 0, [(0, text, 0)])
    c.restoreState()
    ascent, descent = getAscentDescent(FONT, SIZE)
    groups.append({"text": text, "box": [500 - ascent, 200, 500 - descent, 200 + stringWidth(text, FONT, SIZE)]})

    c.showPage()
    c.save()
    json.dump(groups, sys.stdout)
    return 0


if __name__ == "__main__":
    sys.exit(main())
