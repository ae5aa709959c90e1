#!/usr/bin/env python3
"""Writes the files the text command is measured on into FOLDER:

  tj-20mb.pdf        one page showing one Tj string of 20 MB (Flate, about 20 KB on disk)
  tj-million.pdf     one page showing one TJ array of a million one-letter strings
  text-1000-pages.pdf  1,000 pages of real text: a sample from ../shared/samples repeated (qpdf)

Usage: bench/make_text_fixtures.py FOLDER [SAMPLES]
"""
import os
import subprocess
import sys
import zlib

from render_inputs import stream, write_pdf


def one_page_pdf(path: str, content: bytes) -> None:
    write_pdf(path, [
        b"<< /Type /Catalog /Pages 2 0 R >>",
        b"<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        b"<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Contents 4 0 R "
        b"/Resources << /Font << /F1 5 0 R >> >> >>",
        stream(b"/Filter /FlateDecode", zlib.compress(content, 9)),
        b"<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>",
    ])


def main() -> int:
    if len(sys.argv) not in (2, 3):
        print(__doc__, file=sys.stderr)
        return 2
    folder = sys.argv[1]
    samples = sys.argv[2] if len(sys.argv) == 3 else os.path.join(os.path.dirname(__file__), "..", "..", "shared",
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
    return 0


if __name__ == "__main__":
    sys.exit(main())
