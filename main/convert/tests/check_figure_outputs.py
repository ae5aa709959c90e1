#!/usr/bin/python3
"""Checks the HTML or Word output of a page that draws figures as forms; prints what is wrong,
one line each, and exits 1 when anything is.

check_figure_outputs.py html FOLDER PDF   the pages' text as Chromium builds their DOM
                                          (chromium --headless --dump-dom; html.parser over the
                                          files where Chromium is not installed), the pictures
                                          their img elements name
check_figure_outputs.py docx FILE PDF     the text as pandoc reads it (-t plain) and as python-docx
                                          reads every paragraph of the body, text boxes
                                          included; the pictures under word/media/

Each reader must find every word pdftotext reads on the page exactly as often as pdftotext does
(a word the picture also shows would be read twice by a person), and there must be a picture
that paints something and has no dark pixel: the figures draw light fills and dark text only.

With --text-only (a page of text alone) there must be no picture at all, and every positioned
shape of a Word file must start inside the page.
"""

import collections
import html.parser
import io
import os
import pathlib
import re
import shutil
import subprocess
import sys
import tempfile
import zipfile

from PIL import Image

# Darker than any fill of the figures (their lightest channel is at least 0.75).
DARK = 100


class _Dom(html.parser.HTMLParser):
    def __init__(self):
        super().__init__()
        self.text = []
        self.pictures = []
        self._skip = 0

    def handle_starttag(self, tag, attrs):
        if tag in ("style", "script", "title"):
            self._skip += 1
        if tag == "img":
            self.pictures.extend(value for name, value in attrs if name == "src")

    def handle_endtag(self, tag):
        if tag in ("style", "script", "title") and self._skip:
            self._skip -= 1

    def handle_data(self, data):
        if not self._skip:
            self.text.append(data)


def chromium_dom(page, profile):
    command = ["chromium", "--headless", "--disable-gpu", "--disable-quic", "--no-first-run",
               "--disable-background-networking", "--disable-component-update", "--disable-sync",
               "--user-data-dir=" + profile, "--dump-dom", page.resolve().as_uri()]
    if hasattr(os, "geteuid") and os.geteuid() == 0:
        command.insert(1, "--no-sandbox")
    done = subprocess.run(command, capture_output=True, timeout=120, check=True)
    return done.stdout.decode("utf-8")


def file_text(page):
    data = page.read_bytes()
    if data.startswith(b"\xff\xfe") or data.startswith(b"\xfe\xff"):
        return data.decode("utf-16")
    return data.decode("utf-8-sig")


def html_output(folder):
    text, pictures = [], []
    # Without Chromium, the page files as html.parser reads them.
    chromium = shutil.which("chromium")
    with tempfile.TemporaryDirectory() as profile:
        for page in sorted(pathlib.Path(folder).glob("pg_[0-9]*.htm")):
            dom = _Dom()
            dom.feed(chromium_dom(page, profile) if chromium else file_text(page))
            text.append(" ".join(dom.text))
            pictures.extend((name, (page.parent / name).read_bytes()) for name in dom.pictures)
    return {"chromium": " ".join(text)}, pictures


def docx_output(path):
    import docx
    from docx.oxml.ns import qn
    from docx.text.paragraph import Paragraph

    plain = subprocess.run(["pandoc", "-f", "docx", "-t", "plain", str(path)], capture_output=True, check=True)
    document = docx.Document(str(path))
    paragraphs = [Paragraph(p, document).text for p in document.element.body.iter(qn("w:p"))]
    with zipfile.ZipFile(path) as package:
        pictures = [(name, package.read(name)) for name in package.namelist() if name.startswith("word/media/")]
    # Plain text shows a picture as "[]".
    pandoc = " ".join(word for word in plain.stdout.decode("utf-8").split() if word != "[]")
    return {"pandoc": pandoc, "python-docx": " ".join(paragraphs)}, pictures


def shape_faults(path):
    with zipfile.ZipFile(path) as package:
        xml = package.read("word/document.xml").decode("utf-8")
        page = re.search(r'<w:pgSz w:w="(\d+)" w:h="(\d+)"', xml)
    height = int(page.group(2)) / 1440 * 2.54
    faults = []
    for top in re.findall(r"top:(-?[0-9.]+)cm", xml):
        if not 0 <= float(top) < height:
            faults.append("a shape starts %s cm down a page %.2f cm high" % (top, height))
    return faults


def picture_faults(name, data):
    picture = Image.open(io.BytesIO(data)).convert("RGBA")
    painted = dark = 0
    for red, green, blue, alpha in picture.getdata():
        if alpha < 128:
            continue
        painted += 1
        if max(red, green, blue) < DARK:
            dark += 1
    if painted == 0:
        return [name + ": paints nothing"]
    if dark:
        return ["%s: %d dark pixels of %d painted (the figure's text drawn again)" % (name, dark, painted)]
    return []


def main():
    kind, output, pdf = sys.argv[1], sys.argv[2], sys.argv[3]
    text_only = "--text-only" in sys.argv[4:]
    reference = subprocess.run(["pdftotext", "-enc", "UTF-8", pdf, "-"], capture_output=True, check=True)
    want = collections.Counter(reference.stdout.decode("utf-8").split())
    readers, pictures = (html_output if kind == "html" else docx_output)(output)
    faults = []
    for reader, text in readers.items():
        got = collections.Counter(text.split())
        for word in sorted(set(want) | set(got)):
            if got[word] != want[word]:
                faults.append("%s reads %r %d times, pdftotext %d" % (reader, word, got[word], want[word]))
    if text_only:
        faults.extend("%s: text drawn as a picture" % name for name, _ in pictures)
        if kind == "docx":
            faults.extend(shape_faults(output))
    else:
        if not pictures:
            faults.append("no picture of the figure")
        for name, data in pictures:
            faults.extend(picture_faults(name, data))
    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
