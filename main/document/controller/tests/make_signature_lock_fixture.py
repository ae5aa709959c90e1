#!/usr/bin/env python3
"""Writes the signature-lock fixture: one page with text fields a and b and a signature field sig
whose format action locks a while the field holds a signature. With "signed" the field's V is a
signature dictionary (its contents do not verify: only their presence counts), else it has none.

  make_signature_lock_fixture.py OUT.pdf signed|unsigned
"""
import sys

import pikepdf
from pikepdf import Array, Dictionary, Name, String


def main(out, state):
    pdf = pikepdf.new()
    pdf.add_blank_page(page_size=(300, 200))
    page = pdf.pages[0]

    def widget(**entries):
        return pdf.make_indirect(Dictionary(Type=Name.Annot, Subtype=Name.Widget, P=page.obj, **entries))

    a = widget(FT=Name.Tx, T=String("a"), V=String("first"), Rect=Array([10, 150, 140, 170]))
    b = widget(FT=Name.Tx, T=String("b"), V=String("second"), Rect=Array([10, 120, 140, 140]))
    lock = Dictionary(S=Name.JavaScript, JS=String('AFSignature_Format("THESE", ["a"]);'))
    sig = widget(FT=Name.Sig, T=String("sig"), Rect=Array([10, 20, 140, 80]), AA=Dictionary(F=lock))
    if state == "signed":
        sig.V = pdf.make_indirect(
            Dictionary(Type=Name.Sig, Filter=Name("/Adobe.PPKLite"), SubFilter=Name("/adbe.pkcs7.detached"),
                       Name=String("Signer"), Contents=pikepdf.String(b"\x30\x80" + b"\x00" * 62),
                       ByteRange=Array([0, 10, 20, 10])))
    page.obj.Annots = Array([a, b, sig])
    pdf.Root.AcroForm = Dictionary(Fields=Array([a, b, sig]), SigFlags=3)
    pdf.save(out)


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2])
