#!/usr/bin/env python3
"""Writes the files the rendering is measured on, beside the peers (kelo-bench render --all,
mutool draw, pdftoppm), into a folder:

  text-1000.pdf      1000 pages of running text in a standard font
  photos.pdf         24 pages, each with two distinct 4000 x 3000 JPEG photographs (cjpeg)
  content-25mb.pdf   2 pages, each drawn by a 25 MB content stream of small paths
  flate-30000.pdf    one 30000 x 30000 RGB Flate image filling the page
  dct-16000.pdf      one 16000 x 16000 RGB JPEG filling the page
  annots-100000.pdf  one page with 100,000 square annotations, each with its own appearance form
  repeated-text.pdf, repeated-vector.pdf, repeated-mask.pdf
                     1000 pages each, made with qpdf --pages from one page: running text, a page of
                     stroked and filled curves in many colours, a full-page 1-bit stencil mask
                     (a 300 dpi scanned-looking page, drawn through /ImageMask)
  clipped-fills.pdf  one page of 20,000 small fills, each inside its own rectangle clip
  nested-clips.pdf   one page of 20,000 rectangle clips nested one in the next, each shrinking
                     the last a little, and one fill inside them all
  type3-bitmap.pdf   one page of 3,000 glyphs of a dvips-style bitmap Type 3 font: each glyph a
                     1-bit inline image mask, the font's FontBBox about 20 times a glyph's size
  type3-bitmap-100.pdf
                     100 pages of running text in three dvips-style bitmap Type 3 fonts (a body
                     face, a bold one and a small one, 600 dpi glyph bitmaps as 1-bit inline image
                     masks with d1 boxes, FontBBox many times a glyph), shared by every page
  links-50000.pdf    100 pages of text, each with 500 link annotations to web addresses
  vector-text-50.pdf 50 distinct pages as a plotting package draws them: each about 1.4 MB of
                     content, 20,000 stroked and filled curves in many colours, axis rules and
                     400 labels in a standard font (for text extraction beside pdftotext)
  form-vector-20.pdf 20 pages, each drawing one page of the same kind of art and labels through a
                     form XObject of its own, as plotting and figure packages write them
  cjk-fonts-20.pdf   20 pages of Japanese and Chinese text, as a CJK style manual sets it: a whole
                     8 MB TrueType CJK face embedded (ipafont's Mincho, Identity glyph ids, a few
                     thousand distinct glyphs per page) and a CJK face named but not embedded
                     (Adobe-GB1, drawn with an installed substitute)
  tikz-20.pdf        20 pages as TikZ draws them: 1,500 nodes a page, each moved by its own cm in
                     q/Q, filled and stroked shapes, half-transparent fills through ExtGStates,
                     axial shadings and small labels
  pstricks-20.pdf    20 pages as dvips and a PostScript converter write PSTricks: one content
                     stream scaled by 0.1, field lines of hundreds of segments each in q/Q with
                     a clip, dashes and rounded joins

Usage: render_inputs.py FOLDER [NAME...] (only the files named, else all). Needs python3, qpdf and cjpeg (libjpeg-turbo-progs), and
fonts-ipafont-mincho for cjk-fonts-20.pdf; nothing is held
whole in memory, so the huge images cost seconds, not gigabytes.
"""

import os
import math
import random
import subprocess
import sys
import zlib


def write_pdf(path, objects):
    """objects: list of bytes bodies, object i+1; the catalog must be object 1."""
    out = bytearray(b"%PDF-1.7\n%\xe2\xe3\xcf\xd3\n")
    offsets = []
    for number, body in enumerate(objects, start=1):
        offsets.append(len(out))
        out += b"%d 0 obj\n" % number + body + b"\nendobj\n"
    xref = len(out)
    out += b"xref\n0 %d\n0000000000 65535 f \n" % (len(objects) + 1)
    for offset in offsets:
        out += b"%010d 00000 n \n" % offset
    out += b"trailer\n<< /Size %d /Root 1 0 R >>\nstartxref\n%d\n%%%%EOF\n" % (len(objects) + 1, xref)
    tmp = path + ".tmp"
    with open(tmp, "wb") as f:
        f.write(out)
    os.replace(tmp, path)


def stream(dictionary, data):
    return b"<< " + dictionary + b" /Length %d >>\nstream\n" % len(data) + data + b"\nendstream"


def pages_file(path, page_bodies, width=612, height=792):
    """page_bodies: list of (content bytes, resources bytes, extra objects list)."""
    objects = [b"<< /Type /Catalog /Pages 2 0 R >>", None]
    kids = []
    for content, resources, extras in page_bodies:
        page = len(objects) + 1
        kids.append(page)
        first_extra = page + 2
        # "@k" names the page's k-th extra object.
        for k in range(len(extras)):
            resources = resources.replace(b"@%d" % k, b"%d" % (first_extra + k))
        objects.append(b"<< /Type /Page /Parent 2 0 R /MediaBox [0 0 %d %d] /Resources %s /Contents %d 0 R >>"
                       % (width, height, resources, page + 1))
        objects.append(stream(b"/Filter /FlateDecode", zlib.compress(content, 6)))
        objects.extend(extras)
    objects[1] = b"<< /Type /Pages /Kids [%s] /Count %d >>" % (b" ".join(b"%d 0 R" % k for k in kids), len(kids))
    write_pdf(path, objects)


WORDS = ("lorem ipsum dolor sit amet consectetur adipiscing elit sed do eiusmod tempor incididunt ut labore "
         "et dolore magna aliqua enim ad minim veniam quis nostrud exercitation ullamco laboris nisi aliquip "
         "ex ea commodo consequat duis aute irure in reprehenderit voluptate velit esse cillum").split()


def text_1000(path):
    rng = random.Random(1)
    font = b"<< /Font << /F1 << /Type /Font /Subtype /Type1 /BaseFont /Times-Roman >> >> >>"
    pages = []
    for _ in range(1000):
        lines = [b"BT /F1 10 Tf 12 TL 72 740 Td"]
        for _ in range(55):
            line = " ".join(rng.choice(WORDS) for _ in range(14))
            lines.append(b"(%s) '" % line.encode())
        lines.append(b"ET")
        pages.append((b"\n".join(lines), font, []))
    pages_file(path, pages)


def photo_ppm(width, height, seed):
    """A photograph-like picture: smooth light over a few shapes, with grain."""
    rng = random.Random(seed)
    cx, cy = rng.randrange(width), rng.randrange(height)
    grain = bytes(rng.randrange(24) for _ in range(width * 3 + 997))
    rows = bytearray(b"P6\n%d %d\n255\n" % (width, height))
    base = bytearray(width * 3)
    for y in range(height):
        if y % 8 == 0:
            dy = (y - cy) / height
            for x in range(0, width):
                dx = (x - cx) / width
                light = max(0.0, 1.0 - 2.2 * (dx * dx + dy * dy))
                base[3 * x] = int(40 + 180 * light)
                base[3 * x + 1] = int(30 + 150 * light * (x / width))
                base[3 * x + 2] = int(60 + 120 * (1 - light) * (y / height))
        shift = (y * 131) % 997
        rows += bytes(min(255, b + g) for b, g in zip(base, grain[shift:shift + width * 3]))
    return bytes(rows)


def jpeg_of(ppm):
    return subprocess.run(["cjpeg", "-quality", "85"], input=ppm, stdout=subprocess.PIPE, check=True).stdout


def photos(path):
    pages = []
    jpegs = [jpeg_of(photo_ppm(4000, 3000, seed)) for seed in range(4)]
    for page in range(24):
        resources = b"<< /XObject << /A @0 0 R /B @1 0 R >> >>"
        content = b"q 540 0 0 405 36 380 cm /A Do Q q 540 0 0 405 36 -40 cm /B Do Q"
        extras = []
        for k in range(2):
            # Each use its own object, as photographs in real files are distinct.
            data = jpegs[(2 * page + k) % len(jpegs)] + b"\n%% copy %d %d\n" % (page, k)
            extras.append(stream(b"/Type /XObject /Subtype /Image /Width 4000 /Height 3000 /ColorSpace /DeviceRGB "
                                 b"/BitsPerComponent 8 /Filter /DCTDecode", data))
        pages.append((content, resources, extras))
    pages_file(path, pages)


def content_25mb(path):
    rng = random.Random(2)
    pages = []
    for _ in range(2):
        parts = [b"0.3 w\n"]
        size = 0
        while size < 25 * 1024 * 1024:
            x, y = rng.uniform(20, 590), rng.uniform(20, 770)
            op = b"%.2f %.2f m %.2f %.2f l %.2f %.2f l h %s\n" % (
                x, y, x + rng.uniform(-9, 9), y + rng.uniform(-9, 9), x + rng.uniform(-9, 9), y + rng.uniform(-9, 9),
                rng.choice([b"S", b"f", b"B"]))
            parts.append(op)
            size += len(op)
        pages.append((b"".join(parts), b"<< >>", []))
    pages_file(path, pages)


def picture_rows(width, height):
    """The rows of the huge pictures: thirds of red, fine black and white columns, and blue."""
    third = width // 3

    def row(y):
        lower = y >= height // 2
        red = bytes([20, 200, 40] if lower else [220, 30, 40]) * third
        columns = bytearray()
        for x in range(third, 2 * third):
            v = 255 if (lower and y % 2 == 1) or x % 2 == 0 else 0
            columns += bytes([v, v, v])
        blue = bytes([30, 60, 200]) * (width - 2 * third)
        return red + bytes(columns) + blue

    return row(0), row(height - 2 + height % 2), row(height - 1 - height % 2)


def huge_page(path, size, entries, data):
    content = b"q 600 0 0 600 0 0 cm /Im Do Q"
    pages_file(path, [(content, b"<< /XObject << /Im @0 0 R >> >>",
                       [stream(b"/Type /XObject /Subtype /Image /Width %d /Height %d /ColorSpace /DeviceRGB "
                               b"/BitsPerComponent 8 " % (size, size) + entries, data)])], 600, 600)


def flate_30000(path):
    size = 30000
    upper, even, odd = picture_rows(size, size)

    def alone(row):
        c = zlib.compressobj(9, zlib.DEFLATED, -15)
        return c.compress(row) + c.flush(zlib.Z_FULL_FLUSH)

    pieces = {"u": alone(upper), "e": alone(even), "o": alone(odd)}
    sums = {"u": zlib.adler32(upper), "e": zlib.adler32(even), "o": zlib.adler32(odd)}
    out = bytearray(b"\x78\x9c")
    total = 1
    length = len(upper)
    mod = 65521
    for y in range(size):
        key = "u" if y < size // 2 else ("o" if y % 2 else "e")
        out += pieces[key]
        # adler32_combine for a piece of `length` bytes.
        a1, b1 = total & 0xFFFF, total >> 16
        a2, b2 = sums[key] & 0xFFFF, sums[key] >> 16
        a = (a1 + a2 - 1) % mod
        b = (b1 + b2 + (length % mod) * (a1 - 1)) % mod
        total = (b << 16) | a
    out += b"\x03\x00" + total.to_bytes(4, "big")
    huge_page(path, size, b"/Filter /FlateDecode", bytes(out))


def dct_16000(path):
    size = 16000
    upper, even, odd = picture_rows(size, size)
    process = subprocess.Popen(["cjpeg", "-quality", "90", "-dct", "fast"], stdin=subprocess.PIPE,
                               stdout=subprocess.PIPE)
    import threading
    chunks = []
    reader = threading.Thread(target=lambda: chunks.append(process.stdout.read()))
    reader.start()
    process.stdin.write(b"P6\n%d %d\n255\n" % (size, size))
    for y in range(size):
        process.stdin.write(upper if y < size // 2 else (odd if y % 2 else even))
    process.stdin.close()
    reader.join()
    if process.wait() != 0:
        raise SystemExit("cjpeg failed")
    huge_page(path, size, b"/Filter /DCTDecode", chunks[0])


def annots_100000(path):
    # Rows of 300 small squares, 2 pt apart across and 2.3 pt up: 334 rows fill the page.
    objects = [b"<< /Type /Catalog /Pages 2 0 R >>", b"<< /Type /Pages /Kids [3 0 R] /Count 1 >>", None,
               stream(b"", b"")]
    annots = []
    form = stream(b"/Type /XObject /Subtype /Form /BBox [0 0 6 6]", b"1 0 0 RG 0.5 w 0.25 0.25 5.5 5.5 re S")
    for i in range(100000):
        x, y = 10 + 2 * (i % 300), 10 + 2.3 * (i // 300)
        number = len(objects) + 1
        annots.append(b"%d 0 R" % number)
        objects.append(b"<< /Type /Annot /Subtype /Square /Rect [%d %.1f %d %.1f] /C [1 0 0] /AP << /N %d 0 R >> >>"
                       % (x, y, x + 6, y + 6, number + 1))
        objects.append(form)
    objects[2] = (b"<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Contents 4 0 R /Annots [%s] >>"
                  % b" ".join(annots))
    write_pdf(path, objects)


def text_page(rng):
    lines = [b"BT /F1 10 Tf 12 TL 72 740 Td"]
    for _ in range(55):
        line = " ".join(rng.choice(WORDS) for _ in range(14))
        lines.append(b"(%s) '" % line.encode())
    lines.append(b"ET")
    return b"\n".join(lines), b"<< /Font << /F1 << /Type /Font /Subtype /Type1 /BaseFont /Times-Roman >> >> >>", []


def vector_page(rng):
    parts = []
    for _ in range(3000):
        x, y = rng.uniform(20, 590), rng.uniform(20, 770)
        r, g, b = rng.random(), rng.random(), rng.random()
        w = rng.uniform(0.2, 3)
        curve = b"%.2f %.2f m %.2f %.2f %.2f %.2f %.2f %.2f c %.2f %.2f l h" % (
            x, y, x + rng.uniform(-40, 40), y + rng.uniform(-40, 40), x + rng.uniform(-40, 40),
            y + rng.uniform(-40, 40), x + rng.uniform(-40, 40), y + rng.uniform(-40, 40), x + rng.uniform(-20, 20),
            y + rng.uniform(-20, 20))
        parts.append(b"%.3f %.3f %.3f rg %.3f %.3f %.3f RG %.2f w %s %s" % (
            r, g, b, g, b, r, w, curve, rng.choice([b"S", b"f", b"B", b"f*"])))
    return b"\n".join(parts), b"<< >>", []


def mask_page(rng):
    # A letter page at 300 dpi: lines of word-like ink blobs, as a scanned page made bilevel.
    width, height = 2550, 3300
    row_bytes = (width + 7) // 8
    rows = []
    for band in range(0, height, 50):
        words = []
        x = 300
        while x < width - 300:
            length = rng.randrange(60, 260)
            words.append((x, min(width - 300, x + length)))
            x += length + rng.randrange(30, 60)
        ink = bytearray(b"\xff" * row_bytes)
        for left, right in words:
            for px in range(left, right):
                if rng.random() < 0.7:
                    ink[px // 8] &= ~(0x80 >> (px % 8)) & 0xFF
        for line in range(50):
            in_text = 300 <= band < height - 300 and 12 <= line < 38
            # 0 samples are painted: the text lines' ink.
            rows.append(bytes(ink) if in_text else b"\xff" * row_bytes)
    data = zlib.compress(b"".join(rows)[:row_bytes * height], 6)
    mask = stream(b"/Type /XObject /Subtype /Image /Width %d /Height %d /ImageMask true /BitsPerComponent 1 "
                  b"/Filter /FlateDecode" % (width, height), data)
    return b"0.1 0.1 0.3 rg q 612 0 0 792 0 0 cm /M Do Q", b"<< /XObject << /M @0 0 R >> >>", [mask]


def clipped_fills(path):
    rng = random.Random(6)
    parts = []
    for _ in range(20000):
        x, y = rng.uniform(20, 580), rng.uniform(20, 760)
        parts.append(b"q %.2f %.2f 24 24 re W n %.3f %.3f %.3f rg %.2f %.2f 30 30 re f Q" % (
            x, y, rng.random(), rng.random(), rng.random(), x - 3, y - 3))
    pages_file(path, [(b"\n".join(parts), b"<< >>", [])])


def nested_clips(path):
    parts = []
    for i in range(20000):
        inset = i * 0.013
        parts.append(b"q %.3f %.3f %.3f %.3f re W n" % (inset, inset, 612 - 2 * inset, 792 - 2 * inset))
    parts.append(b"0.2 0.4 0.6 rg 0 0 612 792 re f")
    parts.extend([b"Q"] * 20000)
    pages_file(path, [(b"\n".join(parts), b"<< >>", [])])


def type3_bitmap(path):
    rng = random.Random(8)
    # 26 glyphs of 16 x 20 pixels, 8 points tall, in a font of 20 units to the text space unit.
    procs, widths = [], []
    for code in range(26):
        rows = bytes(rng.randrange(256) & (0xFF if 3 <= y < 17 else 0) for y in range(20) for _ in range(2))
        procs.append(b"24 0 0 0 16 20 d1 q 16 0 0 20 0 0 cm BI /W 16 /H 20 /IM true /BPC 1 /D [1 0] ID "
                     + rows + b" EI Q")
        widths.append(b"24")
    objects_first = 5
    charprocs = b" ".join(b"/g%d %d 0 R" % (code, objects_first + code) for code in range(26))
    differences = b"[97 " + b" ".join(b"/g%d" % code for code in range(26)) + b"]"
    font = (b"<< /Type /Font /Subtype /Type3 /FontBBox [-100 -120 380 400] /FontMatrix [0.05 0 0 0.05 0 0] "
            b"/CharProcs << " + charprocs + b" >> /Encoding << /Type /Encoding /Differences " + differences +
            b" >> /FirstChar 97 /LastChar 122 /Widths [" + b" ".join(widths) + b"] /Resources << >> >>")
    lines = [b"BT /T3 8 Tf 9 TL 36 760 Td"]
    for _ in range(75):
        lines.append(b"(%s) '" % bytes(rng.randrange(97, 123) for _ in range(40)))
    lines.append(b"ET")
    content = zlib.compress(b"\n".join(lines), 6)
    objects = [b"<< /Type /Catalog /Pages 2 0 R >>", b"<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
               b"<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Resources << /Font << /T3 %d 0 R >> >> "
               b"/Contents 4 0 R >>" % (objects_first + 26),
               stream(b"/Filter /FlateDecode", content)]
    objects.extend(stream(b"", proc) for proc in procs)
    objects.append(font)
    write_pdf(path, objects)


def type3_bitmap_100(path):
    rng = random.Random(10)
    # Glyph units are 600 dpi pixels at 10 points (FontMatrix 0.012 = 72 / 600 / 10).
    faces = [(b"/Fa", 10, 52), (b"/Fb", 10, 48), (b"/Fc", 7, 40)]
    objects = [b"<< /Type /Catalog /Pages 2 0 R >>", None]
    font_refs = []
    for name, size, count in faces:
        procs = []
        widths = []
        for code in range(count):
            w = rng.randrange(int(size * 2.2), int(size * 4.6))
            h = rng.randrange(int(size * 3.5), int(size * 6.5))
            descent = rng.choice((0, 0, 0, int(size * 1.8)))
            row_bytes = (w + 7) // 8
            bits = bytes(rng.randrange(256) if 1 <= y < h - 1 else 0 for y in range(h) for _ in range(row_bytes))
            advance = w + rng.randrange(2, 6)
            procs.append(b"%d 0 -1 %d %d %d d1 q %d 0 0 %d -1 %d cm BI /W %d /H %d /IM true /BPC 1 /D [1 0] ID "
                         % (advance, -descent - 1, w, h - descent, w + 1, h, -descent - 1, w, h) + bits + b" EI Q")
            widths.append(b"%d" % advance)
        first = len(objects) + 1
        for proc in procs:
            objects.append(stream(b"", proc))
        charprocs = b" ".join(b"/a%d %d 0 R" % (code, first + code) for code in range(count))
        differences = b"[33 " + b" ".join(b"/a%d" % code for code in range(count)) + b"]"
        objects.append(b"<< /Type /Font /Subtype /Type3 /FontBBox [-10 -60 640 760] "
                       b"/FontMatrix [0.012 0 0 0.012 0 0] /CharProcs << " + charprocs +
                       b" >> /Encoding << /Type /Encoding /Differences " + differences +
                       b" >> /FirstChar 33 /LastChar %d /Widths [" % (32 + count) + b" ".join(widths) +
                       b"] /Resources << /ProcSet [/PDF /ImageB] >> >>")
        font_refs.append(b"%s %d 0 R" % (name, len(objects)))
    resources = len(objects) + 1
    objects.append(b"<< /Font << " + b" ".join(font_refs) + b" >> /ProcSet [/PDF /Text /ImageB] >>")
    kids = []
    for _ in range(100):
        lines = [b"BT"]
        y = 740.0
        for line in range(62):
            face, size, count = faces[0]
            if line % 17 == 0:
                face, size, count = faces[1]
            elif line % 11 == 5:
                face, size, count = faces[2]
            lines.append(b"%s %d Tf 1 0 0 1 72 %.2f Tm" % (face, size, y))
            words = []
            for _ in range(rng.randrange(10, 14)):
                word = bytes(rng.randrange(33, 33 + count) for _ in range(rng.randrange(2, 9)))
                words.append(b"(%s)" % word.replace(b"\\", b"\\\\").replace(b"(", b"\\(").replace(b")", b"\\)"))
            lines.append(b"[" + b" -280 ".join(words) + b"] TJ")
            y -= 11.0
        lines.append(b"ET")
        content = zlib.compress(b"\n".join(lines), 6)
        page = len(objects) + 1
        kids.append(b"%d 0 R" % page)
        objects.append(b"<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Resources %d 0 R /Contents %d 0 R >>"
                       % (resources, page + 1))
        objects.append(stream(b"/Filter /FlateDecode", content))
    objects[1] = b"<< /Type /Pages /Kids [%s] /Count %d >>" % (b" ".join(kids), len(kids))
    write_pdf(path, objects)


def vector_text_page(rng):
    parts = [vector_page(rng)[0] for _ in range(6)]
    parts.append(b"0 0 0 RG 0.3 w")
    for k in range(60):
        parts.append(b"%.2f 40 m %.2f 760 l S 40 %.2f m 580 %.2f l S" % (40 + 9 * k, 40 + 9 * k, 40 + 12 * k, 40 + 12 * k))
    parts.append(b"0 0 0 rg BT /F1 7 Tf")
    for k in range(400):
        words = b" ".join(rng.choice(WORDS).encode() for _ in range(rng.randrange(1, 4)))
        parts.append(b"1 0 0 1 %.2f %.2f Tm (%s %d) Tj" % (rng.uniform(30, 540), rng.uniform(30, 760), words, k))
    parts.append(b"ET")
    return (b"\n".join(parts), b"<< /Font << /F1 << /Type /Font /Subtype /Type1 /BaseFont /Helvetica >> >> >>", [])


def vector_text_50(path):
    rng = random.Random(12)
    pages_file(path, [vector_text_page(rng) for _ in range(50)])


def form_vector_20(path):
    rng = random.Random(13)
    font = b"<< /Font << /F1 << /Type /Font /Subtype /Type1 /BaseFont /Helvetica >> >> >>"
    pages = []
    for _ in range(20):
        art = zlib.compress(vector_text_page(rng)[0], 6)
        form = stream(b"/Type /XObject /Subtype /Form /BBox [0 0 612 792] /Resources " + font + b" /Filter /FlateDecode",
                      art)
        pages.append((b"q /Fm1 Do Q", b"<< /XObject << /Fm1 @0 0 R >> >>", [form]))
    pages_file(path, pages)


def links_50000(path):
    rng = random.Random(9)
    objects = [b"<< /Type /Catalog /Pages 2 0 R >>", None,
               b"<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>"]
    kids = []
    for number in range(100):
        page = len(objects) + 1
        kids.append(b"%d 0 R" % page)
        content = text_page(rng)[0]
        annots = []
        links = []
        for i in range(500):
            x, y = 36 + 110 * (i % 5), 40 + 1.45 * (i // 5) * 5
            annots.append(b"%d 0 R" % (page + 2 + i))
            links.append(b"<< /Type /Annot /Subtype /Link /Rect [%d %.2f %d %.2f] /Border [0 0 0] "
                         b"/A << /S /URI /URI (https://example.org/%d/%d) >> >>" % (x, y, x + 100, y + 6, number, i))
        objects.append(b"<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Resources << /Font << /F1 3 0 R >> >> "
                       b"/Contents %d 0 R /Annots [%s] >>" % (page + 1, b" ".join(annots)))
        objects.append(stream(b"/Filter /FlateDecode", zlib.compress(content, 6)))
        objects.extend(links)
    objects[1] = b"<< /Type /Pages /Kids [%s] /Count %d >>" % (b" ".join(kids), len(kids))
    write_pdf(path, objects)


CJK_FACE = "/usr/share/fonts/opentype/ipafont-mincho/ipam.ttf"


def cjk_fonts_20(path):
    rng = random.Random(14)
    with open(CJK_FACE, "rb") as f:
        face = f.read()
    objects = [b"<< /Type /Catalog /Pages 2 0 R >>", None,
               stream(b"/Length1 %d /Filter /FlateDecode" % len(face), zlib.compress(face, 6)),
               b"<< /Type /FontDescriptor /FontName /IPAMincho /Flags 4 /FontBBox [-1000 -300 2000 1100] "
               b"/ItalicAngle 0 /Ascent 880 /Descent -120 /CapHeight 700 /StemV 80 /FontFile2 3 0 R >>",
               b"<< /Type /Font /Subtype /CIDFontType2 /BaseFont /IPAMincho /CIDSystemInfo << /Registry (Adobe) "
               b"/Ordering (Identity) /Supplement 0 >> /FontDescriptor 4 0 R /DW 1000 /CIDToGIDMap /Identity >>",
               b"<< /Type /Font /Subtype /Type0 /BaseFont /IPAMincho /Encoding /Identity-H /DescendantFonts [5 0 R] >>",
               b"<< /Type /FontDescriptor /FontName /SimSun /Flags 4 /FontBBox [0 -141 1000 859] /ItalicAngle 0 "
               b"/Ascent 859 /Descent -141 /CapHeight 700 /StemV 80 >>",
               b"<< /Type /Font /Subtype /CIDFontType0 /BaseFont /SimSun /CIDSystemInfo << /Registry (Adobe) "
               b"/Ordering (GB1) /Supplement 2 >> /FontDescriptor 7 0 R /DW 1000 >>",
               b"<< /Type /Font /Subtype /Type0 /BaseFont /SimSun /Encoding /UniGB-UCS2-H /DescendantFonts [8 0 R] >>"]
    resources = b"<< /Font << /F1 6 0 R /F2 9 0 R /F3 << /Type /Font /Subtype /Type1 /BaseFont /Times-Roman >> >> >>"
    kids = []
    for _ in range(20):
        lines = [b"BT 15 TL 50 750 Td"]
        for row in range(48):
            if row % 3 == 2:
                lines.append(b"/F2 11 Tf <%s> '" % b"".join(b"%04X" % rng.randrange(0x4E00, 0x9FA5) for _ in range(46)))
            elif row % 7 == 6:
                lines.append(b"/F3 10 Tf (%s) '" % " ".join(rng.choice(WORDS) for _ in range(12)).encode())
            else:
                lines.append(b"/F1 11 Tf <%s> '" % b"".join(b"%04X" % rng.randrange(600, 12000) for _ in range(46)))
        lines.append(b"ET")
        page = len(objects) + 1
        kids.append(b"%d 0 R" % page)
        objects.append(b"<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Resources %s /Contents %d 0 R >>"
                       % (resources, page + 1))
        objects.append(stream(b"/Filter /FlateDecode", zlib.compress(b"\n".join(lines), 6)))
    objects[1] = b"<< /Type /Pages /Kids [%s] /Count %d >>" % (b" ".join(kids), len(kids))
    write_pdf(path, objects)


def tikz_page(rng):
    parts = [b"1 0 0 1 0 0 cm 0 g 0 G 0.4 w"]
    for k in range(1500):
        x, y, r = rng.uniform(40, 570), rng.uniform(40, 750), rng.uniform(3, 14)
        c = r * 0.5523
        circle = (b"%.2f 0 m %.2f %.2f %.2f %.2f 0 %.2f c %.2f %.2f %.2f %.2f %.2f 0 c "
                  b"%.2f %.2f %.2f %.2f 0 %.2f c %.2f %.2f %.2f %.2f %.2f 0 c h"
                  % (r, r, c, c, r, r, -c, r, -r, c, -r, -r, -c, -c, -r, -r, c, -r, r, -c, r))
        parts.append(b"q 1 0 0 1 %.2f %.2f cm" % (x, y))
        kind = k % 5
        if kind == 0:
            parts.append(b"q %s W n %.2f 0 0 %.2f 0 0 cm /Sh%d sh Q" % (circle, r, r, k % 4))
        elif kind == 1:
            parts.append(b"/GS%d gs %.3f %.3f %.3f rg %s f" % (k % 3, rng.random(), rng.random(), rng.random(), circle))
        elif kind == 2:
            parts.append(b"[%.1f %.1f] 0 d %.3f %.3f %.3f RG %s S [] 0 d" % (rng.uniform(1, 3), rng.uniform(1, 3),
                         rng.random(), rng.random(), rng.random(), circle))
        else:
            parts.append(b"%.3f %.3f %.3f rg %s B" % (rng.random(), rng.random(), rng.random(), circle))
        if k % 3 == 0:
            parts.append(b"0 g BT /F1 6 Tf -8 -2 Td (%s) Tj ET" % rng.choice(WORDS).encode())
        parts.append(b"Q")
    shadings = b" ".join(
        b"/Sh%d << /ShadingType 2 /ColorSpace /DeviceRGB /Coords [-1 0 1 0] /Extend [true true] "
        b"/Function << /FunctionType 2 /Domain [0 1] /C0 [%.2f %.2f %.2f] /C1 [1 1 1] /N 1 >> >>"
        % (i, 0.2 * i, 0.5, 1 - 0.2 * i) for i in range(4))
    states = b" ".join(b"/GS%d << /ca %.2f /CA %.2f >>" % (i, 0.3 + 0.2 * i, 0.5 + 0.2 * i) for i in range(3))
    resources = (b"<< /Font << /F1 << /Type /Font /Subtype /Type1 /BaseFont /Helvetica >> >> /Shading << %s >> "
                 b"/ExtGState << %s >> >>" % (shadings, states))
    return b"\n".join(parts), resources, []


def tikz_20(path):
    rng = random.Random(15)
    pages_file(path, [tikz_page(rng) for _ in range(20)])


def pstricks_page(rng):
    parts = [b"0.1 0 0 0.1 0 0 cm 1 j 1 J"]
    for k in range(400):
        parts.append(b"q %d %d %d %d re W n" % (rng.randrange(0, 3000), rng.randrange(0, 4000), 3000, 4000))
        parts.append(b"%.3f %.3f %.3f RG %d w" % (rng.random(), rng.random(), rng.random(), rng.randrange(3, 12)))
        if k % 4 == 0:
            parts.append(b"[%d %d] 0 d" % (rng.randrange(10, 40), rng.randrange(10, 40)))
        x, y = rng.uniform(300, 5800), rng.uniform(300, 7600)
        angle = rng.uniform(0, 6.283)
        points = [b"%.1f %.1f m" % (x, y)]
        for _ in range(300):
            angle += rng.uniform(-0.2, 0.2)
            x += 12 * math.cos(angle)
            y += 12 * math.sin(angle)
            points.append(b"%.1f %.1f l" % (x, y))
        parts.append(b" ".join(points) + b" S Q")
    parts.append(b"0 g BT /F1 100 Tf")
    for k in range(80):
        parts.append(b"1 0 0 1 %d %d Tm (%s) Tj" % (rng.randrange(300, 5500), rng.randrange(300, 7500),
                                                   " ".join(rng.choice(WORDS) for _ in range(3)).encode()))
    parts.append(b"ET")
    return b"\n".join(parts), b"<< /Font << /F1 << /Type /Font /Subtype /Type1 /BaseFont /Times-Roman >> >> >>", []


def pstricks_20(path):
    rng = random.Random(16)
    pages_file(path, [pstricks_page(rng) for _ in range(20)])


def repeated(make, seed):
    def write(path):
        one = path + ".one.pdf"
        pages_file(one, [make(random.Random(seed))])
        try:
            subprocess.run(["qpdf", "--empty", "--pages"] + [one] * 1000 + ["--", path], check=True)
        finally:
            os.remove(one)
    return write


def main():
    if len(sys.argv) < 2:
        raise SystemExit(__doc__)
    wanted = sys.argv[2:]
    folder = sys.argv[1]
    os.makedirs(folder, exist_ok=True)
    for name, make in (("text-1000.pdf", text_1000), ("photos.pdf", photos), ("content-25mb.pdf", content_25mb),
                       ("flate-30000.pdf", flate_30000), ("dct-16000.pdf", dct_16000),
                       ("annots-100000.pdf", annots_100000), ("repeated-text.pdf", repeated(text_page, 3)),
                       ("repeated-vector.pdf", repeated(vector_page, 4)),
                       ("repeated-mask.pdf", repeated(mask_page, 5)), ("clipped-fills.pdf", clipped_fills),
                       ("nested-clips.pdf", nested_clips), ("type3-bitmap.pdf", type3_bitmap),
                       ("type3-bitmap-100.pdf", type3_bitmap_100),
                       ("links-50000.pdf", links_50000), ("vector-text-50.pdf", vector_text_50),
                       ("form-vector-20.pdf", form_vector_20), ("cjk-fonts-20.pdf", cjk_fonts_20),
                       ("tikz-20.pdf", tikz_20), ("pstricks-20.pdf", pstricks_20)):
        target = os.path.join(folder, name)
        if wanted and name not in wanted:
            continue
        if not os.path.exists(target):
            make(target)
            print("wrote", target)


if __name__ == "__main__":
    main()
