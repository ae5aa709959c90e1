#!/usr/bin/env python3
"""Turns Adobe's core-14 AFM files into the C++ tables of the fourteen standard font records.

Usage: build_standard14.py OUTPUT.cpp AFM_FOLDER

Each record keeps the description a FontDescriptor would give (name, family, serif, symbolic and
italic flags, bounding box, ascent, descent, missing width) and every glyph name of the character
metrics with its advance width, in the file's order. Any surprise in a file stops the build.
"""

import os
import sys

# Table order is part of the interface: lookups return these positions.
FONTS = [
    "Times-Roman", "Times-Bold", "Times-Italic", "Times-BoldItalic",
    "Helvetica", "Helvetica-Bold", "Helvetica-Oblique", "Helvetica-BoldOblique",
    "Courier", "Courier-Bold", "Courier-Oblique", "Courier-BoldOblique",
    "Symbol", "ZapfDingbats",
]
SERIF_FAMILIES = {"Times", "Courier"}


def fail(path, message):
    sys.exit(f"{path}: {message}")


def read_afm(path):
    header = {}
    widths = []
    expected = None
    in_metrics = False
    with open(path, encoding="latin-1") as afm:
        for line in afm:
            line = line.strip()
            if not line:
                continue
            if in_metrics:
                if line == "EndCharMetrics":
                    in_metrics = False
                    continue
                fields = {}
                for item in line.split(";"):
                    parts = item.split()
                    if parts:
                        fields[parts[0]] = parts[1:]
                if "N" not in fields or "WX" not in fields:
                    fail(path, f"character metrics without a name or width: {line}")
                widths.append((fields["N"][0], float(fields["WX"][0])))
                continue
            key, _, value = line.partition(" ")
            if key == "StartCharMetrics":
                expected = int(value)
                in_metrics = True
            elif key not in header:
                header[key] = value.strip()
    if expected is None or len(widths) != expected:
        fail(path, f"{len(widths)} character metrics where {expected} were announced")
    if len({name for name, _ in widths}) != len(widths):
        fail(path, "a glyph name appears twice")
    return header, widths


def cpp_string(text):
    if any(c in text for c in '"\\') or not text.isascii():
        raise ValueError(f"unexpected characters in {text!r}")
    return f'"{text}"'


def cpp_float(value):
    return f"{value!r}f"


def record(name, header, widths, array):
    if header.get("FontName") != name:
        fail(name, f"names itself {header.get('FontName')!r}")
    family = header["FamilyName"]
    box = [float(v) for v in header["FontBBox"].split()]
    if len(box) != 4:
        fail(name, "FontBBox needs four numbers")
    fixed = header.get("IsFixedPitch") == "true"
    missing = 0.0
    if fixed:
        pitches = {w for _, w in widths}
        if len(pitches) != 1:
            fail(name, "fixed pitch with more than one width")
        missing = pitches.pop()
    return ("  {" + ", ".join([
        cpp_string(name), cpp_string(family),
        "true" if family in SERIF_FAMILIES else "false",
        "true" if header.get("EncodingScheme") == "FontSpecific" else "false",
        "true" if float(header.get("ItalicAngle", "0")) != 0 else "false",
        "{" + ", ".join(cpp_float(v) for v in box) + "}",
        cpp_float(float(header.get("Ascender", "0"))),
        cpp_float(float(header.get("Descender", "0"))),
        cpp_float(missing),
        array, str(len(widths)),
    ]) + "},")


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    output, folder = sys.argv[1], sys.argv[2]
    lines = [
        "// Generated from Adobe's core-14 AFM files by build_standard14.py; do not edit.",
        '#include "core/fonts/standard14/standard_font_data.h"',
        "",
        "namespace Core {",
        "namespace {",
        "",
    ]
    records = []
    for index, name in enumerate(FONTS):
        header, widths = read_afm(os.path.join(folder, name + ".afm"))
        array = f"kWidths{index}"
        lines.append(f"// {name}")
        lines.append(f"constexpr StandardGlyphWidth {array}[] = {{")
        for glyph, width in widths:
            lines.append(f"    {{{cpp_string(glyph)}, {cpp_float(width)}}},")
        lines.append("};")
        lines.append("")
        records.append(record(name, header, widths, array))
    lines.append("}  // namespace")
    lines.append("")
    lines.append("const StandardFontData kStandardFontData[kStandardFontCount] = {")
    lines.extend(records)
    lines.append("};")
    lines.append("")
    lines.append("}  // namespace Core")
    text = "\n".join(lines) + "\n"
    # Leave an unchanged file alone so that nothing recompiles.
    if os.path.exists(output):
        with open(output, encoding="ascii") as existing:
            if existing.read() == text:
                return
    os.makedirs(os.path.dirname(os.path.abspath(output)), exist_ok=True)
    with open(output, "w", encoding="ascii") as out:
        out.write(text)


if __name__ == "__main__":
    main()
