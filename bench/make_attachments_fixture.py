#!/usr/bin/env python3
"""Writes a one-page PDF with 1,000 embedded files (file-0000.txt to file-0999.txt, 1 to 20 KB of
text each, every tenth with a description) for the attachments pane's benchmark.
Usage: make_attachments_fixture.py OUTPUT.pdf   (Debian's python3-pikepdf)"""

import sys

import pikepdf


def main():
    pdf = pikepdf.new()
    pdf.add_blank_page()
    for number in range(1000):
        name = f"file-{number:04d}.txt"
        data = (f"attachment {number}\n" * (50 + number % 1000)).encode()
        spec = pikepdf.AttachedFileSpec(pdf, data, filename=name,
                                        description=f"file number {number}" if number % 10 == 0 else "")
        pdf.attachments[name] = spec
    pdf.save(sys.argv[1])


if __name__ == "__main__":
    main()
