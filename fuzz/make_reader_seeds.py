#!/usr/bin/env python3
"""Writes the seeds of the reader targets (archives, XML replies and tables, the recently-used
list, image files, pages) into fuzz/corpus/<target>/. Each seed is small; the hostile ones are
the smallest form of the input that once crashed or flooded a reader."""

import io
import os
import struct
import sys
import zipfile
import zlib

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "corpus")


def put(target, name, data):
    folder = os.path.join(ROOT, target)
    os.makedirs(folder, exist_ok=True)
    if isinstance(data, str):
        data = data.encode("utf-8")
    with open(os.path.join(folder, name), "wb") as out:
        out.write(data)


def zip_bytes(members, compression=zipfile.ZIP_DEFLATED):
    buffer = io.BytesIO()
    with zipfile.ZipFile(buffer, "w", compression) as archive:
        for name, data in members:
            archive.writestr(zipfile.ZipInfo(name, (2020, 1, 1, 0, 0, 0)), data, compression)
    return buffer.getvalue()


def zip_seeds():
    put("zip_reader", "two-pages.zip", zip_bytes([("page1.png", b"\x89PNG not really"), ("page2.txt", b"x" * 40)]))
    put("zip_reader", "stored.zip", zip_bytes([("a/b.txt", b"stored bytes")], zipfile.ZIP_STORED))
    # UTF-8 flag set by zipfile for a non-ASCII name; the second archive has a CP437 name.
    put("zip_reader", "non-ascii-name.zip", zip_bytes([("\u00e9t\u00e9.png", b"png")]))
    cp437 = bytearray(zip_bytes([("XtX.png", b"png")], zipfile.ZIP_STORED))
    for at in (i for i in range(len(cp437) - 6) if cp437[i:i + 7] == b"XtX.png"):
        cp437[at] = cp437[at + 2] = 0x82  # "\u00e9" in CP437
    put("zip_reader", "cp437-name.zip", bytes(cp437))
    # Members of zero bytes that deflate to almost nothing: a small archive that unpacks large.
    put("zip_reader", "zero-members.zip", zip_bytes([("%02d.png" % i, bytes(1 << 20)) for i in range(8)]))
    put("zip_reader", "climbing-name.zip", zip_bytes([("../outside.txt", b"x"), ("/absolute.txt", b"y")]))
    put("zip_reader", "empty.zip", zip_bytes([]))


SOAP_HEAD = ('<?xml version="1.0" encoding="utf-8"?>'
             '<soap:Envelope xmlns:soap="http://schemas.xmlsoap.org/soap/envelope/"><soap:Body>')
SOAP_TAIL = "</soap:Body></soap:Envelope>"


def rar_block(head_type, flags, body):
    header = struct.pack("<BHH", head_type, flags, 7 + len(body)) + body
    return struct.pack("<H", zlib.crc32(header) & 0xFFFF) + header


def rar_bytes(members):
    # RAR 4 with stored members (no free RAR writer exists to make them).
    blob = b"Rar!\x1a\x07\x00" + rar_block(0x73, 0, b"\x00" * 6)
    for name, data in members:
        raw = name.encode()
        body = struct.pack("<IIBIIBBHI", len(data), len(data), 3, zlib.crc32(data), 0x5A210000, 20, 0x30, len(raw),
                           0x81A4)
        blob += rar_block(0x74, 0x8000, body + raw) + data
    return blob + rar_block(0x7B, 0x4000, b"")


def comic_book_seeds():
    # The first byte picks the reader: even ZIP, odd RAR.
    pages = [("b.png", b"\x89PNG b"), ("sub/A.png", b"\x89PNG A"), ("other/A.png", b"loses"), ("a2.jpg", b"\xff\xd8")]
    put("comic_book", "pages.cbz", b"\x00" + zip_bytes(pages))
    put("comic_book", "pages.cbr", b"\x01" + rar_bytes(pages))
    put("comic_book", "climbing-names.cbz", b"\x00" + zip_bytes([("../x.png", b"x"), ("/abs/y.png", b"y"), ("..", b"z")]))
    put("comic_book", "bomb.cbz", b"\x00" + zip_bytes([("bomb.png", bytes(24 << 20))]))
    put("comic_book", "many-members.cbz", b"\x00" + zip_bytes([("%05d.png" % i, b"") for i in range(100)]))


def soap_seeds():
    reply = '<GetVersionInfoResponse xmlns="http://tempuri.org/"><GetVersionInfoResult>5.1 &amp; more' \
            '</GetVersionInfoResult></GetVersionInfoResponse>'
    put("soap_reply", "version.xml", SOAP_HEAD + reply + SOAP_TAIL)
    put("soap_reply", "fault.xml", SOAP_HEAD + "<soap:Fault><faultcode>soap:Server</faultcode></soap:Fault>" + SOAP_TAIL)
    put("soap_reply", "nil.xml", SOAP_HEAD + '<GetVersionInfoResponse><GetVersionInfoResult xsi:nil="true" '
        'xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance"/></GetVersionInfoResponse>' + SOAP_TAIL)
    # End-tag marks inside a comment and an attribute value, then elements nested past any reply.
    put("soap_reply", "end-marks-in-comment.xml",
        "<!--" + "</" * 1000 + "-->" + '<a b="</</</">' + "<a>" * 1000)
    put("soap_reply", "named.txt", "R S\n" + SOAP_HEAD + "<R><S>text</S></R>" + SOAP_TAIL)


def translator_seeds():
    bom = "\ufeff"
    put("translator_table", "table.xml", bom + '<?xml version="1.0" encoding="utf-8"?><root>'
        '<string source="Open" target="\u00d6ffnen"/><string source="Lines" target="a\\nb\\tc\\r"/></root>')
    put("translator_table", "repeated-key.xml", bom + '<root><string source="a" target="1"/>'
        '<string source="a" target="2"/><string source="b" target="3"/></root>')
    put("translator_table", "end-marks-in-comment.xml", bom + "<root><!--" + "</" * 500 + "-->" + "<x>" * 500)


def archive_text(record):
    return ('<?xml version="1.0" encoding="UTF-8" standalone="yes" ?>\n<!DOCTYPE boost_serialization>\n'
            '<boost_serialization signature="serialization::archive" version="8">\n'
            '<val class_id="0" tracking_level="0" version="0">\n' + record + '</val>\n</boost_serialization>\n')


def settings_seeds():
    settings = ("\t\t<ChooseFile>1</ChooseFile>\n\t\t<ShowResultingPDF>1</ShowResultingPDF>\n"
                "\t\t<SendMailAfterConvert>0</SendMailAfterConvert>\n\t\t<OutputFile>/tmp/out &amp; more.pdf</OutputFile>\n"
                "\t\t<ShowBaloon>1</ShowBaloon>\n\t\t<Office>0</Office>\n"
                "\t\t<DisableSetDefaultPrinter>0</DisableSetDefaultPrinter>\n")
    session = "\t\t<SessionId>1</SessionId>\n"
    # The first byte picks the record: 0 client settings, 1 conversion settings, 2 a job, 3 a
    # session id, 4 the previewer switch.
    put("settings_archive", "client-settings.xml", b"\x00" + archive_text(
        "\t<OpenAfterConverting>1</OpenAfterConverting>\n\t<ChooseFileName>0</ChooseFileName>\n"
        "\t<ShowToolbarButtons>1</ShowToolbarButtons>\n\t<SessionID>3</SessionID>\n"
        "\t<ApplicationName>Writer \u00e9</ApplicationName>\n").encode())
    put("settings_archive", "conversion-settings.xml", b"\x01" + archive_text(settings.replace("\t\t", "\t")).encode())
    put("settings_archive", "job.xml", b"\x02" + archive_text(
        '\t<ConversionSetts class_id="1" tracking_level="0" version="0">\n' + settings + "\t</ConversionSetts>\n"
        '\t<SessionIdContext class_id="2" tracking_level="0" version="0">\n' + session + "\t</SessionIdContext>\n"
        "\t<ConversionId>{00010203-0405-0607-A8B9-CADBECFD0E0F}</ConversionId>\n"
        "\t<NeedResponse>0</NeedResponse>\n\t<PsFile></PsFile>\n").encode())
    put("settings_archive", "session.xml", b"\x03" + archive_text("\t<SessionId>7</SessionId>\n").encode())
    put("settings_archive", "previewers.xml", b"\x04" + archive_text(
        "\t<Mozilla>1</Mozilla>\n\t<IE>0</IE>\n\t<Outlook>1</Outlook>\n"
        '\t<SessionIdContext class_id="1" tracking_level="0" version="0">\n' + session + "\t</SessionIdContext>\n"
        ).encode())
    put("settings_archive", "end-marks-in-comment.xml", b"\x02" + archive_text(
        "<!--" + "</" * 300 + "-->" + "<a>" * 300).encode())


def recent_seeds():
    head = ('<?xml version="1.0" encoding="UTF-8"?>\n<xbel version="1.0" '
            'xmlns:bookmark="http://www.freedesktop.org/standards/desktop-bookmarks" '
            'xmlns:mime="http://www.freedesktop.org/standards/shared-mime-info">\n')
    bookmark = ('  <bookmark href="file:///home/user/a%20b.pdf" added="2024-01-01T10:00:00.000000Z" '
                'modified="2024-01-01T10:00:00Z" visited="2024-01-01T10:00:00Z">\n    <info>\n'
                '      <metadata owner="http://freedesktop.org">\n        <mime:mime-type type="application/pdf"/>\n'
                '        <bookmark:applications>\n          <bookmark:application name="Viewer &amp; Co" '
                'exec="&apos;viewer %u&apos;" modified="2024-01-01T10:00:00Z" count="2"/>\n'
                '        </bookmark:applications>\n      </metadata>\n    </info>\n  </bookmark>\n')
    put("recent_documents", "one-entry.xbel", "home/user/new.pdf\n" + head + bookmark + "</xbel>\n")
    put("recent_documents", "same-file.xbel", "home/user/a b.pdf\n" + head + bookmark + "</xbel>\n")
    put("recent_documents", "empty-list.xbel", "x.pdf\n")
    put("recent_documents", "no-bookmarks.xbel", "x.pdf\n" + head + "</xbel>\n")
    put("recent_documents", "end-marks-in-comment.xbel", "x.pdf\n" + head + "<!--" + "</" * 300 + "-->" + "<a>" * 300)


def png(width, height, bit_depth=8, colour=2, rows=None):
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)
    header = struct.pack(">IIBBBBB", width, height, bit_depth, colour, 0, 0, 0)
    if rows is None:
        rows = b"".join(b"\x00" + bytes(range(width * 3)) for _ in range(height))
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(rows)) + chunk(b"IEND", b"")


def bmp(width, height, bits=24):
    stride = (width * bits // 8 + 3) & ~3
    pixels = bytes(stride * abs(height)) if abs(height) * stride < 4096 else b""
    header = struct.pack("<IiiHHIIiiII", 40, width, height, 1, bits, 0, len(pixels), 2835, 2835, 0, 0)
    return b"BM" + struct.pack("<IHHI", 14 + len(header) + len(pixels), 0, 0, 54) + header + pixels


def gif(width, height):
    # A two-colour image whose LZW data clears, draws one pixel and ends.
    return (b"GIF89a" + struct.pack("<HHBBB", width, height, 0x80, 0, 0) + b"\x00\x00\x00\xff\xff\xff" +
            b"," + struct.pack("<HHHHB", 0, 0, width, height, 0) + b"\x02\x02\x44\x01\x00;")


def tiff(width, height):
    entries = [(256, 4, 1, width), (257, 4, 1, height), (258, 3, 1, 8), (259, 3, 1, 1), (262, 3, 1, 1),
               (273, 4, 1, 8 + 2 + 12 * 9 + 4), (277, 3, 1, 1), (278, 4, 1, height), (279, 4, 1, 4)]
    body = struct.pack("<H", len(entries)) + b"".join(
        struct.pack("<HHII", tag, kind, count, value) if kind == 4 else struct.pack("<HHIHH", tag, kind, count, value, 0)
        for tag, kind, count, value in entries) + b"\x00\x00\x00\x00"
    return b"II*\x00" + struct.pack("<I", 8) + body + b"\x80\x40\x20\x10"


def image_seeds():
    put("image_codecs", "rgb.png", png(4, 3))
    put("image_codecs", "grey.png", png(5, 2, 8, 0, b"\x00abcde\x00fghij"))
    put("image_codecs", "wide.png", png(2147483519, 128, 1, 0, b"\x00"))
    put("image_codecs", "rgb.bmp", bmp(3, 2))
    put("image_codecs", "top-down.bmp", bmp(2, -2, 32))
    put("image_codecs", "wide.bmp", bmp(2147483519, 128, 1))
    put("image_codecs", "dot.gif", gif(1, 1))
    put("image_codecs", "wide.gif", gif(65535, 65535))
    put("image_codecs", "grey.tif", tiff(2, 2))
    put("image_codecs", "wide.tif", tiff(2147483519, 128))
    # A few bytes that declare a strip of some two hundred million pixels.
    put("image_codecs", "tall.tif", tiff(126, 1588064))
    for name in ("gray-baseline.jpg", "rgb-progressive.jpg"):
        with open(os.path.join(ROOT, "codec_dct", name), "rb") as source:
            put("image_codecs", name, source.read())


def page_seeds():
    put("panekit_page", "page-with-sheets.html",
        '<html><head><link rel="stylesheet" href="1.css"><style>p { margin: 2px }</style></head><body>'
        '<div id="a" class="box"><p>One <b>two</b></p><img src="2.css" width="20"><table><tr><td>c</td></tr>'
        '</table><ul><li>x</li></ul></div></body></html>\x00'
        '@import "2.css"; .box { width: 50%; height: 40px; padding: 3px; border: 1px solid red; float: left }\x00'
        'p { font-size: 200%; white-space: pre } li::before { content: "-" }')
    put("panekit_page", "end-marks-in-comment.html", "<html><body><!--" + "</" * 300 + "-->" + "<div>" * 300)
    put("panekit_page", "nested-tables.html", "<table><tr><td>" * 60 + "x" + "</td></tr></table>" * 60)
    put("panekit_page", "deep-divs.html", "<div>" * 20000 + "x")
    put("panekit_page", "media.html", '<html><head><style>@media (min-width: 300px) { p { display: none } }'
        '</style></head><body><p style="position: absolute; left: -5px">x</p></body></html>')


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


def page_draw_seeds():
    # An image mask about 2^31 samples wide, drawn 150 x 150 points beside a filled box.
    content = b"0 0 1 rg 10 10 30 30 re f q 150 0 0 150 40 40 cm /Im1 Do Q"
    mask = zlib.compress(bytes(64))
    put("page_draw", "wide-image-mask.pdf", pdf([
        b"<< /Type /Catalog /Pages 2 0 R >>",
        b"<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        b"<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] /Resources << /XObject << /Im1 5 0 R >> >> "
        b"/Contents 4 0 R >>",
        b"<< /Length %d >>\nstream\n" % len(content) + content + b"\nendstream",
        b"<< /Type /XObject /Subtype /Image /ImageMask true /BitsPerComponent 1 /Width 2147483519 /Height 128 "
        b"/Filter /FlateDecode /Length %d >>\nstream\n" % len(mask) + mask + b"\nendstream"]))


def main():
    page_draw_seeds()
    zip_seeds()
    comic_book_seeds()
    soap_seeds()
    translator_seeds()
    settings_seeds()
    recent_seeds()
    image_seeds()
    page_seeds()
    return 0


if __name__ == "__main__":
    sys.exit(main())
