#!/usr/bin/env python3
"""Writes the text-block fixture pages with reportlab (invariant=1), in Helvetica 11:

  before FOLDER              before.pdf: three blocks (left, right and centred paragraphs; a block
                             turned by 90 degrees; a mirrored block), one Tj per line, the lines of
                             a paragraph ending in a space but the last; blocks.json: the blocks,
                             their paragraphs and the edits the tests make
  after FOLDER ASCENT DESCENT  after.pdf: the same page with the edits made, every word drawn on
                             its own where the block layout puts it, from the fonts' widths here and
                             the ascent and descent (per unit of size) given

The layout: a word is as wide as its letters plus the space after it; a line takes words while the
width up to a word's last letter stays below the available width + 0.01; lines are aligned left,
right or centred by their width with the last space; baselines are the ascent below the
paragraph's top, lines ascent - descent apart; paragraphs follow one another down the block with
their space before. The block frame maps to the page by turning by the angle, then negating y when
mirrored.
"""
import json
import math
import os
import sys

from reportlab.lib.colors import Color
from reportlab.pdfbase.pdfmetrics import stringWidth
from reportlab.pdfgen import canvas

FONT = "Helvetica"
SIZE = 11.0
PAGE = (612, 792)

WORDS = ("Every edit made through a block changes the phrases of the page content so that what is "
         "saved is always the edited text and nothing else").split()


def paragraph(count, start, alignment, space_before=0.0, left=0.0, first=0.0, edit=None):
    words = [WORDS[(start + i) % len(WORDS)] for i in range(count)]
    p = {"words": words, "alignment": alignment, "spaceBefore": space_before, "leftIndent": left,
         "rightIndent": 0.0, "firstLineIndent": first}
    p["edit"] = edit or {}
    return p


BLOCKS = [
    {"name": "left right centred", "angle": 0.0, "mirrored": False, "origin": [72.0, 740.0], "width": 300.0,
     "newWidth": 220.0,
     "paragraphs": [
         paragraph(18, 0, 0, edit={"leftIndent": 15.0, "firstLineIndent": -15.0}),
         paragraph(14, 5, 1, space_before=6.0, edit={"alignment": 2}),
         paragraph(12, 9, 2, space_before=6.0, edit={"alignment": 0, "firstLineIndent": 20.0}),
     ]},
    {"name": "turned by 90", "angle": 90.0, "mirrored": False, "origin": [120.0, -520.0], "width": 260.0,
     "newWidth": 180.0,
     "paragraphs": [paragraph(16, 3, 0)]},
    {"name": "mirrored", "angle": 0.0, "mirrored": True, "origin": [72.0, -260.0], "width": 280.0,
     "newWidth": 200.0,
     "paragraphs": [paragraph(15, 7, 0, edit={"alignment": 1})]},
]


def width(text):
    return stringWidth(text, FONT, SIZE)


def layout(block, block_width, paragraphs, ascent, descent):
    """Every line of every paragraph: (words, [(word, x, baseline)], x of the line) in the frame."""
    space = width(" ")
    # Widening to the widest word with its indents.
    for p in paragraphs:
        for i, word in enumerate(p["words"]):
            needed = width(word) + space + p["leftIndent"] + p["rightIndent"]
            if i == 0 and p["firstLineIndent"] > 0:
                needed += p["firstLineIndent"]
            block_width = max(block_width, needed)
    ox, oy = block["origin"]
    height = 0.0
    result = []
    a, d = ascent * SIZE, descent * SIZE
    for p in paragraphs:
        top = oy - height - p["spaceBefore"]
        base = ox + p["leftIndent"]
        first = p["firstLineIndent"]
        start = base + first if first > 0 else base
        others = base if first > 0 else base - first
        right = ox + block_width - p["rightIndent"]
        lines = []
        words = p["words"]
        i = 0
        while i < len(words):
            available = right - start
            line_width = width(words[i]) + space
            end = i + 1
            while end < len(words) and line_width + width(words[end]) < available + 0.01:
                line_width += width(words[end]) + space
                end += 1
            x = start
            if p["alignment"] == 1:
                x += available - line_width
            elif p["alignment"] == 2:
                x += (available - line_width) / 2
            baseline = top - a
            placed = []
            for word in words[i:end]:
                placed.append((word, x, baseline))
                x += width(word) + space
            lines.append(placed)
            top -= a - d
            i = end
            start = others
        height += p["spaceBefore"] + len(lines) * (a - d)
        result.append(lines)
    return result


def to_page(block, x, y):
    t = math.radians(block["angle"])
    px, py = x * math.cos(t) - y * math.sin(t), x * math.sin(t) + y * math.cos(t)
    return (px, -py) if block["mirrored"] else (px, py)


def text_matrix(block, x, y):
    t = math.radians(block["angle"])
    c, s = math.cos(t), math.sin(t)
    e, f = to_page(block, x, y)
    if block["mirrored"]:
        return (c, -s, -s, -c, e, f)
    return (c, s, -s, c, e, f)


def start_page(path):
    page = canvas.Canvas(path, pagesize=PAGE, invariant=1, pageCompression=0)
    # Content that is no text: it must stay as it is.
    page.setFillColor(Color(0.85, 0.9, 1.0))
    page.rect(40, 40, 60, 30, stroke=0, fill=1)
    page.setFillColor(Color(0, 0, 0))
    return page


def edited(p):
    q = dict(p)
    q.update(p["edit"])
    return q


def write_before(folder):
    page = start_page(os.path.join(folder, "before.pdf"))
    for block in BLOCKS:
        text = page.beginText()
        text.setFont(FONT, SIZE)
        # Lines placed with the metrics of the fonts' files; the tests lay them out again anyway.
        for p, lines in zip(block["paragraphs"],
                            layout(block, block["width"], block["paragraphs"], 0.718, -0.207)):
            p["lines"] = len(lines)
            for n, placed in enumerate(lines):
                words = [w for w, _, _ in placed]
                line = " ".join(words) + (" " if n + 1 < len(lines) else "")
                text.setTextTransform(*text_matrix(block, placed[0][1], placed[0][2]))
                text.textOut(line)
        page.drawText(text)
    page.showPage()
    page.save()
    with open(os.path.join(folder, "blocks.json"), "w") as out:
        json.dump({"font": FONT, "size": SIZE, "blocks": BLOCKS}, out, indent=1)


def write_after(folder, ascent, descent):
    page = start_page(os.path.join(folder, "after.pdf"))
    for block in BLOCKS:
        text = page.beginText()
        text.setFont(FONT, SIZE)
        paragraphs = [edited(p) for p in block["paragraphs"]]
        for lines in layout(block, block["newWidth"], paragraphs, ascent, descent):
            for placed in lines:
                for word, x, baseline in placed:
                    text.setTextTransform(*text_matrix(block, x, baseline))
                    text.textOut(word)
        page.drawText(text)
    page.showPage()
    page.save()


def main():
    if len(sys.argv) == 3 and sys.argv[1] == "before":
        write_before(sys.argv[2])
    elif len(sys.argv) == 5 and sys.argv[1] == "after":
        write_after(sys.argv[2], float(sys.argv[3]), float(sys.argv[4]))
    else:
        print(__doc__, file=sys.stderr)
        return 2
    return 0


if __name__ == "__main__":
    sys.exit(main())
