"""Writes the form fixture of the field filling tests: a radio group of three, a combo box, a list
box, a check box, a text field and a password field on one page.

Usage: make_form_fixture.py OUTPUT.pdf
"""
import sys

from reportlab.lib.pagesizes import A4
from reportlab.pdfgen import canvas


def main(path):
    page = canvas.Canvas(path, pagesize=A4)
    form = page.acroForm
    for index, value in enumerate(["first", "second", "third"]):
        form.radio(name="radio", value=value, selected=index == 0, x=40 + 30 * index, y=760, size=18)
    form.choice(name="combo", value="a", options=["a", ("Bee", "b"), "c"], x=40, y=700, width=120, height=20)
    form.listbox(name="list", value=["x"], options=["x", "y", "z"], x=40, y=620, width=120, height=60)
    form.checkbox(name="check", checked=False, x=40, y=580, size=18)
    form.textfield(name="text", value="", x=40, y=540, width=200, height=20)
    form.textfield(name="secret", value="", fieldFlags="password", x=40, y=500, width=200, height=20)
    page.showPage()
    page.save()


if __name__ == "__main__":
    main(sys.argv[1])
