"""Writes a Letter page of labelled text fields, each filled and framed, from the top of the page
to its foot, so that a view at 100 % scrolls over them.

Usage: make_letter_form_fixture.py OUTPUT.pdf
"""
import sys

from reportlab.lib.colors import black, white
from reportlab.lib.pagesizes import letter
from reportlab.pdfgen import canvas

# name, value, bottom; every field is 220 x 24 at x = 200.
FIELDS = [
    ("name", "Zoe Martin", 720),
    ("street", "12 Rue Haute", 600),
    ("city", "Lyon", 480),
    ("phone", "555 0142", 360),
    ("email", "zoe@example.org", 240),
    ("notes", "Call after five", 120),
]


def main(path):
    page = canvas.Canvas(path, pagesize=letter)
    page.setFont("Helvetica", 14)
    for name, value, bottom in FIELDS:
        page.drawString(60, bottom + 7, name.capitalize())
        page.acroForm.textfield(name=name, value=value, x=200, y=bottom, width=220, height=24, borderWidth=2,
                                borderColor=black, fillColor=white, textColor=black, fontName="Helvetica",
                                fontSize=12)
    page.showPage()
    page.save()


if __name__ == "__main__":
    main(sys.argv[1])
