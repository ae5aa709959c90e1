#!/usr/bin/env python3
"""Writes two_faces.ttc, the font-collection fixture of the face tests: small subsets of DejaVu Sans
and DejaVu Serif (fonts-dejavu-core) in one TrueType collection. Run once by hand; the output is
committed beside this script."""

import os

from fontTools import subset
from fontTools.ttLib import TTCollection, TTFont

FONTS = "/usr/share/fonts/truetype/dejavu"


def small_subset(name, text):
    options = subset.Options()
    options.glyph_names = True
    options.name_IDs = ["*"]
    options.notdef_outline = True
    font = TTFont(os.path.join(FONTS, name))
    subsetter = subset.Subsetter(options)
    subsetter.populate(text=text)
    subsetter.subset(font)
    return font


collection = TTCollection()
collection.fonts = [small_subset("DejaVuSans.ttf", "AOo b"), small_subset("DejaVuSerif.ttf", "xyz")]
collection.save(os.path.join(os.path.dirname(os.path.abspath(__file__)), "two_faces.ttc"))
