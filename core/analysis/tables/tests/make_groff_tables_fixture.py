#!/usr/bin/env python3
"""Writes the second producer's table fixtures: each case a groff document whose tables tbl lays
out, set for PostScript without a macro package (groff -t -Tps) and made a PDF by ghostscript (ps2pdf), one file per case,
and groff_tables.json, per case written from the generator's own data: "name", "file", "tables"
(each with "rows", "columns" and "cells", the texts row by row, left to right) and "free" (the
words that belong to no cell).

  make_groff_tables_fixture.py FOLDER
"""
import json
import os
import subprocess
import sys

DATA = [["Name", "Count", "Price"], ["apples", "3", "1.20"], ["pears", "12", "0.75"]]


def rows(data):
    return "".join(";".join(row) + "\n" for row in data)


def table(options, formats, body):
    return ".TS\n" + options + " tab(;);\n" + formats + ".\n" + body + ".TE\n"


def grid(data):
    return {"rows": len(data), "columns": len(data[0]), "cells": [t for row in data for t in row]}


def case_allbox():
    return (table("allbox", "l8 l8 l", rows(DATA)), {"tables": [grid(DATA)], "free": []})


def case_header_rule():
    # A rule under the header and nothing else drawn: no table, all text free.
    source = table("", "l8 l8 l", rows(DATA[:1]) + "_\n" + rows(DATA[1:]))
    return (source, {"tables": [], "free": [t for row in DATA for t in row]})


def case_spanned():
    source = table("allbox", "c s s\nl8 l8 l", "Fruit\n" + rows(DATA[1:]))
    return (source, {"tables": [{"rows": 3, "columns": 3, "cells": ["Fruit"] + [t for row in DATA[1:] for t in row]}],
                     "free": []})


def case_with_paragraphs():
    words = "Words before the table."
    after = "And after it."
    source = words + "\n.sp\n" + table("allbox", "l8 l8 l", rows(DATA)) + ".sp\n" + after + "\n"
    return (source, {"tables": [grid(DATA)], "free": (words + " " + after).split()})


def case_kerned():
    # Pairs groff kerns; ghostscript draws them with character spacing, and spaces cells apart by it too.
    data = [["Wares", "Toys", "AV"], ["Vat", "Yoke", "LT"]]
    return (table("allbox", "l l l", rows(data)), {"tables": [grid(data)], "free": []})


CASES = [("tbl allbox", case_allbox), ("tbl header rule", case_header_rule), ("tbl spanned heading", case_spanned),
         ("tbl between paragraphs", case_with_paragraphs), ("tbl kerned pairs", case_kerned)]


def main():
    folder = sys.argv[1]
    cases = []
    for index, (name, make) in enumerate(CASES):
        source, expected = make()
        stem = os.path.join(folder, "groff%d" % index)
        with open(stem + ".ms", "w") as out:
            out.write(source)
        with open(stem + ".ps", "wb") as out:
            subprocess.run(["groff", "-t", "-Tps", "-dpaper=letter", "-P-pletter", stem + ".ms"], stdout=out,
                           check=True)
        subprocess.run(["ps2pdf", "-sPAPERSIZE=letter", stem + ".ps", stem + ".pdf"], check=True)
        expected.update({"name": name, "file": "groff%d.pdf" % index})
        cases.append(expected)
    with open(os.path.join(folder, "groff_tables.json"), "w") as out:
        json.dump({"cases": cases}, out, indent=1)


if __name__ == "__main__":
    main()
