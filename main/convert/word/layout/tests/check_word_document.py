#!/usr/bin/python3
"""Checks a converted Word document against the PDF it came from, with independent readers.

Usage: check_word_document.py DOCX PDF [--max-page-diff PERCENT] [--floating-pages N,...] [--min-ratio R]
                              [--table TRUTH.json] [--libreoffice FOLDER]

- unzip -t tests the archive and python-docx opens the document;
- pandoc's plain text of the package as written holds
  the words of pdftotext in order: white space is normalised and runs of punctuation count as
  words, the picture marks pandoc writes are left out. Each pdftotext word that the alignment
  misses, and each extra word, counts against the page of pdftotext it stands at; a page over
  --max-page-diff, or a document whose words match below --min-ratio, fails;
- --tab-stops N: at least N paragraphs of one tab, each of whose first tab stop (python-docx) puts
  the word after the tab where pdftotext has it;
- --max-extra: pandoc's words that are not pdftotext's in order, in per cent of pdftotext's words
  (words that float in text boxes may be missing, but what pandoc reads must be the source's text);
- with --libreoffice, LibreOffice converts the document to PDF in FOLDER, which must have the
  source's page count; --office-coverage is the least share of the source's words (as many times
  as the source has them) that pdftotext finds in LibreOffice's PDF, text boxes included;
  --office-positions the most points a word that stands once on a page may be off in x or y.
Prints one line per page with a difference, then "ratio R"; exits 1 on a failure.
"""
import argparse
import collections
import difflib
import io
import json
import os
import pathlib
import re
import subprocess
import sys

import docx


def words(text):
    return re.findall(r"\w+|[^\w\s]+", text)


def pdf_pages(pdf):
    out = subprocess.run(["pdftotext", pdf, "-"], capture_output=True, text=True, check=True).stdout
    pages = out.split("\f")
    if pages and not pages[-1].strip():
        pages.pop()
    return pages


def check_table(document, truth_path, failures):
    from docx.table import Table
    with open(truth_path) as source:
        truth = json.load(source)
    namespace = "{http://schemas.openxmlformats.org/wordprocessingml/2006/main}"
    tables = [Table(element, document._body) for element in document.element.body.iter(namespace + "tbl")]
    if len(tables) != 1:
        failures.append("%d tables, expected 1" % len(tables))
        return
    rows = tables[0].rows
    grid = [[" ".join(cell.text.split()) for cell in row.cells] for row in rows]
    for cell in truth["cells"]:
        for r in range(cell["row"], cell["row"] + cell["rowSpan"]):
            for c in range(cell["column"], cell["column"] + cell["columnSpan"]):
                shown = grid[r][c] if r < len(grid) and c < len(grid[r]) else None
                if shown != cell["text"]:
                    failures.append("table slot %d,%d shows %r, expected %r" % (r, c, shown, cell["text"]))


def check_tab_stops(document, pdf, least, failures):
    """Paragraphs of one tab (list items, leaders): python-docx's first tab stop, from the left
    margin of the paragraph's section, is where pdftotext has the word after the tab (within 2 pt)."""
    from docx.text.paragraph import Paragraph
    namespace = "{http://schemas.openxmlformats.org/wordprocessingml/2006/main}"
    out = subprocess.run(["pdftotext", "-bbox", pdf, "-"], capture_output=True, text=True).stdout
    spots = collections.defaultdict(list)
    for x, word in re.findall(r'<word xMin="([0-9.]+)"[^>]*>([^<]*)</word>', out):
        spots[word].append(float(x))
    body = list(document.element.body)
    # A paragraph's section is the one whose properties come at or after it.
    margins = [None] * len(body)
    current = None
    for i in range(len(body) - 1, -1, -1):
        element = body[i]
        if element.tag == namespace + "sectPr":
            section = element
        else:
            section = element.find(".//" + namespace + "sectPr") if element.tag == namespace + "p" else None
        if section is not None:
            margin = section.find(namespace + "pgMar")
            if margin is not None and margin.get(namespace + "left") is not None:
                current = int(margin.get(namespace + "left")) / 20.0
        margins[i] = current
    checked = matched = 0
    for i, element in enumerate(body):
        if element.tag != namespace + "p" or margins[i] is None:
            continue
        paragraph = Paragraph(element, document._body)
        text = paragraph.text
        stops = [stop.position.pt for stop in paragraph.paragraph_format.tab_stops]
        after = text.split("\t")[1].split() if text.count("\t") == 1 else []
        if not after or not stops or after[0] not in spots:
            continue
        checked += 1
        if any(abs(x - (margins[i] + stops[0])) <= 2 for x in spots[after[0]]):
            matched += 1
        else:
            failures.append("the tab of %r stops at %.1f pt" % (text[:40], margins[i] + stops[0]))
    print("tab stops: %d of %d where pdftotext has the words" % (matched, checked))
    if checked < least:
        failures.append("%d paragraphs with a tab, expected at least %d" % (checked, least))


def word_boxes(pdf):
    """Per page, the words that stand once on it, with their upper-left corner in points."""
    out = subprocess.run(["pdftotext", "-bbox", pdf, "-"], capture_output=True, text=True).stdout
    pages = []
    for page in re.findall(r"<page [^>]*>(.*?)</page>", out, re.S):
        found = collections.defaultdict(list)
        for x, y, word in re.findall(r'<word xMin="([0-9.]+)" yMin="([0-9.]+)"[^>]*>([^<]*)</word>', page):
            found[word].append((float(x), float(y)))
        pages.append({word: spots[0] for word, spots in found.items() if len(spots) == 1})
    return pages


def check_positions(source, rendered, tolerance, failures):
    """Every word that stands once on a page of both stands where the source has it."""
    for number, (theirs, ours) in enumerate(zip(word_boxes(source), word_boxes(rendered)), 1):
        for word, (x, y) in theirs.items():
            if word not in ours:
                continue
            dx, dy = ours[word][0] - x, ours[word][1] - y
            if abs(dx) > tolerance or abs(dy) > tolerance:
                failures.append("page %d: %r stands %.1f, %.1f pt off" % (number, word, dx, dy))


def page_count(pdf):
    info = subprocess.run(["pdfinfo", pdf], capture_output=True, text=True).stdout
    found = re.search(r"^Pages:\s+(\d+)", info, re.M)
    return int(found.group(1)) if found else -1


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("docx")
    parser.add_argument("pdf")
    parser.add_argument("--max-page-diff", type=float, default=None)
    parser.add_argument("--min-ratio", type=float, default=None)
    parser.add_argument("--libreoffice", default=None)
    parser.add_argument("--floating-pages", default="")
    parser.add_argument("--table", default=None)
    parser.add_argument("--max-extra", type=float, default=None)
    parser.add_argument("--office-coverage", type=float, default=None)
    parser.add_argument("--office-positions", type=float, default=None)
    parser.add_argument("--tab-stops", type=int, default=None)
    options = parser.parse_args()
    failures = []

    tested = subprocess.run(["unzip", "-tq", options.docx], capture_output=True, text=True)
    if tested.returncode != 0:
        failures.append("unzip -t: " + tested.stdout + tested.stderr)
    document = docx.Document(options.docx)
    if options.table:
        check_table(document, options.table, failures)
    if options.tab_stops is not None:
        check_tab_stops(document, options.pdf, options.tab_stops, failures)

    pages = pdf_pages(options.pdf)
    floating = {int(n) - 1 for n in options.floating_pages.split(",") if n}
    expected, owner = [], []
    for index, page in enumerate(pages):
        if index in floating:
            continue
        for word in words(page):
            expected.append(word)
            owner.append(index)
    plain = subprocess.run(["pandoc", "-f", "docx", "-t", "plain", "--wrap=none", options.docx], capture_output=True,
                           text=True, check=True).stdout
    found = words(" ".join(token for token in plain.split() if token != "[]"))
    matcher = difflib.SequenceMatcher(None, expected, found, autojunk=False)
    wrong = [0] * len(pages)
    total = [0] * len(pages)
    for index in owner:
        total[index] += 1
    for tag, i1, i2, j1, j2 in matcher.get_opcodes():
        if tag == "equal":
            continue
        for i in range(i1, i2):
            wrong[owner[i]] += 1
        extra = (j2 - j1) - (i2 - i1)
        if extra > 0 and owner:
            wrong[owner[min(i1, len(owner) - 1)]] += extra
    for index in range(len(pages)):
        if wrong[index] == 0:
            continue
        share = 100.0 * wrong[index] / max(total[index], 1)
        print("page %d: %d of %d words differ (%.1f %%)" % (index + 1, wrong[index], total[index], share))
        if options.max_page_diff is not None and share > options.max_page_diff:
            failures.append("page %d differs by %.1f %%" % (index + 1, share))
    extra = sum(max(0, (j2 - j1) - (i2 - i1)) if tag != "equal" else 0
                for tag, i1, i2, j1, j2 in matcher.get_opcodes())
    unmatched = len(found) - sum(block.size for block in matcher.get_matching_blocks())
    print("pandoc words %d, pdftotext words %d, pandoc words not in order %d" % (len(found), len(expected),
                                                                                 unmatched))
    share = 100.0 * unmatched / max(len(expected), 1)
    if options.max_extra is not None and share > options.max_extra:
        failures.append("pandoc reads %.1f %% as many words as pdftotext out of its order" % share)
    ratio = matcher.ratio() if expected or found else 1.0
    print("ratio %.4f" % ratio)
    if options.min_ratio is not None and ratio < options.min_ratio:
        failures.append("the words match at %.4f only" % ratio)

    if options.libreoffice:
        # A URL: blanks and letters beyond ASCII of the folder's name escaped.
        profile = pathlib.Path(os.path.abspath(options.libreoffice), "profile").as_uri()
        subprocess.run(["soffice", "-env:UserInstallation=" + profile, "--headless", "--convert-to", "pdf",
                        "--outdir", options.libreoffice, options.docx], capture_output=True, timeout=600)
        rendered = os.path.join(options.libreoffice, os.path.splitext(os.path.basename(options.docx))[0] + ".pdf")
        if not os.path.exists(rendered):
            failures.append("LibreOffice made no PDF")
        else:
            if page_count(rendered) != page_count(options.pdf):
                failures.append("LibreOffice gives %d pages, the source has %d" % (page_count(rendered),
                                                                                   page_count(options.pdf)))
            # Every word, text boxes and tables included, as LibreOffice lays the document out.
            shown = collections.Counter(words(subprocess.run(["pdftotext", rendered, "-"], capture_output=True,
                                                             text=True).stdout))
            source = collections.Counter(words("".join(pages)))
            covered = sum(min(count, shown[word]) for word, count in source.items())
            coverage = covered / max(sum(source.values()), 1)
            print("LibreOffice shows %.4f of the words" % coverage)
            if options.office_coverage is not None and coverage < options.office_coverage:
                failures.append("LibreOffice shows %.4f of the words only" % coverage)
            if options.office_positions is not None:
                check_positions(options.pdf, rendered, options.office_positions, failures)
    for failure in failures:
        print(failure)
    return 1 if failures else 0


sys.exit(main())
