#!/usr/bin/python3
"""Writes the print comparison's generated inputs into FOLDER (pikepdf):

  forms-N.pdf          N overlapping forms without /Group, each a solid square under /ca 0.75
  forms-shading-N.pdf  the same with an axial shading in each form (N = 4, 6, 8, 10, 12)
  chain-300.pdf        300 forms, each inside the one before, with tight boxes, under /ca 0.75
  knockout.pdf         two translucent squares in a knockout group

usage: make_print_fixtures.py FOLDER
"""
import sys
from pathlib import Path

import pikepdf
from pikepdf import Array, Dictionary, Name


def page(pdf, content, xobjects):
    resources = Dictionary(XObject=Dictionary({"/" + k: v for k, v in xobjects.items()}))
    pdf.add_blank_page(page_size=(400, 400))
    p = pdf.pages[-1]
    p.obj.Resources = resources
    p.obj.Contents = pdf.make_stream(content.encode())


def form(pdf, bbox, content, resources=None, group=None):
    stream = pdf.make_stream(content.encode())
    stream.Type = Name.XObject
    stream.Subtype = Name.Form
    stream.BBox = Array(bbox)
    stream.Resources = resources if resources is not None else Dictionary()
    if group is not None:
        stream.Group = group
    return stream


def translucent():
    return Dictionary(ExtGState=Dictionary(A=Dictionary(ca=0.75)))


def forms(n, shaded):
    pdf = pikepdf.new()
    xobjects = {}
    for i in range(n):
        x = 20 + 25 * i
        resources = translucent()
        if shaded:
            resources.Shading = Dictionary(S=Dictionary(
                ShadingType=2, ColorSpace=Name.DeviceRGB, Coords=Array([x, 0, x + 100, 0]),
                Function=Dictionary(FunctionType=2, Domain=Array([0, 1]), C0=Array([1, 0.2 * (i % 5), 0]),
                                    C1=Array([0, 0.3, 1]), N=1)))
            body = f"/A gs {x} {x} 100 100 re W n /S sh"
        else:
            body = f"/A gs {(i * 37) % 256 / 255:.3f} 0.4 {(255 - i * 23) % 256 / 255:.3f} rg {x} {x} 100 100 re f"
        xobjects[f"F{i}"] = pdf.make_indirect(form(pdf, [0, 0, 400, 400], body, resources))
    page(pdf, " ".join(f"/F{i} Do" for i in range(n)), xobjects)
    return pdf


def chain(n):
    pdf = pikepdf.new()
    inner = None
    for i in reversed(range(n)):
        at = 10 + i * 0.5
        size = 380 - i
        body = f"/A gs {i % 7 / 7:.3f} 0.5 {(n - i) % 5 / 5:.3f} rg {at} {at} {size / 2} {size / 2} re f"
        resources = translucent()
        if inner is not None:
            resources.XObject = Dictionary(I=inner)
            body += " /I Do"
        inner = pdf.make_indirect(form(pdf, [at, at, at + size, at + size], body, resources))
    page(pdf, "/I Do", {"I": inner})
    return pdf


def knockout():
    pdf = pikepdf.new()
    group = Dictionary(S=Name.Transparency, K=True)
    body = "/A gs 1 0 0 rg 60 60 180 180 re f 0 0 1 rg 160 160 180 180 re f"
    f = pdf.make_indirect(form(pdf, [0, 0, 400, 400], body, translucent(), group))
    page(pdf, "1 1 0 rg 0 180 400 40 re f /K Do", {"K": f})
    return pdf


def main():
    if len(sys.argv) != 2:
        print(__doc__, file=sys.stderr)
        return 2
    folder = Path(sys.argv[1])
    folder.mkdir(parents=True, exist_ok=True)
    for n in (4, 6, 8, 10, 12):
        forms(n, False).save(folder / f"forms-{n}.pdf")
        forms(n, True).save(folder / f"forms-shading-{n}.pdf")
    chain(300).save(folder / "chain-300.pdf")
    knockout().save(folder / "knockout.pdf")
    return 0


if __name__ == "__main__":
    sys.exit(main())
