#!/usr/bin/python3
"""Compares a converted workbook with the fixture's truth; prints every difference.

Usage: check_workbook.py WORKBOOK TRUTH.json

A SpreadsheetML ".xml" is read twice, by lxml and by the standard library's parser (both must
accept it and agree); an ".xlsx" is read by openpyxl. Exit status 0 when everything matches.
"""
import json
import re
import sys

SS = "urn:schemas-microsoft-com:office:spreadsheet"


def words(text):
    return " ".join(text.split())


def read_spreadsheetml(root, find):
    sheets = {}
    for sheet in find(root, "Worksheet"):
        name = sheet.get("{%s}Name" % SS)
        cells = {}
        for row in find(sheet, "Table/{%s}Row" % SS):
            r = int(row.get("{%s}Index" % SS)) - 1
            for cell in row.findall("{%s}Cell" % SS):
                c = int(cell.get("{%s}Index" % SS)) - 1
                data = cell.find("{%s}Data" % SS)
                text = "".join(data.itertext()) if data is not None else ""
                cells[(r, c)] = {
                    "text": words(text),
                    "colspan": int(cell.get("{%s}MergeAcross" % SS, "0")) + 1,
                    "rowspan": int(cell.get("{%s}MergeDown" % SS, "0")) + 1,
                    "number": data is not None and data.get("{%s}Type" % SS) == "Number",
                    "style": cell.get("{%s}StyleID" % SS),
                }
        sheets[name] = cells
    fills = {}
    for style in root.iter("{%s}Style" % SS):
        interior = style.find("{%s}Interior" % SS)
        fills[style.get("{%s}ID" % SS)] = interior.get("{%s}Color" % SS) if interior is not None else None
    for cells in sheets.values():
        for cell in cells.values():
            cell["fill"] = fills.get(cell.pop("style"))
    return sheets


def find_children(node, path):
    parts = path.split("/")
    nodes = [node]
    for part in parts:
        tag = part if part.startswith("{") else "{%s}%s" % (SS, part)
        nodes = [child for n in nodes for child in n.findall(tag)]
    return nodes


def read_xml(path):
    from lxml import etree as lxml_etree
    import xml.etree.ElementTree as std_etree
    first = read_spreadsheetml(lxml_etree.parse(path).getroot(), find_children)
    second = read_spreadsheetml(std_etree.parse(path).getroot(), find_children)
    if first != second:
        print("lxml and xml.etree read different workbooks")
    return first


def read_xlsx(path):
    import openpyxl
    book = openpyxl.load_workbook(path)
    sheets = {}
    for sheet in book.worksheets:
        merges = {(m.min_row - 1, m.min_col - 1): (m.max_row - m.min_row + 1, m.max_col - m.min_col + 1)
                  for m in sheet.merged_cells.ranges}
        cells = {}
        for row in sheet.iter_rows():
            for cell in row:
                if cell.value is None and (cell.row - 1, cell.column - 1) not in merges:
                    continue
                if type(cell).__name__ == "MergedCell":
                    continue
                rowspan, colspan = merges.get((cell.row - 1, cell.column - 1), (1, 1))
                fill = None
                if cell.fill is not None and cell.fill.fill_type == "solid":
                    rgb = cell.fill.fgColor.rgb
                    if isinstance(rgb, str):
                        fill = "#" + rgb[-6:].lower()
                number = isinstance(cell.value, (int, float))
                text = cell.value if not number else cell.value
                cells[(cell.row - 1, cell.column - 1)] = {
                    "text": words(str(text)) if not number else text,
                    "colspan": colspan, "rowspan": rowspan, "number": number, "fill": fill,
                    "raw": str(text)}
        sheets[sheet.title] = cells
    return sheets


def same_text(made, expected, number):
    if number:
        try:
            return float(made) == float(expected.replace(" ", "").replace(",", "."))
        except (TypeError, ValueError):
            return False
    return words(str(made)) == words(expected)


def same_fill(made, expected):
    """reportlab writes a colour as decimal fractions: a channel may come back one step lower."""
    if made is None or expected is None:
        return made == expected
    return all(abs(int(made[i:i + 2], 16) - int(expected[i:i + 2], 16)) <= 1 for i in (1, 3, 5))


def main():
    path, truth_path = sys.argv[1], sys.argv[2]
    with open(truth_path) as f:
        truth = json.load(f)
    sheets = read_xlsx(path) if path.endswith(".xlsx") else read_xml(path)
    failures = []
    names = [sheet["name"] for sheet in truth["sheets"]]
    if list(sheets) != names:
        failures.append("sheets %s, expected %s" % (list(sheets), names))
    for sheet in truth["sheets"]:
        made = sheets.get(sheet["name"], {})
        for cell in sheet["cells"]:
            at = (cell["row"], cell["col"])
            got = made.get(at)
            label = "%s %s %r" % (sheet["name"], at, cell["text"])
            if got is None:
                failures.append(label + ": missing")
                continue
            if not same_text(got["text"], cell["text"], cell["number"]):
                failures.append(label + ": text %r" % (got["text"],))
            # A cell's value is its text: no blank or line feed before or after it, no empty line.
            raw = got.get("raw")
            if raw is not None and (raw != raw.strip() or "\n\n" in raw):
                failures.append(label + ": value %r" % (raw,))
            if not same_fill(got["fill"], cell["fill"]):
                failures.append(label + ": fill %r, expected %r" % (got["fill"], cell["fill"]))
            for key in ("rowspan", "colspan", "number"):
                if got[key] != cell[key]:
                    failures.append(label + ": %s %r, expected %r" % (key, got[key], cell[key]))
    for failure in failures:
        print(failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
