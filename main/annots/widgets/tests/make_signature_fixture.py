#!/usr/bin/env python3
"""Writes the signature fixture: one Letter page drawn by reportlab (invariant=1) with two unsigned
signature fields added by pikepdf, "approval" (naming its page in /P) and "witness" (no /P).

  make_signature_fixture.py OUT.pdf
"""
import sys

import pikepdf
from pikepdf import Dictionary, Name, String
from reportlab.pdfgen import canvas


def draw(path):
    page = canvas.Canvas(path, invariant=1)
    page.drawString(72, 742, "Signature fixture")
    page.showPage()
    page.save()


def add_fields(path):
    with pikepdf.open(path, allow_overwriting_input=True) as pdf:
        page = pdf.pages[0]
        fields = []
        for name, rect, with_page in [("approval", [72, 600, 272, 660], True), ("witness", [72, 500, 272, 560], False)]:
            field = Dictionary(Type=Name.Annot, Subtype=Name.Widget, FT=Name.Sig, T=String(name), F=4, Rect=rect)
            if with_page:
                field.P = page.obj
            field = pdf.make_indirect(field)
            fields.append(field)
        page.obj.Annots = pdf.make_indirect(pikepdf.Array(fields))
        pdf.Root.AcroForm = pdf.make_indirect(Dictionary(Fields=pikepdf.Array(fields)))
        pdf.save(path)


if __name__ == "__main__":
    draw(sys.argv[1])
    add_fields(sys.argv[1])
