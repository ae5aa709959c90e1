#!/usr/bin/env python3
"""Prints the words a reader finds in a conversion's output, one a line.

read_output_words.py html FOLDER   the text of every page file (pg_0001.htm on), decoded by its BOM,
                                   by html.parser
read_output_words.py docx FILE     the text runs (w:t) of word/document.xml, decoded by its BOM
read_output_words.py xlsx FILE     every cell's value, by openpyxl
"""
import html.parser
import pathlib
import re
import sys
import zipfile


class _Text(html.parser.HTMLParser):
    def __init__(self):
        super().__init__()
        self.parts = []
        self._skip = 0

    def handle_starttag(self, tag, attrs):
        if tag in ("style", "script"):
            self._skip += 1

    def handle_endtag(self, tag):
        if tag in ("style", "script") and self._skip:
            self._skip -= 1

    def handle_data(self, data):
        if not self._skip:
            self.parts.append(data)


def html_text(folder):
    parts = []
    for page in sorted(pathlib.Path(folder).glob("pg_[0-9]*.htm")):
        reader = _Text()
        reader.feed(decoded(page.read_bytes()))
        parts.append(" ".join(reader.parts))
    return " ".join(parts)


def decoded(data):
    if data.startswith(b"\xff\xfe") or data.startswith(b"\xfe\xff"):
        return data.decode("utf-16")
    return data.decode("utf-8-sig")


def docx_text(path):
    with zipfile.ZipFile(path) as package:
        xml = decoded(package.read("word/document.xml"))
    # A paragraph's runs join; paragraphs part words.
    out = []
    for paragraph in re.findall(r"<w:p[ >].*?</w:p>", xml, re.S):
        runs = re.findall(r"<w:t(?: [^>]*)?>(.*?)</w:t>", paragraph, re.S)
        out.append(html.unescape("".join(runs)))
    return " ".join(out)


def xlsx_text(path):
    import openpyxl

    book = openpyxl.load_workbook(path)
    values = []
    for sheet in book.worksheets:
        for row in sheet.iter_rows():
            values.extend(str(cell.value) for cell in row if cell.value is not None)
    return " ".join(values)


def main():
    kind, path = sys.argv[1], sys.argv[2]
    text = {"html": html_text, "docx": docx_text, "xlsx": xlsx_text}[kind](path)
    for word in text.split():
        print(word)


if __name__ == "__main__":
    main()
