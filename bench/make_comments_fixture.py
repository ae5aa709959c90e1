#!/usr/bin/env python3
"""Writes a PDF of 1,000 pages with ten notes (Text annotations with contents, author and date)
on each page, for the comments list pane's benchmark.
Usage: make_comments_fixture.py OUTPUT.pdf   (Debian's python3-pikepdf)"""

import sys

import pikepdf


def main():
    pdf = pikepdf.new()
    for page_number in range(1000):
        pdf.add_blank_page(page_size=(612, 792))
        page = pdf.pages[-1]
        notes = pikepdf.Array()
        for note in range(10):
            x = 40 + 50 * note
            notes.append(pdf.make_indirect(pikepdf.Dictionary(
                Type=pikepdf.Name.Annot, Subtype=pikepdf.Name.Text,
                Rect=pikepdf.Array([x, 700, x + 20, 720]),
                Contents=pikepdf.String(f"Note {note + 1} of page {page_number + 1}"),
                T=pikepdf.String("Reviewer"), M=pikepdf.String("D:20240101120000Z"),
                NM=pikepdf.String(f"n-{page_number}-{note}"))))
        page.obj.Annots = notes
    pdf.save(sys.argv[1])


if __name__ == "__main__":
    main()
