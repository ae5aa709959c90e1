"""Writes the form fixture of the widget-kind tests: on one A4 page a text field, a multiline
field, a comb field of six cells, a password field, a list box of ten options, an editable combo
box, a check box, three radio buttons (reportlab), then a push button with a caption and an icon
(caption below the icon) and an unsigned signature field (added with pikepdf). Every widget has
an appearance; the form has no NeedAppearances.

Usage: make_widget_kinds_fixture.py OUTPUT.pdf
"""
import sys
import tempfile

import pikepdf
from reportlab.lib.pagesizes import A4
from reportlab.pdfgen import canvas

from make_widget_fixture import add_text_fields


def write_reportlab(path):
    page = canvas.Canvas(path, pagesize=A4)
    form = page.acroForm
    add_text_fields(form)
    options = ["Option %d" % i for i in range(10)]
    form.listbox(name="list", options=options, value=[options[0]], fontSize=10, x=300, y=640, width=150, height=44)
    form.choice(name="combo", options=["Red", "Green", "Blue"], value="Red", fieldFlags="combo edit",
                fontSize=12, x=300, y=560, width=150, height=24)
    form.checkbox(name="check", checked=False, buttonStyle="check", x=40, y=440, size=20)
    for i, value in enumerate(["first", "second", "third"]):
        form.radio(name="radio", value=value, selected=(i == 0), buttonStyle="circle", x=40 + 40 * i, y=380, size=20)
    page.showPage()
    page.save()


def stream(pdf, box, content, resources=None):
    form = pikepdf.Stream(pdf, content)
    form.Type = pikepdf.Name.XObject
    form.Subtype = pikepdf.Name.Form
    form.BBox = box
    if resources is not None:
        form.Resources = resources
    return pdf.make_indirect(form)


def add_button_and_signature(source, path):
    pdf = pikepdf.open(source)
    page = pdf.pages[0]
    acroform = pdf.Root.AcroForm
    helv = pdf.make_indirect(pikepdf.Dictionary(Type=pikepdf.Name.Font, Subtype=pikepdf.Name.Type1,
                                                BaseFont=pikepdf.Name.Helvetica,
                                                Encoding=pikepdf.Name.WinAnsiEncoding))
    dr = acroform.get("/DR", pikepdf.Dictionary())
    fonts = dr.get("/Font", pikepdf.Dictionary())
    fonts.Helv = helv
    dr.Font = fonts
    acroform.DR = dr
    # The icon: a blue square with a yellow dot, 20 units wide.
    icon = stream(pdf, [0, 0, 20, 20], b"0 0 1 rg 0 0 20 20 re f 1 1 0 rg 6 6 8 8 re f")
    push_ap = stream(pdf, [0, 0, 120, 60], b"0.9 g 0 0 120 60 re f")
    push = pdf.make_indirect(pikepdf.Dictionary(
        Type=pikepdf.Name.Annot, Subtype=pikepdf.Name.Widget, FT=pikepdf.Name.Btn, Ff=65536,
        T=pikepdf.String("push"), Rect=[300, 460, 420, 520], P=page.obj, F=4,
        DA=pikepdf.String("/Helv 0 Tf 0 g"), H=pikepdf.Name.P,
        MK=pikepdf.Dictionary(BG=[0.8], BC=[0], CA=pikepdf.String("Go"), TP=2, I=icon),
        AP=pikepdf.Dictionary(N=push_ap)))
    sig_ap = stream(pdf, [0, 0, 150, 50], b"")
    signature = pdf.make_indirect(pikepdf.Dictionary(
        Type=pikepdf.Name.Annot, Subtype=pikepdf.Name.Widget, FT=pikepdf.Name.Sig,
        T=pikepdf.String("signature"), Rect=[300, 360, 450, 410], P=page.obj, F=4,
        MK=pikepdf.Dictionary(BC=[0]), AP=pikepdf.Dictionary(N=sig_ap)))
    page.obj.Annots.append(push)
    page.obj.Annots.append(signature)
    acroform.Fields.append(push)
    acroform.Fields.append(signature)
    if "/NeedAppearances" in acroform:
        del acroform["/NeedAppearances"]
    pdf.save(path)


def main(path):
    with tempfile.NamedTemporaryFile(suffix=".pdf") as first:
        write_reportlab(first.name)
        add_button_and_signature(first.name, path)


if __name__ == "__main__":
    main(sys.argv[1])
