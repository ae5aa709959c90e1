"""Writes the form fixture of the text-widget tests: a text field, a multiline field, a comb field
of six cells and a password field on one page, each with its appearance.

Usage: make_widget_fixture.py OUTPUT.pdf
"""
import sys

from reportlab.lib.pagesizes import A4
from reportlab.pdfgen import canvas


def add_text_fields(form):
    """The four text fields, also the first widgets of the widget-kind fixture."""
    form.textfield(name="text", value="", x=40, y=760, width=200, height=24)
    form.textfield(name="multi", value="", fieldFlags="multiline", x=40, y=680, width=120, height=40)
    form.textfield(name="comb", value="", fieldFlags="comb", maxlen=6, x=40, y=580, width=180, height=30)
    form.textfield(name="secret", value="", fieldFlags="password", x=40, y=520, width=200, height=24)


def main(path):
    page = canvas.Canvas(path, pagesize=A4)
    add_text_fields(page.acroForm)
    page.showPage()
    page.save()


if __name__ == "__main__":
    main(sys.argv[1])
