#!/usr/bin/env python3
"""Writes the page-text fixture with reportlab (invariant=1): blocks.pdf, one situation per page in
Helvetica 10 at a line pitch of 11, every line or run drawn by a drawString of its own; and blocks.json, per page the blocks the editor is to find, in order, each with its angle
and its paragraphs, each paragraph a list of lines, each line a list of words.

  make_text_blocks_fixture.py FOLDER

The pitch is 1.19 of Helvetica's line height (ascender 718 to descender -207, 9.25 at size 10). The
editor takes the next line of a paragraph within 0.6 of a line height of the one above: a paragraph
set at 10/11, 10/12 or 10/14 is one block, and a gap of a 20 pt pitch parts two blocks (the last
page). Superscripts are raised by fractions of the pitch.

Paragraphs are wrapped here, greedily, at their width; a wrapped line's first word never fits at
the end of the line above (checked below), which is how the editor tells a wrapped line from a
broken one. Baselines stay between 512 and 1024, where single-precision values share one step, so
equal pitches stay equal to the last bit.

The editor's reading of the page as written down here:
- a line 0.15 of the line height above the baseline joins its line; at 0.3 it stands apart, and,
  reaching higher, comes first;
- runs closer than a quarter of a space are one word;
- a blank line (one space) is a paragraph of its own, with one line and no words;
- a heading whose lower neighbour has another column beside it is a block of its own;
- right-aligned and centred lines join as long as their ends, or their middles, agree within a
  hundredth of the line height (the second line of any paragraph joins as left-aligned with an
  indented first line, which keeps it in place as well).
"""
import json
import os
import sys

from reportlab.pdfbase.pdfmetrics import stringWidth
from reportlab.pdfgen import canvas

FONT = "Helvetica"
SIZE = 10.0
PITCH = 11.0
PAGE = (612, 792)
SPACE = stringWidth(" ", FONT, SIZE)

TEXT = ("editable page text keeps every word where the page draws it while lines that wrap at the "
        "same width and the same pitch are taken together into one paragraph of the block").split()


def width(text):
    return stringWidth(text, FONT, SIZE)


def wrap(words, limit):
    lines = [[]]
    for word in words:
        candidate = " ".join(lines[-1] + [word])
        if lines[-1] and width(candidate) > limit:
            lines.append([word])
        else:
            lines[-1].append(word)
    return lines


def check_wraps(lines, align):
    """A wrapped line's first word must not fit at the end (left) or the start (right) of the line
    above within the widest extent of the paragraph, with no space: the editor's test."""
    widths = [width(" ".join(line)) for line in lines]
    widest = max(widths)
    for upper, (lower, w) in zip(widths, zip(lines[1:], widths[1:])):
        first = width(lower[0])
        assert upper + first > widest, (align, lines)


def paragraph(c, x, top_y, words, limit, align="left", pitch=PITCH):
    """Draws the words wrapped at `limit` from baseline `top_y` down; returns the lines."""
    lines = wrap(words, limit)
    check_wraps(lines, align)
    y = top_y
    for line in lines:
        text = " ".join(line)
        if align == "left":
            c.drawString(x, y, text)
        elif align == "right":
            c.drawRightString(x + limit, y, text)
        else:
            c.drawCentredString(x + limit / 2, y, text)
        y -= pitch
    return lines


def block(paragraphs, angle=0):
    return {"angle": angle, "paragraphs": paragraphs}


def main():
    folder = sys.argv[1]
    c = canvas.Canvas(os.path.join(folder, "blocks.pdf"), pagesize=PAGE, invariant=1)
    c.setFont(FONT, SIZE)
    pages = []

    # 1. A heading over two columns.
    heading = "a heading that spans into both columns"
    hx = 150
    c.drawString(hx, 760, heading)
    left = paragraph(c, 72, 760 - PITCH, TEXT[:14], 150)
    right = paragraph(c, 262, 760 - PITCH, TEXT[14:], 150)
    assert 72 + 150 < hx + width(heading) and hx + width(heading) > 262
    pages.append([block([[heading.split()]]), block([left]), block([right])])
    c.showPage()
    c.setFont(FONT, SIZE)

    # 2. Left, right and centred paragraphs, each a block of its own.
    left = paragraph(c, 72, 760, TEXT[:24], 200, "left")
    right = paragraph(c, 72, 680, TEXT[:24], 200, "right")
    assert len(left) >= 3 and len(right) >= 3
    centred = paragraph(c, 72, 600, TEXT[:12], 150, "centre")
    assert len(centred) == 3 and len({round(width(" ".join(l)), 2) for l in centred}) == 3
    pages.append([block([left]), block([right]), block([centred])])
    c.showPage()
    c.setFont(FONT, SIZE)

    # 3. Superscripts at 0.15 and 0.3 of the line height, kerning gaps of a fifth and a third of a
    # space, far apart so that each line is a block, and letters raised and lowered in a word.
    c.drawString(72, 760, "area m")
    c.drawString(72 + width("area m"), 760 + 0.15 * PITCH, "2")
    c.drawString(72, 700, "volume m")
    c.drawString(72 + width("volume m"), 700 + 0.3 * PITCH, "3")
    c.drawString(72, 640, "ker")
    c.drawString(72 + width("ker") + SPACE / 5, 640, "ning")
    c.drawString(72, 580, "ker")
    c.drawString(72 + width("ker") + SPACE / 3, 580, "ning")
    # The TeX logo as TeX sets it: a smaller A raised and an E lowered by moves of their own, each
    # kerned into its neighbours; the line reads "LATEX" as pdftotext does.
    small = 0.7 * SIZE
    c.drawString(72, 520, "the L")
    x = 72 + width("the L") - 0.36 * SIZE
    c.setFont(FONT, small)
    c.drawString(x, 520 + 0.215 * SIZE, "A")
    x += stringWidth("A", FONT, small) - 0.15 * SIZE
    c.setFont(FONT, SIZE)
    c.drawString(x, 520, "T")
    x += width("T") - 0.1667 * SIZE
    c.drawString(x, 520 - 0.215 * SIZE, "E")
    x += width("E") - 0.125 * SIZE
    c.drawString(x, 520, "X logo")
    # A word space written as the character spacing between two letters (ghostscript does so for
    # groff's output): "plain, and" as pdftotext reads it.
    c.drawString(72, 460, "plain")
    spaced = c.beginText(72 + width("plain"), 460)
    spaced.setFont(FONT, SIZE)
    spaced.setCharSpace(SPACE)
    spaced.textOut(",a")
    spaced.setCharSpace(0)
    spaced.setTextOrigin(72 + width("plain,a") + SPACE, 460)
    spaced.textOut("nd more")
    c.drawText(spaced)
    # Word spacing left in force from a line it stretched, over words that a move sets a space
    # apart (no space character between them): two words.
    stretched = c.beginText(72, 400)
    stretched.setFont(FONT, SIZE)
    stretched.setWordSpace(300)
    stretched.textOut("Force")
    stretched.setTextOrigin(72 + width("Force") + SPACE, 400)
    stretched.textOut("ctanify")
    stretched.setWordSpace(0)
    c.drawText(stretched)
    pages.append([block([[["area", "m2"]]]), block([[["3"]]]), block([[["volume", "m"]]]),
                  block([[["kerning"]]]), block([[["ker", "ning"]]]), block([[["the", "LATEX", "logo"]]]),
                  block([[["plain,", "and", "more"]]]), block([[["Force", "ctanify"]]])])
    c.showPage()
    c.setFont(FONT, SIZE)

    # 4. A blank line inside a block, and a block turned by 90 degrees.
    c.drawString(72, 760, "above the blank line")
    c.drawString(72, 760 - PITCH, " ")
    c.drawString(72, 760 - 2 * PITCH, "below the blank line")
    c.saveState()
    c.translate(400, 520)
    c.rotate(90)
    turned = paragraph(c, 0, 0, TEXT[:12], 150)
    c.restoreState()
    pages.append([block([[["above", "the", "blank", "line"]], [[]], [["below", "the", "blank", "line"]]]),
                  block([turned], 90)])
    c.showPage()
    c.setFont(FONT, SIZE)

    # 5. Two columns sharing baselines.
    left = paragraph(c, 72, 760, TEXT[:14], 150)
    right = paragraph(c, 262, 760, TEXT[14:28], 150)
    assert len(left) == len(right)
    pages.append([block([left]), block([right])])
    c.showPage()
    c.setFont(FONT, SIZE)

    # 6. A wrapped paragraph of four lines at 10/11, 10/12 and 10/14, each one block; then two
    # lines at 10/12 and two more after a gap of a 20 pt pitch: two blocks.
    blocks = []
    for top, pitch in ((760, 11), (700, 12), (640, 14)):
        lines = paragraph(c, 72, top, TEXT[:23], 150, pitch=pitch)
        assert len(lines) == 4, lines
        blocks.append(block([lines]))
    upper = paragraph(c, 72, 560, TEXT[:11], 150, pitch=12)
    lower = paragraph(c, 72, 560 - 12 - 20, TEXT[11:22], 150, pitch=12)
    assert len(upper) == 2 and len(lower) == 2, (upper, lower)
    pages.append(blocks + [block([upper]), block([lower])])
    c.showPage()

    c.save()
    with open(os.path.join(folder, "blocks.json"), "w") as out:
        json.dump(pages, out, indent=1)


if __name__ == "__main__":
    main()
