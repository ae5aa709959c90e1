#!/usr/bin/env python3
"""Writes the files the text command is measured on into FOLDER:

  tj-20mb.pdf        one page showing one Tj string of 20 MB (Flate, about 20 KB on disk)
  tj-million.pdf     one page showing one TJ array of a million one-letter strings
  text-1000-pages.pdf  1,000 pages of real text: a sample from testing/samples repeated (qpdf)
  vector-art.pdf     about 30 MB of vector art: 6 plates, each of 95,000 filled and stroked curves,
                     a 400 x 300 noisy Flate image and a caption of two lines of text

Usage: bench/make_text_fixtures.py FOLDER [SAMPLES]
"""
import os
import random
import subprocess
import sys
import zlib

from render_inputs import pages_file, stream, write_pdf


def one_page_pdf(path: str, content: bytes) -> None:
    write_pdf(path, [
        b"<< /Type /Catalog /Pages 2 0 R >>",
        b"<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        b"<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Contents 4 0 R "
        b"/Resources << /Font << /F1 5 0 R >> >> >>",
        stream(b"/Filter /FlateDecode", zlib.compress(content, 9)),
        b"<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>",
    ])


def vector_art(path: str) -> None:
    rng = random.Random(7)
    width, height = 400, 300
    picture = bytearray()
    for y in range(height):
        picture += bytes((x * 7 + y * 3 + rng.randrange(40)) % 256 for x in range(width * 3))
    image = stream(b"/Type /XObject /Subtype /Image /Width %d /Height %d /ColorSpace /DeviceRGB "
                   b"/BitsPerComponent 8 /Filter /FlateDecode" % (width, height), zlib.compress(bytes(picture), 6))
    resources = (b"<< /Font << /F1 << /Type /Font /Subtype /Type1 /BaseFont /Helvetica >> >> "
                 b"/XObject << /Im @0 0 R >> >>")
    pages = []
    for number in range(6):
        parts = [b"q 300 0 0 225 156 520 cm /Im Do Q"]
        for _ in range(95000):
            x, y = rng.uniform(20, 590), rng.uniform(60, 500)
            parts.append(b"%.3f %.3f %.3f rg %.3f %.3f %.3f RG %.2f w %.2f %.2f m %.2f %.2f %.2f %.2f %.2f %.2f c "
                         b"%.2f %.2f l h %s" % (
                             rng.random(), rng.random(), rng.random(), rng.random(), rng.random(), rng.random(),
                             rng.uniform(0.1, 2), x, y, x + rng.uniform(-30, 30), y + rng.uniform(-30, 30),
                             x + rng.uniform(-30, 30), y + rng.uniform(-30, 30), x + rng.uniform(-30, 30),
                             y + rng.uniform(-30, 30), x + rng.uniform(-15, 15), y + rng.uniform(-15, 15),
                             rng.choice([b"S", b"f", b"B", b"f*"])))
        parts.append(b"BT /F1 11 Tf 72 40 Td (Plate %d: curves in many colours over a photograph) Tj "
                     b"0 -13 Td (Drawn for the text extraction measurements) Tj ET" % (number + 1))
        pages.append((b"\n".join(parts), resources, [image]))
    pages_file(path, pages)


def main() -> int:
    if len(sys.argv) not in (2, 3):
        print(__doc__, file=sys.stderr)
        return 2
    folder = sys.argv[1]
    samples = sys.argv[2] if len(sys.argv) == 3 else os.path.join(os.path.dirname(__file__), "..", "testing",
                                                                     "samples")
    os.makedirs(folder, exist_ok=True)
    words = b"the quick brown fox jumps over the lazy dog "
    text = (words * (20 * 1024 * 1024 // len(words) + 1))[: 20 * 1024 * 1024]
    one_page_pdf(os.path.join(folder, "tj-20mb.pdf"), b"BT /F1 12 Tf 72 720 Td (" + text + b") Tj ET\n")
    million = b"BT /F1 12 Tf 72 720 Td [" + b"(a)-10 " * 1000000 + b"] TJ ET\n"
    one_page_pdf(os.path.join(folder, "tj-million.pdf"), million)
    # 17 pages a copy: 58 whole copies and the first 14 pages of one more make 1,000.
    source = os.path.join(samples, "pdftex-outlines-labels.pdf")
    target = os.path.join(folder, "text-1000-pages.pdf")
    subprocess.run(["qpdf", "--empty", "--pages", *[source] * 58, source, "1-14", "--", target + ".part"], check=True)
    os.replace(target + ".part", target)
    vector_art(os.path.join(folder, "vector-art.pdf"))
    return 0


if __name__ == "__main__":
    sys.exit(main())
