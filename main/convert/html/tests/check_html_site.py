#!/usr/bin/python3
"""Checks a converted HTML folder with independent readers; prints what is wrong, one line each.

Usage: check_html_site.py FOLDER PDF [--pages 1,2,...] [--allow SHARE] [--truth TRUTH.json]
                          [--pictures PREFIX]

- every .htm and style.css file is UTF-16LE with a byte-order mark; every .htm file parses with
  html.parser (end tags matched) and with lxml's HTML parser without a complaint;
- index.htm's contents frame shows the first listed page, pg_index.htm links every listed page
  in order as "Page N", and each of those page files exists;
- every img names a file that PIL opens; every td class has a rule in style.css;
- per page, the visible text (a line break read as a space) has the words pdftotext -raw gives
  for that page in the same order, except the truth's turned words; at most SHARE of the words
  may differ (0 unless given);
- with a truth: each page's tables have the truth's rows and columns, each truth link is an
  anchor with that href whose text holds the truth's text, and every ri_*.jpg equals an image
  pdfimages -j writes;
- with --pictures: every picture whose name starts with PREFIX and that no other picture of its
  page overlaps matches pdftoppm's rendering of the same area at 96 dpi, composed over white.
Exit status 1 when anything is wrong.
"""

import argparse
import glob
import html.parser
import json
import os
import re
import subprocess
import sys
import tempfile

import lxml.html
from PIL import Image, ImageChops

VOID = {"br", "img", "link", "meta", "frame", "input", "hr"}


class Matcher(html.parser.HTMLParser):
    """Complains about end tags that close nothing and elements left open."""

    def __init__(self):
        super().__init__()
        self.errors = []
        self.stack = []

    def handle_starttag(self, tag, attrs):
        if tag not in VOID:
            self.stack.append(tag)

    def handle_endtag(self, tag):
        if tag in VOID:
            return
        if tag not in self.stack:
            self.errors.append("end tag without start: " + tag)
            return
        while self.stack[-1] != tag:
            self.errors.append("left open: " + self.stack.pop())
        self.stack.pop()


def read_utf16(path, problems):
    data = open(path, "rb").read()
    if not data.startswith(b"\xff\xfe"):
        problems.append(os.path.basename(path) + ": no UTF-16LE byte-order mark")
        return data.decode("latin-1")
    return data[2:].decode("utf-16-le")


def word_difference(a, b):
    previous = [0] * (len(b) + 1)
    for x in a:
        row = [0]
        for j, y in enumerate(b):
            row.append(previous[j] + 1 if x == y else max(previous[j + 1], row[-1]))
        previous = row
    return max(len(a), len(b)) - previous[-1]


def inches(style, key):
    found = re.search(key + r":(-?[0-9.e+-]+)in", style)
    return float(found.group(1)) if found else 0.0


def box(img):
    style = img.get("style")
    left, top = inches(style, "left"), inches(style, "top")
    return left, top, left + inches(style, "width"), top + inches(style, "height")


def alone(img, root):
    """No other picture of the page meets this one's area (neighbours' strokes would show in the crop)."""
    mine = box(img)
    for other in root.iter("img"):
        if other is img:
            continue
        theirs = box(other)
        if mine[0] < theirs[2] and theirs[0] < mine[2] and mine[1] < theirs[3] and theirs[1] < mine[3]:
            return False
    return True


def compare_picture(folder, pdf, page, name, style, problems, renders):
    if page not in renders:
        prefix = os.path.join(renders["dir"], "p%d" % page)
        subprocess.run(["pdftoppm", "-r", "96", "-png", "-f", str(page), "-l", str(page), "-singlefile", pdf, prefix],
                       check=True)
        renders[page] = Image.open(prefix + ".png").convert("RGB")
    reference = renders[page]
    scale = 66 * 96 / 72.0
    left, top = round(inches(style, "left") * scale), round(inches(style, "top") * scale)
    with Image.open(os.path.join(folder, name)) as opened:
        picture = opened.convert("RGBA")
    white = Image.new("RGBA", picture.size, (255, 255, 255, 255))
    candidate = Image.alpha_composite(white, picture).convert("RGB")
    # The picture is cut at whole device pixels and placed at its exact bounds: up to a pixel off.
    best = None
    for dx in (-1, 0, 1):
        for dy in (-1, 0, 1):
            crop = reference.crop((left + dx, top + dy, left + dx + candidate.size[0], top + dy + candidate.size[1]))
            values = list(ImageChops.difference(crop, candidate).convert("L").getdata())
            far = sum(1 for v in values if v > 64)
            best = far if best is None else min(best, far)
    count = candidate.size[0] * candidate.size[1]
    if best > 0.02 * count:
        problems.append("%s: %d of %d pixels differ from pdftoppm's" % (name, best, count))


def main():
    arguments = argparse.ArgumentParser()
    arguments.add_argument("folder")
    arguments.add_argument("pdf")
    arguments.add_argument("--pages")
    arguments.add_argument("--allow", type=float, default=0.0)
    arguments.add_argument("--truth")
    arguments.add_argument("--pictures")
    options = arguments.parse_args()
    folder = options.folder
    problems = []
    truth = json.load(open(options.truth)) if options.truth else {}
    turned = set(truth.get("turned", []))

    css = os.path.join(folder, "style.css")
    rules = set()
    if os.path.exists(css):
        rules = set(re.findall(r"td\.([A-Za-z0-9_]+)\{", read_utf16(css, problems)))
    else:
        problems.append("no style.css")

    trees = {}
    for path in sorted(glob.glob(os.path.join(folder, "*.htm"))):
        name = os.path.basename(path)
        text = read_utf16(path, problems)
        matcher = Matcher()
        matcher.feed(text)
        matcher.close()
        problems += ["%s: %s" % (name, e) for e in matcher.errors]
        problems += ["%s: left open: %s" % (name, t) for t in matcher.stack]
        parser = lxml.html.HTMLParser(recover=True)
        trees[name] = lxml.html.document_fromstring(text, parser=parser)
        problems += ["%s:%d: %s" % (name, e.line, e.message) for e in parser.error_log]

    pages = [int(p) for p in options.pages.split(",")] if options.pages else None
    if pages is None:
        pages = sorted(int(n[3:-4]) for n in trees if re.fullmatch(r"pg_\d+\.htm", n))
    files = ["pg_%04d.htm" % p for p in pages]
    frames = [f.get("src") for f in trees["index.htm"].iter("frame")] if "index.htm" in trees else []
    first = files[0] if files else "pg_0001.htm"
    if frames != ["pg_index.htm", first]:
        problems.append("index.htm frames %s, not pg_index.htm and %s" % (frames, first))
    index = [[a.get("href"), a.text_content()] for a in trees["pg_index.htm"].iter("a")] if "pg_index.htm" in trees else []
    expected = [[f, "Page %d" % p] for f, p in zip(files, pages)]
    if index != expected:
        problems.append("pg_index.htm links %s, not %s" % (index, expected))
    written = sorted(n for n in trees if re.fullmatch(r"pg_\d+\.htm", n))
    if written != sorted(set(files)):
        problems.append("page files %s, not %s" % (written, sorted(set(files))))

    extracted = set()
    if truth:
        with tempfile.TemporaryDirectory() as scratch:
            subprocess.run(["pdfimages", "-j", options.pdf, os.path.join(scratch, "x")], check=True)
            extracted = {open(p, "rb").read() for p in glob.glob(os.path.join(scratch, "*.jpg"))}

    with tempfile.TemporaryDirectory() as scratch:
        renders = {"dir": scratch}
        for name in written:
            root = trees[name]
            number = int(name[3:-4])
            for img in root.iter("img"):
                src = img.get("src")
                try:
                    with Image.open(os.path.join(folder, src)) as opened:
                        opened.load()
                except Exception as error:  # noqa: BLE001 - any failure is the finding
                    problems.append("%s: picture %s: %s" % (name, src, error))
                    continue
                if truth and src.endswith(".jpg") and open(os.path.join(folder, src), "rb").read() not in extracted:
                    problems.append("%s: %s is not an image pdfimages -j writes" % (name, src))
                if options.pictures and src.startswith(options.pictures) and alone(img, root):
                    compare_picture(folder, options.pdf, number, src, img.get("style"), problems, renders)
            for cell in root.iter("td"):
                if cell.get("class") not in rules:
                    problems.append("%s: class %s has no rule in style.css" % (name, cell.get("class")))
            for br in root.iter("br"):
                br.tail = " " + (br.tail or "")
            body = root.find("body")
            words = [w for w in (body.text_content() if body is not None else "").split() if w not in turned]
            out = subprocess.run(["pdftotext", "-q", "-raw", "-f", str(number), "-l", str(number), options.pdf, "-"],
                                 capture_output=True, check=False).stdout.decode("utf-8", "replace")
            oracle = [w for w in out.split() if w not in turned]
            differing = word_difference(words, oracle)
            if differing > options.allow * max(len(words), len(oracle)):
                problems.append("%s: %d of %d words differ from pdftotext's" % (name, differing, len(oracle)))
            if truth:
                shapes = [{"rows": len(t.findall(".//tr")),
                           "columns": max([len(r.findall("td")) for r in t.findall(".//tr")] or [0])}
                          for t in root.iter("table")]
                if shapes != truth["tables"].get(name, []):
                    problems.append("%s: tables %s, not %s" % (name, shapes, truth["tables"].get(name, [])))
                for table in root.iter("table"):
                    counts = {len(r.findall("td")) for r in table.findall(".//tr")}
                    if len(counts) > 1:
                        problems.append("%s: a table's rows have %s cells" % (name, sorted(counts)))
    if truth:
        anchors = [(a.get("href"), a.text_content()) for r in trees.values() for a in r.iter("a")]
        for link in truth["links"]:
            if not any(href == link["href"] and link["text"] in text for href, text in anchors):
                problems.append("no anchor to %s over %r" % (link["href"], link["text"]))
    for problem in problems:
        print(problem)
    sys.exit(1 if problems else 0)


if __name__ == "__main__":
    main()
