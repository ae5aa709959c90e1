"""Writes a Letter page of rows, each a text field "amountN" holding 40 followed in tab order by a
check box "tickN" (clear), drawn by reportlab; pikepdf then gives each text field its validate
script: in the "range" rows AFRange_Validate refuses values outside 0 to 100 with its alert, in the
"warn" rows a script alerts above 100 and keeps the value.

Usage: make_alert_form_fixture.py OUTPUT.pdf KIND...   (KIND: range or warn, one per row)
"""
import sys

import pikepdf
from pikepdf import Dictionary, Name, String
from reportlab.lib.colors import black, white
from reportlab.lib.pagesizes import letter
from reportlab.pdfgen import canvas

SCRIPTS = {
    "range": "AFRange_Validate(true, 0, true, 100);",
    "warn": 'if (Number(event.value) > 100) app.alert("Above 100 is unusual: kept.");',
}


def bottom(row):
    return 720 - 80 * row


def draw(path, kinds):
    page = canvas.Canvas(path, pagesize=letter, invariant=1)
    page.setFont("Helvetica", 14)
    for row, kind in enumerate(kinds):
        page.drawString(60, bottom(row) + 7, "%s %d" % (kind.capitalize(), row))
        page.acroForm.textfield(name="amount%d" % row, value="40", x=200, y=bottom(row), width=120, height=24,
                                borderWidth=2, borderColor=black, fillColor=white, textColor=black,
                                fontName="Helvetica", fontSize=12)
        page.acroForm.checkbox(name="tick%d" % row, x=360, y=bottom(row) + 2, size=20, checked=False, fieldFlags="",
                               borderColor=black, fillColor=white)
    page.showPage()
    page.save()


def add_scripts(path, kinds):
    with pikepdf.open(path, allow_overwriting_input=True) as pdf:
        for field in pdf.Root.AcroForm.Fields:
            name = str(field.T)
            if name.startswith("amount"):
                text = SCRIPTS[kinds[int(name[len("amount"):])]]
                field.AA = Dictionary(V=Dictionary(S=Name.JavaScript, JS=String(text)))
        pdf.save(path)


if __name__ == "__main__":
    draw(sys.argv[1], sys.argv[2:])
    add_scripts(sys.argv[1], sys.argv[2:])
