#!/usr/bin/python3
"""Checks a converted HTML folder with independent readers and prints one JSON report.

check_html_site.py FOLDER PDF: every .htm and .css file is UTF-16 with a byte-order mark; every
.htm file is parsed by html.parser and by lxml's HTML parser (their complaints are listed); the
page index's links, the frames of index.htm, the pictures every img names (opened with PIL), the
classes the pages use against the rules of style.css; and, per page file, its visible text (line
breaks read as white space) and the words pdftotext gives for that page.
"""

import glob
import html.parser
import json
import os
import re
import subprocess
import sys

import lxml.html
from PIL import Image


class Collector(html.parser.HTMLParser):
    def __init__(self):
        super().__init__()
        self.errors = []
        self.stack = []

    def handle_starttag(self, tag, attrs):
        if tag not in ("br", "img", "link", "meta", "frame", "input", "hr"):
            self.stack.append(tag)

    def handle_endtag(self, tag):
        if tag in ("br", "img", "link", "meta", "frame"):
            return
        if tag not in self.stack:
            self.errors.append("end tag without start: " + tag)
            return
        while self.stack and self.stack[-1] != tag:
            self.errors.append("unclosed: " + self.stack.pop())
        self.stack.pop()


def read_utf16(path):
    data = open(path, "rb").read()
    if not data.startswith(b"\xff\xfe"):
        raise ValueError(path + ": no UTF-16LE byte-order mark")
    return data[2:].decode("utf-16-le")


def words_of(text):
    return text.split()


def main():
    folder, pdf = sys.argv[1], sys.argv[2]
    report = {"errors": [], "pages": {}, "images": [], "classes": [], "links": [], "tables": {}}
    rules = set()
    css = os.path.join(folder, "style.css")
    if os.path.exists(css):
        rules = set(re.findall(r"td\.([A-Za-z0-9_]+)\{", read_utf16(css)))
    else:
        report["errors"].append("no style.css")
    for path in sorted(glob.glob(os.path.join(folder, "*.htm"))):
        name = os.path.basename(path)
        text = read_utf16(path)
        collector = Collector()
        collector.feed(text)
        collector.close()
        report["errors"] += [name + ": " + e for e in collector.errors]
        parser = lxml.html.HTMLParser(recover=True)
        root = lxml.html.document_fromstring(text, parser=parser)
        report["errors"] += ["%s:%d: %s" % (name, e.line, e.message) for e in parser.error_log]
        for img in root.iter("img"):
            src = img.get("src")
            picture = os.path.join(folder, src)
            try:
                with Image.open(picture) as opened:
                    opened.load()
                    report["images"].append([name, src, opened.format, opened.size[0], opened.size[1], img.get("style")])
            except Exception as error:  # noqa: BLE001 - every failure is the finding
                report["errors"].append("%s: picture %s: %s" % (name, src, error))
        for cell in root.iter("td"):
            cls = cell.get("class")
            if cls not in rules:
                report["errors"].append("%s: class %s has no rule" % (name, cls))
            report["classes"].append(cls)
        for anchor in root.iter("a"):
            report["links"].append([name, anchor.get("href"), anchor.text_content()])
        if name == "index.htm":
            report["frames"] = [f.get("src") for f in root.iter("frame")]
        elif name == "pg_index.htm":
            report["index"] = [[a.get("href"), a.text_content()] for a in root.iter("a")]
        elif name.startswith("pg_"):
            for br in root.iter("br"):
                br.tail = " " + (br.tail or "")
            body = root.find("body")
            report["pages"][name] = words_of(body.text_content() if body is not None else "")
            tables = []
            for table in root.iter("table"):
                tables.append([len(row.findall("td")) for row in table.iter("tr")])
            report["tables"][name] = tables
    oracle = {}
    for name in report["pages"]:
        number = int(name[3:-4])
        out = subprocess.run(["pdftotext", "-q", "-raw", "-f", str(number), "-l", str(number), pdf, "-"],
                             capture_output=True, check=False).stdout.decode("utf-8", "replace")
        oracle[name] = words_of(out)
    report["pdftotext"] = oracle
    json.dump(report, sys.stdout)


if __name__ == "__main__":
    main()
