#!/usr/bin/env python3
"""Writes pairs of documents that differ in known ways, with reportlab (invariant=1), and the
highlights a comparison of each pair is to put on the result:

  make_compare_fixtures.py FOLDER

For each case NAME: NAME-a.pdf, NAME-b.pdf; and cases.json, per case the page ranges to compare
(or none: the whole documents), the result's page count and its marks, each with the author (/T),
the colour (/C), the contents when they are certain and the number of quadrilaterals when it is
(one per marked character; a line's characters are its letters and the spaces between its
words). A case may give "order", the source page of each result page ("a1", "b2": page 2 of
NAME-b.pdf), and "marked", the result pages (from 1) that carry highlights.

Every text line is drawn by a drawString of its own in Helvetica 10 at a pitch of 11, the pitch
the page's text blocks take as lines of one paragraph.
"""
import io
import json
import os
import sys

from PIL import Image
from reportlab.lib.utils import ImageReader
from reportlab.pdfbase import pdfmetrics
from reportlab.pdfbase.ttfonts import TTFont
from reportlab.pdfgen import canvas

PAGE = (400, 300)
PITCH = 11.0
INSERT = ("Compare : insert", [72 / 255, 118 / 255, 1.0])
DELETE = ("Compare : delete", [1.0, 114 / 255, 86 / 255])
REPLACE = ("Compare : replace", [1.0, 165 / 255, 0.0])
CHANGE = ("Compare : change", [192 / 255, 1.0, 62 / 255])

pdfmetrics.registerFont(TTFont("DejaVu", "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"))
pdfmetrics.registerFont(TTFont("IPAMincho", "/usr/share/fonts/opentype/ipafont-mincho/ipam.ttf"))


def mark(kind, contents=None, quads=None):
    return {"T": kind[0], "C": kind[1], "Contents": contents, "quads": quads}


def chars(line):
    return len(line)


def image(seed):
    picture = Image.new("RGB", (8, 8))
    picture.putdata([((x * 31 + seed * 7) % 256, (y * 29 + seed * 13) % 256, (x * y + seed) % 256)
                     for y in range(8) for x in range(8)])
    data = io.BytesIO()
    picture.save(data, "PNG")
    data.seek(0)
    return ImageReader(data)


def write(path, pages):
    """pages: a list of pages, each a list of drawing steps (callables taking the canvas)."""
    pdf = canvas.Canvas(path, pagesize=PAGE, invariant=1)
    for steps in pages:
        for step in steps:
            step(pdf)
        pdf.showPage()
    pdf.save()


def lines(texts, x=40.2, top=250.0, font="Helvetica", size=10.0):
    def draw(pdf):
        pdf.setFont(font, size)
        for i, text in enumerate(texts):
            pdf.drawString(x, top - i * PITCH, text)
    return draw


def runs(parts, x=40.2, y=250.0):
    """One line of runs, each (text, font, size, (r, g, b))."""
    def draw(pdf):
        text = pdf.beginText(x, y)
        for words, font, size, colour in parts:
            text.setFont(font, size)
            text.setFillColorRGB(*colour)
            text.textOut(words)
        pdf.drawText(text)
    return draw


def picture(seed, x, y):
    def draw(pdf):
        pdf.drawImage(image(seed), x, y, width=40, height=40)
    return draw


BLACK = (0, 0, 0)
RED = (1, 0, 0)
BASE = ["alpha line one", "bravo line two", "charlie line three", "delta line four"]


def main(folder):
    cases = {}

    def case(name, a_pages, b_pages, marks, pages=None, ranges=None, order=None, marked=None):
        write(os.path.join(folder, name + "-a.pdf"), a_pages)
        write(os.path.join(folder, name + "-b.pdf"), b_pages)
        cases[name] = {"pages": pages if pages is not None else 2 * min(len(a_pages), len(b_pages)),
                       "ranges": ranges, "marks": marks}
        if order is not None:
            cases[name]["order"] = order
        if marked is not None:
            cases[name]["marked"] = marked

    case("identical", [[lines(BASE)]], [[lines(BASE)]], [])
    changed = ["alpha line one", "bravo word two", "charlie line three", "delta line four"]
    case("word", [[lines(BASE)]], [[lines(changed)]],
         [mark(REPLACE, 'Old text:\n"bravo line two "\nNew text:\n"bravo word two "', chars("bravo word two"))])
    inserted = BASE[:2] + ["echo new line"] + BASE[2:]
    case("line-inserted", [[lines(BASE)]], [[lines(inserted)]],
         [mark(INSERT, "echo new line ", chars("echo new line"))])
    case("line-deleted", [[lines(BASE)]], [[lines(BASE[:1] + BASE[2:])]], [mark(DELETE, "bravo line two ", 1)])
    swapped = [BASE[0], BASE[2], BASE[1], BASE[3]]
    # "bravo" is found behind "charlie", which is taken as inserted before it; the old "charlie"
    # then finds no line and is deleted before "delta".
    case("lines-swapped", [[lines(BASE)]], [[lines(swapped)]],
         [mark(INSERT, "charlie line three ", chars("charlie line three")), mark(DELETE, "charlie line three ", 1)])
    # Old lines A, B, D against A, X, D: B and X stand between the same matched lines.
    three = ["alpha line one", "bravo line two", "delta line four"]
    case("abd-axd", [[lines(three)]], [[lines([three[0], "xray line new", three[2]])]],
         [mark(REPLACE, 'Old text:\n"bravo line two "\nNew text:\n"xray line new "', chars("xray line new"))])
    # A, B against B, A: A matches the second new line, the new B before it is inserted; the old B
    # finds no line left and is deleted, marked behind A at the end of the block.
    case("ab-ba", [[lines(three[:2])]], [[lines([three[1], three[0]])]],
         [mark(INSERT, "bravo line two ", chars("bravo line two")), mark(DELETE, "bravo line two ", 1)])
    case("moved-half", [[lines(BASE)]], [[lines(BASE, x=40.7)]], [])
    case("moved-one", [[lines(BASE)]], [[lines(BASE, x=41.2)]], [mark(DELETE, None, None), mark(INSERT, None, None)])

    def sized(size):
        return [runs([("sized text here ", "Helvetica", 12.0, BLACK), ("word", "Helvetica", size, BLACK)])]
    case("size-12.4", [sized(12.0)], [sized(12.4)], [])
    case("size-12.5", [sized(12.0)], [sized(12.5)],
         [mark(CHANGE, "Text attributes were changed:\n\nOld font size: 12\nNew font size: 13\n", 4)])

    def coloured(colour, font="Helvetica"):
        return [runs([("coloured text here ", "Helvetica", 10.0, BLACK), ("word", font, 10.0, colour)])]
    case("colour", [coloured(BLACK)], [coloured(RED)],
         [mark(CHANGE, "Text attributes were changed:\n\nOld color: 0.0.0.\nNew color: 255.0.0.", 4)])
    case("font", [coloured(BLACK)], [coloured(BLACK, "Times-Roman")], [mark(CHANGE, None, 4)])

    case("image-moved", [[picture(1, 100, 100)]], [[picture(1, 160, 100)]], [mark(REPLACE, "", 1)])
    case("image-replaced", [[picture(1, 100, 100)]], [[picture(2, 100, 100)]],
         [mark(DELETE, "", 1), mark(INSERT, "", 1)])

    # Every page of the longer range is in the result: pages 4 and 5 of the second stand alone.
    five = [[lines(["page %d of five" % (i + 1)])] for i in range(5)]
    case("ranges", five, five,
         [mark(INSERT, "page 4 of five\r\n", None), mark(INSERT, "page 5 of five\r\n", None)], pages=8,
         ranges=[1, 3, 1, 5], order=["a1", "b1", "a2", "b2", "a3", "b3", "b4", "b5"], marked=[7, 8])

    # Six pages of distinct words; the second document has one page more after page 1, or lacks
    # page 4. Only the page without a partner is marked, whole.
    words = ["amber", "birch", "cedar", "dune", "ember", "fjord", "glade", "heath", "inlet", "jetty", "knoll",
             "lagoon", "marsh", "nectar", "oasis", "prairie", "quarry", "ridge", "savanna", "tundra", "upland",
             "valley", "willow", "yarrow"]
    def page(number):
        pool = words[(number * 4) % len(words):] + words
        return [lines(["%s %s chapter %d" % (pool[0], pool[1], number), "%s and %s" % (pool[2], pool[3])])]
    six = [page(i + 1) for i in range(6)]
    extra = [lines(["an inserted page", "xylophone zeppelin"])]
    case("page-inserted", six, six[:1] + [extra] + six[1:],
         [mark(INSERT, "an inserted page xylophone zeppelin\r\n", None)], pages=13,
         order=["a1", "b1", "b2", "a2", "b3", "a3", "b4", "a4", "b5", "a5", "b6", "a6", "b7"], marked=[3])
    case("page-removed", six, six[:3] + six[4:],
         [mark(DELETE, "quarry ridge chapter 4 savanna and tundra\r\n", None)], pages=11,
         order=["a1", "b1", "a2", "b2", "a3", "b3", "a4", "a5", "b4", "a6", "b5"], marked=[7])

    case("russian", [[lines(["привет мир"], font="DejaVu")]], [[lines(["привет дом"], font="DejaVu")]],
         [mark(REPLACE, 'Old text:\n"привет мир "\nNew text:\n"привет дом "', chars("привет дом"))])
    case("japanese", [[lines(["東京の天気"], font="IPAMincho")]], [[lines(["京都の天気"], font="IPAMincho")]],
         [mark(REPLACE, 'Old text:\n"東京の天気 "\nNew text:\n"京都の天気 "', chars("京都の天気"))])

    with open(os.path.join(folder, "cases.json"), "w", encoding="utf-8") as out:
        json.dump(cases, out, ensure_ascii=False, indent=1)


if __name__ == "__main__":
    main(sys.argv[1])
