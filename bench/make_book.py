#!/usr/bin/env python3
"""Writes a book of wrapped paragraphs with reportlab (invariant=1), and a copy of it with one
page inserted after page 1:

  bench/make_book.py FOLDER [PAGES]

FOLDER/book.pdf has PAGES pages (600 by default) of Times-Roman 10/12 paragraphs under a running
head and a page number; FOLDER/book-inserted.pdf is the same with a page of its own after page 1.
The words are drawn from a fixed list by a fixed sequence, so the files are the same every run.
"""
import os
import sys

from reportlab.lib.pagesizes import A4
from reportlab.pdfbase.pdfmetrics import stringWidth
from reportlab.pdfgen import canvas

WORDS = ("the of and to in is that for it as was with be by on not he this are or his from at which but "
         "have an they you were her she there been one all we their has would when if so no will more "
         "paragraph chapter margin window column figure table section reader line page index value").split()
FONT, SIZE, LEADING = "Times-Roman", 10, 12
LEFT, RIGHT, TOP, BOTTOM = 72, A4[0] - 72, A4[1] - 90, 72


def words(seed):
    state = seed
    while True:
        state = (state * 1103515245 + 12345) % (1 << 31)
        yield WORDS[state % len(WORDS)]


def page(pdf, number, source):
    pdf.setFont("Times-Italic", 9)
    pdf.drawString(LEFT, A4[1] - 60, "A book of generated text")
    pdf.drawRightString(RIGHT, 40, str(number))
    pdf.setFont(FONT, SIZE)
    y = TOP
    while y > BOTTOM:
        # A paragraph of six lines, then a blank line.
        for _ in range(6):
            if y <= BOTTOM:
                break
            line = []
            while stringWidth(" ".join(line + ["paragraph"]), FONT, SIZE) < RIGHT - LEFT:
                line.append(next(source))
            pdf.drawString(LEFT, y, " ".join(line))
            y -= LEADING
        y -= LEADING
    pdf.showPage()


def book(path, pages, inserted):
    pdf = canvas.Canvas(path, pagesize=A4, invariant=1)
    source = words(7)
    for number in range(1, pages + 1):
        page(pdf, number, source)
        if inserted and number == 1:
            page(pdf, "1a", words(99))
    pdf.save()


def main():
    folder = sys.argv[1]
    pages = int(sys.argv[2]) if len(sys.argv) > 2 else 600
    book(os.path.join(folder, "book.pdf"), pages, False)
    book(os.path.join(folder, "book-inserted.pdf"), pages, True)


if __name__ == "__main__":
    main()
