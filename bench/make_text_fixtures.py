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


def one_page_pdf(content: bytes) -> bytes:
    stream = zlib.compress(content, 9)
    objects = [
        b"<< /Type /Catalog /Pages 2 0 R >>",
        b"<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        b"<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Contents 4 0 R "
        b"/Resources << /Font << /F1 5 0 R >> >> >>",
        b"<< /Length %d /Filter /FlateDecode >>\nstream\n" % len(stream) + stream + b"\nendstream",
        b"<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>",
    ]
    out = bytearray(b"%PDF-1.7\n")
    offsets = []
    for number, body in enumerate(objects, 1):
        offsets.append(len(out))
        out += b"%d 0 obj\n" % number + body + b"\nendobj\n"
    xref = len(out)
    out += b"xref\n0 %d\n0000000000 65535 f \n" % (len(objects) + 1)
    for offset in offsets:
        out += b"%010d 00000 n \n" % offset
    out += b"trailer\n<< /Size %d /Root 1 0 R >>\nstartxref\n%d\n%%%%EOF\n" % (len(objects) + 1, xref)
    return bytes(out)


def write(path: str, data: bytes) -> None:
    # Written beside and renamed, so a failed run leaves no half-written file.
    with open(path + ".part", "wb") as f:
        f.write(data)
    os.replace(path + ".part", path)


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
    write(os.path.join(folder, "tj-20mb.pdf"), one_page_pdf(b"BT /F1 12 Tf 72 720 Td (" + text + b") Tj ET\n"))
    write(os.path.join(folder, "tj-million.pdf"),
          one_page_pdf(b"BT /F1 12 Tf 72 720 Td [" + b"(a)-10 " * 1000000 + b"] TJ ET\n"))
    # 17 pages a copy: 58 whole copies and the first 14 pages of one more make 1,000.
    source = os.path.join(samples, "pdftex-outlines-labels.pdf")
    target = os.path.join(folder, "text-1000-pages.pdf")
    subprocess.run(["qpdf", "--empty", "--pages", *[source] * 58, source, "1-14", "--", target + ".part"], check=True)
    os.replace(target + ".part", target)
    return 0


if __name__ == "__main__":
    sys.exit(main())
