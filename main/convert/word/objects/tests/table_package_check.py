#!/usr/bin/env python3
"""Checks a Word package of tables against the truth table_fixture.py wrote.

Usage:
  table_package_check.py boxed|body PACKAGE.docx TRUTH.json
  table_package_check.py render RENDERED.pdf TRUTH.json

boxed: the tables stand in text boxes, as the conversion writes them; body: between the body's
paragraphs. unzip -t passes; the main part parses with lxml and holds one table per page of the truth;
python-docx reads each table with the generator's rows, columns and, at every grid position,
the text of the cell that covers it (with body, also as python-docx's document tables); pandoc's
HTML (body only: pandoc reads no text box) shows every cell that spans columns or rows
with its colspan or rowspan; filled cells carry their fill and turned text its direction and the
edge it was set against.
render: the rendered copy (LibreOffice) has the truth's pages, and every word of every cell's text
stands inside that cell (pdftotext -bbox, the word's centre), in its upper half for text set
against the cell's top.
Prints one line per fault and exits 1 when there is any.
"""

import html
import json
import re
import subprocess
import sys
import zipfile

import docx
from docx.table import Table
from lxml import etree


W = "{http://schemas.openxmlformats.org/wordprocessingml/2006/main}"


def covering(page, row, column):
    for cell in page["cells"]:
        r, c = cell["grid"]
        rows, columns = cell["spans"]
        if r <= row < r + rows and c <= column < c + columns:
            return cell
    return None


def words(text):
    return " ".join(text.split())


def check_docx(path, truth, faults, in_body):
    document = docx.Document(path)
    tables = [Table(element, document._body) for element in document.element.body.iter(W + "tbl")]
    pages = truth["pages"]
    if in_body and len(document.tables) != len(pages):
        faults.append(f"python-docx lists {len(document.tables)} tables in the body, expected {len(pages)}")
    if len(tables) != len(pages):
        faults.append(f"python-docx finds {len(tables)} tables, expected {len(pages)}")
        return
    for number, (table, page) in enumerate(zip(tables, pages), 1):
        rows = table.rows
        if len(rows) != page["rows"]:
            faults.append(f"page {number}: {len(rows)} rows, expected {page['rows']}")
            continue
        for r, row in enumerate(rows):
            cells = row.cells
            if len(cells) != page["columns"]:
                faults.append(f"page {number} row {r}: {len(cells)} cells, expected {page['columns']}")
                continue
            for c, cell in enumerate(cells):
                expected = covering(page, r, c)
                want = expected["text"] if expected else ""
                if words(cell.text) != want:
                    faults.append(f"page {number} ({r}, {c}): {cell.text!r}, expected {want!r}")


def cell_element(table, text):
    for tc in table.iter(W + "tc"):
        if words("".join(t.text or "" for t in tc.iter(W + "t"))) == text:
            return tc
    return None


def check_markup(path, truth, faults):
    with zipfile.ZipFile(path) as archive:
        try:
            root = etree.fromstring(archive.read("word/document.xml"))
        except etree.XMLSyntaxError as error:
            faults.append(f"word/document.xml does not parse: {error}")
            return
    tables = list(root.iter(W + "tbl"))
    for table, page in zip(tables, truth["pages"]):
        for cell in page["cells"]:
            tc = cell_element(table, cell["text"])
            if tc is None:
                faults.append(f"no cell holds {cell['text']!r}")
                continue
            props = tc.find(W + "tcPr")
            shading = props.find(W + "shd")
            if cell["fill"]:
                fill = shading.get(W + "fill") if shading is not None else None
                if fill != cell["fill"].lstrip("#").upper():
                    faults.append(f"{cell['text']}: fill {fill!r}, expected {cell['fill']}")
            elif shading is not None:
                faults.append(f"{cell['text']}: a fill it does not have")
            if cell["angle"] == 90:
                direction = props.find(W + "textDirection")
                if direction is None or direction.get(W + "val") != "btLr":
                    faults.append(f"{cell['text']}: text direction {etree.tostring(props)[:400]!r}")
                justification = tc.find(f"{W}p/{W}pPr/{W}jc")
                if cell["where"] == "top" and (justification is None or justification.get(W + "val") != "right"):
                    faults.append(f"{cell['text']}: set against the top yet not aligned to its end")


def check_pandoc(path, truth, faults):
    converted = subprocess.run(["pandoc", "-f", "docx", "-t", "html", path], capture_output=True, text=True)
    if converted.returncode != 0:
        faults.append("pandoc failed: " + converted.stderr[-300:])
        return
    cells = [(attributes, words(html.unescape(re.sub(r"<[^>]+>", " ", body))))
             for attributes, body in re.findall(r"<t[dh]([^>]*)>(.*?)</t[dh]>", converted.stdout, re.S)]
    for page in truth["pages"]:
        for cell in page["cells"]:
            rows, columns = cell["spans"]
            found = [attributes for attributes, text in cells if text == cell["text"]]
            if not found:
                faults.append(f"pandoc shows no cell {cell['text']!r}")
                continue
            for name, count in (("colspan", columns), ("rowspan", rows)):
                shown = re.search(name + r'="(\d+)"', found[0])
                if int(shown.group(1) if shown else 1) != count:
                    faults.append(f"pandoc: {cell['text']!r} has {name} {shown.group(1) if shown else 1}, "
                                  f"expected {count}")


def check_render(path, truth, faults):
    read = subprocess.run(["pdftotext", "-bbox", path, "-"], capture_output=True, text=True)
    pages = re.findall(r'<page width="([0-9.]+)" height="([0-9.]+)">(.*?)</page>', read.stdout, re.S)
    if len(pages) != len(truth["pages"]):
        faults.append(f"{len(pages)} pages rendered, expected {len(truth['pages'])}")
        return
    for number, ((_, height, body), page) in enumerate(zip(pages, truth["pages"]), 1):
        height = float(height)
        placed = [(html.unescape(w), (float(x0) + float(x1)) / 2, height - (float(y0) + float(y1)) / 2)
                  for x0, y0, x1, y1, w in re.findall(
                      r'<word xMin="([0-9.]+)" yMin="([0-9.]+)" xMax="([0-9.]+)" yMax="([0-9.]+)">([^<]*)</word>', body)]
        for cell in page["cells"]:
            left, bottom, right, top = cell["rect"]
            for word in cell["text"].split():
                spots = [(x, y) for w, x, y in placed if w == word]
                if not spots:
                    faults.append(f"page {number}: {word!r} is not shown")
                elif not any(left <= x <= right and bottom <= y <= top for x, y in spots):
                    faults.append(f"page {number}: {word!r} at {spots[0]}, outside its cell {cell['rect']}")
                elif cell["where"] == "top" and not any(y > (top + bottom) / 2 for x, y in spots):
                    faults.append(f"page {number}: {word!r} at {spots[0]}, not in the upper half of its cell")


def main():
    mode, path, truth_path = sys.argv[1], sys.argv[2], sys.argv[3]
    in_body = mode == "body"
    with open(truth_path) as f:
        truth = json.load(f)
    faults = []
    if mode == "render":
        check_render(path, truth, faults)
        for fault in faults:
            print(fault)
        return 1 if faults else 0
    tested = subprocess.run(["unzip", "-t", path], capture_output=True, text=True)
    if tested.returncode != 0:
        faults.append("unzip -t failed: " + tested.stdout[-300:])
    check_markup(path, truth, faults)
    check_docx(path, truth, faults, in_body)
    if in_body:
        check_pandoc(path, truth, faults)
    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
