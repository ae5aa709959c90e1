#!/usr/bin/env python3
"""What fontTools reads from a subset font, for the subsetting tests to compare with.

  subset_oracle.py <font file> <face index>

Prints "glyphs N", "tables TAG...", then "glyph INDEX SHA1" for every glyph with outline bytes
(from fontTools' own reading of loca), then for bitmap strikes "strike PPEM GLYPH..." listing the
glyphs that the decompiled bitmap data holds."""

import hashlib
import sys

from fontTools.ttLib import TTFont

font = TTFont(sys.argv[1], fontNumber=int(sys.argv[2]), lazy=False)
print("glyphs", font["maxp"].numGlyphs)
print("tables", " ".join(sorted(t.replace(" ", "_") for t in font.reader.keys())))
raw = font.reader["glyf"]
loca = font["loca"]
order = font.getGlyphOrder()
for index in range(font["maxp"].numGlyphs):
    start, end = loca[index], loca[index + 1]
    if end > start:
        print("glyph", index, hashlib.sha1(raw[start:end]).hexdigest())
if "EBDT" in font:
    ids = {name: i for i, name in enumerate(order)}
    for strike, data in zip(font["EBLC"].strikes, font["EBDT"].strikeData):
        glyphs = sorted(ids[name] for name in data.keys())
        print("strike", strike.bitmapSizeTable.ppemX, " ".join(str(g) for g in glyphs))
