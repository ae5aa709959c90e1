#!/usr/bin/python3
"""Writes a one-page PDF whose lines are shown with a flipped text matrix through a Type 3 font
whose matrix flips back (so the text reads upright), the way Ghostscript writes bitmap fonts, and
prints the words it holds, one a line.

Usage: make_flipped_text_page.py OUT.pdf [--pages N]
"""
import sys

LETTERS = "abcdefghijklmnopqrstuvwxyz"
LINES = [
    "flipped lines sit where the page shows them",
    "every word stays text in each output",
    "quick brown foxes jump over lazy dogs",
    "seven lines down the page in one column",
    "glyphs drawn upright by the font matrix",
    "and placed by a text matrix upside down",
    "the last line closes the page",
]


def glyph(name, index):
    # A bar of its own height, so each glyph draws something.
    height = 40 + (index * 7) % 35
    return ("50 0 0 0 40 %d d1 0 0 40 %d re f" % (height, height)).encode()


def content(page):
    out = [b"BT"]
    for i, line in enumerate(LINES):
        words = line if page == 0 else "%s %d" % (line, page + 1)
        y = 100 + i * 24
        out.append(b"/T3 0.12 Tf")
        out.append(("1 0 0 -1 72 %.2f Tm" % (792 - y)).encode())
        out.append(b"(" + words.replace(" ", " ").encode() + b") Tj")
    out.append(b"ET")
    return b"\n".join(out)


def build(pages):
    objects = {}
    names = list(LETTERS) + ["space"] + ["d%d" % d for d in range(10)]
    codes = [ord(c) for c in LETTERS] + [32] + [48 + d for d in range(10)]
    procs = {}
    next_id = 10
    for i, name in enumerate(names):
        data = glyph(name, i) if name != "space" else b"50 0 d0"
        objects[next_id] = b"<< /Length %d >>\nstream\n" % len(data) + data + b"\nendstream"
        procs[name] = next_id
        next_id += 1
    diffs = b" ".join(b"%d /%s" % (c, n.encode()) for c, n in sorted(zip(codes, names)))
    charprocs = b" ".join(b"/%s %d 0 R" % (n.encode(), procs[n]) for n in names)
    widths = b" ".join(b"50" for _ in range(32, 123))
    objects[3] = (b"<< /Type /Font /Subtype /Type3 /FontBBox [0 -20 50 75] /FontMatrix [1 0 0 -1 0 0] "
                  b"/CharProcs << " + charprocs + b" >> /Encoding << /Type /Encoding /Differences [" + diffs +
                  b"] >> /FirstChar 32 /LastChar 122 /Widths [" + widths + b"] /Resources << >> >>")
    kids = []
    for p in range(pages):
        data = content(p)
        objects[next_id] = b"<< /Length %d >>\nstream\n" % len(data) + data + b"\nendstream"
        objects[next_id + 1] = (b"<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Contents %d 0 R "
                                b"/Resources << /Font << /T3 3 0 R >> >> >>" % next_id)
        kids.append(next_id + 1)
        next_id += 2
    objects[1] = b"<< /Type /Catalog /Pages 2 0 R >>"
    objects[2] = b"<< /Type /Pages /Kids [" + b" ".join(b"%d 0 R" % k for k in kids) + b"] /Count %d >>" % pages
    out = bytearray(b"%PDF-1.4\n%\xe2\xe3\xcf\xd3\n")
    offsets = {}
    for number in sorted(objects):
        offsets[number] = len(out)
        out += b"%d 0 obj\n" % number + objects[number] + b"\nendobj\n"
    size = max(objects) + 1
    xref = len(out)
    out += b"xref\n0 %d\n0000000000 65535 f \n" % size
    for number in range(1, size):
        out += (b"%010d 00000 n \n" % offsets[number]) if number in objects else b"0000000000 65535 f \n"
    out += b"trailer\n<< /Size %d /Root 1 0 R >>\nstartxref\n%d\n%%%%EOF\n" % (size, xref)
    return bytes(out)


def main():
    pages = int(sys.argv[sys.argv.index("--pages") + 1]) if "--pages" in sys.argv else 1
    with open(sys.argv[1], "wb") as f:
        f.write(build(pages))
    for p in range(pages):
        for line in LINES:
            print(line if p == 0 else "%s %d" % (line, p + 1))


if __name__ == "__main__":
    main()
