#!/usr/bin/env python3
"""What fontTools reads from a TrueType or CFF font file, for the face tests to compare with.

  font_oracle.py <font file> <face index>

Prints "glyphs N", "upem U", "psname NAME", then "glyph INDEX NAME ADVANCE" for every glyph, the
advance in font units."""

import sys

from fontTools.ttLib import TTFont

font = TTFont(sys.argv[1], fontNumber=int(sys.argv[2]), lazy=True)
order = font.getGlyphOrder()
if "CFF " in font:
    ps_name = font["CFF "].cff.fontNames[0]
else:
    ps_name = font["name"].getDebugName(6)
print("glyphs", len(order))
print("upem", font["head"].unitsPerEm)
print("psname", ps_name)
metrics = font["hmtx"].metrics
for index, name in enumerate(order):
    print("glyph", index, name, metrics[name][0])
