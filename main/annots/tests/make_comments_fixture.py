#!/usr/bin/env python3
"""Writes the comments fixture: one Letter page drawn by reportlab (invariant=1) with one comment
of each kind added by pikepdf, each far from the others, none with an appearance stream (the
program builds them).

  make_comments_fixture.py OUT.pdf [INK_POINTS]
"""
import sys

import pikepdf
from pikepdf import Array, Dictionary, Name, String
from reportlab.pdfgen import canvas


def bs(width, style="S", dashes=None):
    entry = Dictionary(W=width, S=Name("/" + style))
    if dashes:
        entry.D = Array(dashes)
    return entry


def annots(ink_points):
    ink = [[60 + (i % 100) * 1.0, 60 + (i // 100) * 0.5 + (i % 7)] for i in range(ink_points)]
    return [
        dict(Subtype=Name.Highlight, Rect=[72, 700, 272, 720], QuadPoints=[72, 720, 272, 720, 72, 700, 272, 700],
             C=[1, 1, 0], NM=String("highlight")),
        dict(Subtype=Name.Stamp, Rect=[330, 660, 480, 710], Name=Name.Draft, NM=String("stamp")),
        dict(Subtype=Name.Ink, Rect=[50, 50, 180, 130], InkList=[sum(ink, [])], BS=bs(2.7), C=[0, 0, 1],
             NM=String("ink")),
        dict(Subtype=Name.Square, Rect=[72, 520, 172, 600], C=[1, 0, 0], IC=[0, 1, 0], NM=String("square")),
        dict(Subtype=Name.Square, Rect=[200, 520, 300, 600], C=[0, 0, 1], NM=String("plain")),
        dict(Subtype=Name.Circle, Rect=[330, 520, 430, 600], C=[0, 0.5, 0], BS=bs(3, "D", [4, 2]),
             NM=String("circle")),
        dict(Subtype=Name.Caret, Rect=[480, 560, 500, 580], C=[0, 0, 1], NM=String("caret")),
        dict(Subtype=Name.Line, Rect=[60, 380, 300, 460], L=[80, 400, 280, 440], C=[0, 0, 1], BS=bs(2),
             LE=[Name.OpenArrow, Name("/None")], NM=String("line")),
        dict(Subtype=Name.PolyLine, Rect=[330, 380, 460, 460], Vertices=[340, 390, 400, 450, 450, 390],
             C=[1, 0, 1], NM=String("polyline")),
        dict(Subtype=Name.Polygon, Rect=[60, 220, 200, 340], Vertices=[70, 230, 130, 330, 190, 230, 70, 230],
             C=[0, 0, 0], NM=String("polygon")),
        dict(Subtype=Name.Polygon, Rect=[330, 220, 460, 340], Vertices=[340, 230, 400, 330, 450, 230, 340, 230],
             C=[0, 0, 0], IC=[1, 0.5, 0], Subj=String("Braces"), NM=String("braces")),
    ]


def main(out, ink_points):
    page = out + ".page.pdf"
    c = canvas.Canvas(page, pagesize=(612, 792), invariant=1)
    c.setFont("Helvetica", 12)
    c.drawString(72, 740, "One comment of each kind")
    c.showPage()
    c.save()
    with pikepdf.open(page) as pdf:
        array = Array()
        for entry in annots(ink_points):
            values = {k: (Array(v) if isinstance(v, list) else v) for k, v in entry.items()}
            array.append(pdf.make_indirect(Dictionary(Type=Name.Annot, **values)))
        pdf.pages[0].obj.Annots = array
        pdf.save(out)


if __name__ == "__main__":
    main(sys.argv[1], int(sys.argv[2]) if len(sys.argv) > 2 else 40)
