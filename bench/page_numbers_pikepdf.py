#!/usr/bin/python3
# The peer of kelo_page_jobs numbers: appends to every page's content the same marked page number
# our inserter writes ("n of t" at the bottom right, as a pagination artifact), with pikepdf.
#
#   /usr/bin/python3 bench/page_numbers_pikepdf.py IN.pdf OUT.pdf
import sys

import pikepdf

with pikepdf.open(sys.argv[1]) as pdf:
    font = pdf.make_indirect(pikepdf.Dictionary(Type=pikepdf.Name.Font, Subtype=pikepdf.Name.Type1,
                                                BaseFont=pikepdf.Name("/Times-Roman")))
    total = len(pdf.pages)
    for number, page in enumerate(pdf.pages, start=1):
        box = page.cropbox
        text = f"{number} of {total}"
        width = 0.5 * 12 * len(text)  # near enough for a peer's placing
        x, y = float(box[2]) - width, float(box[1]) + 5
        page.add_resource(font, pikepdf.Name.Font, prefix="KeloPN")
        name = next(key for key, value in page.Resources.Font.items() if value.objgen == font.objgen)
        stream = (f"q /Artifact <</Type /Pagination /Subtype /Page#20numbering>> BDC BT {name} 12 Tf "
                  f"{x:.2f} {y:.2f} Td ({text}) Tj ET EMC Q\n").encode()
        page.contents_add(pikepdf.Stream(pdf, stream), prepend=False)
    pdf.save(sys.argv[2])
