#!/usr/bin/env python3
"""Writes the form fixture: one Letter page drawn by reportlab (invariant=1) with a check box
"agree", a radio group "size" of three (S, M, L), a list box "colour" of ten options four rows
high, an editable combo box "city" and, added by pikepdf, a push button "run" whose mouse-up
action is one script and whose activation action a chain of two (the tests count the actions).

  make_form_fixture.py OUT.pdf
"""
import sys

import pikepdf
from pikepdf import Array, Dictionary, Name, String
from reportlab.lib.colors import black, white
from reportlab.pdfgen import canvas

COLOURS = ["Red", "Orange", "Yellow", "Green", "Blue", "Indigo", "Violet", "Black", "White", "Grey"]
CITIES = [("Lisbon", "LIS"), ("Porto", "OPO"), ("Faro", "FAO")]


def draw(path):
    page = canvas.Canvas(path, invariant=1)
    form = page.acroForm
    page.drawString(72, 742, "Form fixture")
    form.checkbox(name="agree", x=72, y=700, size=18, fieldFlags="", borderColor=black, fillColor=white)
    for i, value in enumerate(["S", "M", "L"]):
        form.radio(name="size", value=value, x=72 + 40 * i, y=650, size=18, selected=False, borderColor=black,
                   fillColor=white)
    # Four rows of the list's 12-point text fit in its height.
    form.listbox(name="colour", x=72, y=520, width=150, height=56, options=COLOURS, value="Red", fontSize=12,
                 borderColor=black, fillColor=white)
    form.choice(name="city", x=72, y=460, width=150, height=20, options=[list(c) for c in CITIES], value="LIS",
                fieldFlags="combo edit", fontSize=12, borderColor=black, fillColor=white)
    page.showPage()
    page.save()


def add_push_button(path):
    with pikepdf.open(path, allow_overwriting_input=True) as pdf:
        page = pdf.pages[0]
        script = lambda text: Dictionary(S=Name.JavaScript, JS=String(text))
        activation = script("var a = 1;")
        activation.Next = script("var b = 2;")
        button = pdf.make_indirect(Dictionary(
            Type=Name.Annot, Subtype=Name.Widget, FT=Name.Btn, Ff=65536, T=String("run"), F=4,
            Rect=[300, 700, 380, 724], P=page.obj, MK=Dictionary(CA=String("Run"), BG=[0.8], BC=[0]),
            DA=String("/Helv 10 Tf 0 g"), A=activation, AA=Dictionary(U=script("var up = 1;"))))
        page.obj.Annots.append(button)
        pdf.Root.AcroForm.Fields.append(button)
        pdf.save(path)


if __name__ == "__main__":
    draw(sys.argv[1])
    add_push_button(sys.argv[1])
