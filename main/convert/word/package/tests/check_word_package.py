#!/usr/bin/env python3
"""Checks a written Word package against what its generator meant, with independent readers.

Usage: check_word_package.py PACKAGE.docx EXPECTED.json [--pdf RENDERED.pdf]

EXPECTED.json holds "entries" (the archive's entry names in order), "paragraphs" (each paragraph's
text), "runs" (text, bold, italic, half-point size, font and colour of runs that stand outside links),
"links" (linked text and its target), "words" (the document's words in order) and "pages".

The package: unzip -t passes, the entries come in order, every part is UTF-8 without a
byte-order mark, holds no carriage return and parses with lxml; python-docx opens it and reads the
paragraphs, the runs' formatting and the hyperlinks' targets; pandoc reads the same words from the
package as written. With
--pdf: pdftotext finds the same words on the expected number of pages of the rendered copy.
Prints one line per fault and exits 1 when there is any.
"""

import json
import subprocess
import sys
import zipfile

import docx
from lxml import etree

W = "{http://schemas.openxmlformats.org/wordprocessingml/2006/main}"
R = "{http://schemas.openxmlformats.org/officeDocument/2006/relationships}"


def words_of(text):
    return text.split()


def check_package(path, expected, faults):
    tested = subprocess.run(["unzip", "-t", path], capture_output=True, text=True)
    if tested.returncode != 0:
        faults.append("unzip -t failed: " + tested.stdout[-300:] + tested.stderr[-300:])
    with zipfile.ZipFile(path) as archive:
        names = archive.namelist()
        if names != expected["entries"]:
            faults.append(f"entries {names}, expected {expected['entries']}")
        for name in names:
            data = archive.read(name)
            if not name.endswith((".xml", ".rels")):
                continue
            if not data.startswith(b'<?xml version="1.0" encoding="UTF-8"'):
                faults.append(f"{name} does not start with its UTF-8 declaration")
            try:
                text = data.decode("utf-8")
            except UnicodeDecodeError as error:
                faults.append(f"{name} is not UTF-8: {error}")
                continue
            if "\r" in text:
                faults.append(f"{name} holds a carriage return")
            try:
                etree.fromstring(data)
            except etree.XMLSyntaxError as error:
                faults.append(f"{name} does not parse: {error}")


def paragraph_text(paragraph):
    # python-docx 0.8 reads only the runs directly in a paragraph; linked runs are in hyperlinks.
    return "".join(t.text or "" for t in paragraph._p.iter(W + "t"))


def check_docx(path, expected, faults):
    document = docx.Document(path)
    texts = [paragraph_text(p) for p in document.paragraphs]
    texts = [t for t in texts if t.strip()]
    if texts != expected["paragraphs"]:
        faults.append(f"paragraphs {texts}, expected {expected['paragraphs']}")
    runs = {}
    for paragraph in document.paragraphs:
        for run in paragraph.runs:
            if run.text.strip():
                runs.setdefault(run.text, run)
    for want in expected["runs"]:
        run = runs.get(want["text"])
        if run is None:
            faults.append(f"no run {want['text']!r}")
            continue
        size = run.font.size.pt * 2 if run.font.size is not None else None
        color = str(run.font.color.rgb) if run.font.color.rgb is not None else None
        got = (bool(run.bold), bool(run.italic), size, run.font.name, color)
        if got != (want["bold"], want["italic"], want["halfPoints"], want["font"], want["color"]):
            faults.append(f"run {want['text']!r}: bold, italic, half-points, font, colour {got}")
    rels = document.part.rels
    found = []
    for link in document.element.body.iter(W + "hyperlink"):
        rid = link.get(R + "id")
        text = "".join(t.text or "" for t in link.iter(W + "t"))
        target = rels[rid].target_ref if rid in rels else None
        found.append({"text": text, "target": target})
    if found != expected["links"]:
        faults.append(f"links {found}, expected {expected['links']}")


def check_pandoc(path, expected, faults):
    read = subprocess.run(["pandoc", "-f", "docx", "-t", "plain", path], capture_output=True, text=True)
    if read.returncode != 0:
        faults.append("pandoc failed: " + read.stderr[-300:])
    elif words_of(read.stdout) != expected["words"]:
        faults.append(f"pandoc words {words_of(read.stdout)}, expected {expected['words']}")


def check_pdf(path, expected, faults):
    info = subprocess.run(["pdfinfo", path], capture_output=True, text=True)
    pages = [line.split()[-1] for line in info.stdout.splitlines() if line.startswith("Pages:")]
    if pages != [str(expected["pages"])]:
        faults.append(f"rendered pages {pages}, expected {expected['pages']}")
    text = subprocess.run(["pdftotext", path, "-"], capture_output=True, text=True)
    if words_of(text.stdout) != expected["words"]:
        faults.append(f"pdftotext words {words_of(text.stdout)}, expected {expected['words']}")


def main():
    package, expected_path = sys.argv[1], sys.argv[2]
    with open(expected_path, encoding="utf-8") as f:
        expected = json.load(f)
    faults = []
    if "--pdf" in sys.argv:
        check_pdf(sys.argv[sys.argv.index("--pdf") + 1], expected, faults)
    else:
        check_package(package, expected, faults)
        check_docx(package, expected, faults)
        check_pandoc(package, expected, faults)
    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
