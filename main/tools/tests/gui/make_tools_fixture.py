#!/usr/bin/env python3
"""Writes the edit-tool fixture: one Letter page drawn by reportlab (invariant=1) with a square, a
stamp, a line, a note and a link added by pikepdf, each far from the others.

  make_tools_fixture.py OUT.pdf
"""
import sys

import pikepdf
from pikepdf import Array, Dictionary, Name, String
from reportlab.pdfgen import canvas

ANNOTS = [
    dict(Subtype=Name.Square, Rect=[100, 500, 200, 560], C=[1, 0, 0], NM=String("square")),
    dict(Subtype=Name.Stamp, Rect=[300, 500, 400, 550], Name=Name.Approved, NM=String("stamp")),
    dict(Subtype=Name.Line, Rect=[95, 295, 255, 355], L=[100, 300, 250, 350], C=[0, 0, 1], NM=String("line")),
    dict(Subtype=Name.Text, Rect=[400, 300, 420, 320], Contents=String("note"), NM=String("note")),
    dict(Subtype=Name.Link, Rect=[100, 150, 250, 180], Border=[0, 0, 1], C=[0, 0, 1], NM=String("link"),
         A=Dictionary(S=Name.URI, URI=String("https://example.org/"))),
]


def main(out):
    page = out + ".page.pdf"
    c = canvas.Canvas(page, pagesize=(612, 792), invariant=1)
    c.setFont("Helvetica", 12)
    c.drawString(72, 740, "Annotations to move with the edit tool")
    c.showPage()
    c.save()
    with pikepdf.open(page) as pdf:
        annots = Array()
        for entry in ANNOTS:
            annot = Dictionary(Type=Name.Annot, **{k: (Array(v) if isinstance(v, list) else v) for k, v in entry.items()})
            annots.append(pdf.make_indirect(annot))
        pdf.pages[0].obj.Annots = annots
        pdf.save(out)


if __name__ == "__main__":
    main(sys.argv[1])
