#!/usr/bin/env python3
"""Prints, as JSON, the lines and rectangles pdfminer finds on every page of a PDF: per page a list of
{"kind": "line" | "rect" | "curve", "pts": [[x, y], ...], "bbox": [x0, y0, x1, y1], "stroke", "fill",
"width", "stroking_color", "non_stroking_color"}.

  pdfminer_lines.py PDF
"""
import json
import sys

from pdfminer.high_level import extract_pages
from pdfminer.layout import LAParams, LTCurve, LTLine, LTRect


def colour(value):
    if value is None:
        return None
    if isinstance(value, (int, float)):
        value = [value] * 3
    return list(value)


def main():
    pages = []
    for page in extract_pages(sys.argv[1], laparams=LAParams()):
        items = []
        for item in page:
            if not isinstance(item, LTCurve):
                continue
            kind = "line" if isinstance(item, LTLine) else "rect" if isinstance(item, LTRect) else "curve"
            items.append({"kind": kind, "pts": [list(p) for p in item.pts], "bbox": list(item.bbox),
                          "stroke": bool(item.stroke), "fill": bool(item.fill), "width": item.linewidth,
                          "stroking_color": colour(item.stroking_color),
                          "non_stroking_color": colour(item.non_stroking_color)})
        pages.append(items)
    json.dump(pages, sys.stdout)


if __name__ == "__main__":
    main()
