"""Writes the form fixture of the calculation-order tests with pikepdf: text fields "x", "B", "A"
and "N" on one page; B sums x and A sums B with AFSimple_Calculate, each also noting its name in
the global calcLog, B asking once for a message box when the global askOnce is set. The
calculation order lists B, then A, then N, which has no calculate script and holds "keep".

Usage: make_calculation_order_fixture.py OUTPUT.pdf
"""
import sys

import pikepdf
from pikepdf import Array, Dictionary, Name, String

NOTE = 'globalThis.calcLog = (globalThis.calcLog || "") + "%s";'
ASK = 'if (globalThis.askOnce) { globalThis.askOnce = false; app.alert("again"); }'

# name: (calculate, value)
FIELDS = [
    ("x", None, ""),
    ("B", 'AFSimple_Calculate("SUM", new Array("x")); ' + NOTE % "B" + " " + ASK, ""),
    ("A", 'AFSimple_Calculate("SUM", new Array("B")); ' + NOTE % "A", ""),
    ("N", None, "keep"),
]


def main(path):
    pdf = pikepdf.new()
    pdf.add_blank_page(page_size=(300, 300))
    page = pdf.pages[0]
    helv = pdf.make_indirect(Dictionary(Type=Name.Font, Subtype=Name.Type1, BaseFont=Name.Helvetica))
    fields = {}
    for index, (name, calculate, value) in enumerate(FIELDS):
        top = 280 - 40 * index
        field = Dictionary(Type=Name.Annot, Subtype=Name.Widget, FT=Name.Tx, T=String(name), V=String(value),
                           Rect=Array([40, top - 24, 240, top]), F=4, DA=String("/Helv 10 Tf 0 g"), P=page.obj)
        if calculate:
            field.AA = Dictionary(C=Dictionary(Type=Name.Action, S=Name.JavaScript, JS=String(calculate)))
        fields[name] = pdf.make_indirect(field)
    page.obj.Annots = Array(list(fields.values()))
    pdf.Root.AcroForm = pdf.make_indirect(Dictionary(
        Fields=Array(list(fields.values())), CO=Array([fields["B"], fields["A"], fields["N"]]),
        DA=String("/Helv 10 Tf 0 g"), DR=Dictionary(Font=Dictionary(Helv=helv))))
    pdf.save(path)


if __name__ == "__main__":
    main(sys.argv[1])
