#!/usr/bin/env python3
"""Writes small files that ask for far more work or memory than they hold, into the folder given:
each a few hundred bytes to under 100 KB, made with the standard library alone.

  lone-moves.pdf      ten million "0 0 m" then S (Flate)
  mask-65535.pdf      an image mask declared 65535 x 65535 with one byte of data
  strings.pdf         ten million one-character strings shown with Tj (Flate)
  forms-2-30.pdf      forms thirty deep, each drawing the next twice: 2^30 draws
  fills.pdf           a million page-filling "re f" (Flate)
  huge-length.pdf     a stream whose /Length is 2^63 - 1
  tall.tif            a TIFF of a few bytes declaring 126 x 1,588,064 pixels

Usage: make_hostile_files.py FOLDER
"""
import os
import struct
import sys
import zlib


def pdf(objects):
    out = b"%PDF-1.7\n"
    offsets = []
    for number, body in enumerate(objects, 1):
        offsets.append(len(out))
        out += b"%d 0 obj\n" % number + body + b"\nendobj\n"
    xref = len(out)
    out += b"xref\n0 %d\n0000000000 65535 f\r\n" % (len(objects) + 1)
    out += b"".join(b"%010d 00000 n\r\n" % offset for offset in offsets)
    return out + b"trailer\n<< /Size %d /Root 1 0 R >>\nstartxref\n%d\n%%%%EOF\n" % (len(objects) + 1, xref)


def stream(dictionary, data):
    return b"<< " + dictionary + b" /Length %d >>\nstream\n" % len(data) + data + b"\nendstream"


def page(content, resources=b"<< >>", filtered=True):
    data = zlib.compress(content, 9) if filtered else content
    return pdf([
        b"<< /Type /Catalog /Pages 2 0 R >>",
        b"<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        b"<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Resources 5 0 R /Contents 4 0 R >>",
        stream(b"/Filter /FlateDecode" if filtered else b"", data),
        resources,
    ])


FONT = b"<< /Font << /F1 << /Type /Font /Subtype /Type1 /BaseFont /Helvetica >> >> >>"


def forms(levels):
    # Object 5 is the resources of the page; forms are objects 6 on, each drawing the next twice.
    objects = [
        b"<< /Type /Catalog /Pages 2 0 R >>",
        b"<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        b"<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Resources 5 0 R /Contents 4 0 R >>",
        stream(b"", b"/X Do"),
        b"<< /XObject << /X 6 0 R >> >>",
    ]
    for level in range(levels):
        number = 6 + level
        if level + 1 < levels:
            body = b"/X Do /X Do"
            resources = b"<< /XObject << /X %d 0 R >> >>" % (number + 1)
        else:
            body = b"0 0 1 rg 10 10 50 50 re f"
            resources = b"<< >>"
        objects.append(stream(b"/Type /XObject /Subtype /Form /BBox [0 0 612 792] /Resources " + resources, body))
    return pdf(objects)


def tiff(width, height):
    entries = [(256, 4, width), (257, 4, height), (258, 3, 1), (259, 3, 4), (262, 3, 0),
               (273, 4, 8 + 2 + 12 * 9 + 4), (277, 3, 1), (278, 4, height), (279, 4, 8)]
    body = struct.pack("<H", len(entries)) + b"".join(
        struct.pack("<HHII", tag, kind, 1, value) if kind == 4 else struct.pack("<HHIHH", tag, kind, 1, value, 0)
        for tag, kind, value in entries) + b"\x00\x00\x00\x00"
    return b"II*\x00" + struct.pack("<I", 8) + body + b"\x00" * 8


def main(folder):
    os.makedirs(folder, exist_ok=True)
    files = {
        "lone-moves.pdf": page(b"0 0 m\n" * 10 ** 7 + b"S\n"),
        "mask-65535.pdf": pdf([
            b"<< /Type /Catalog /Pages 2 0 R >>",
            b"<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
            b"<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Resources 5 0 R /Contents 4 0 R >>",
            stream(b"", b"q 612 0 0 792 0 0 cm /M Do Q"),
            b"<< /XObject << /M 6 0 R >> >>",
            stream(b"/Type /XObject /Subtype /Image /ImageMask true /BitsPerComponent 1 /Width 65535 /Height 65535",
                   b"\x00"),
        ]),
        "strings.pdf": page(b"BT /F1 12 Tf 20 700 Td\n" + b"(a)Tj\n" * 10 ** 7 + b"ET\n", FONT),
        "forms-2-30.pdf": forms(30),
        "fills.pdf": page(b"0 0 1 rg\n" + b"0 0 612 792 re f\n" * 10 ** 6),
        "huge-length.pdf": pdf([
            b"<< /Type /Catalog /Pages 2 0 R >>",
            b"<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
            b"<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Contents 4 0 R >>",
            b"<< /Length 9223372036854775807 >>\nstream\n0 0 1 rg 10 10 50 50 re f\nendstream",
        ]),
        "tall.tif": tiff(126, 1588064),
    }
    for name, data in files.items():
        with open(os.path.join(folder, name), "wb") as out:
            out.write(data)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
