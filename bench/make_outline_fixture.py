#!/usr/bin/python3
"""Writes a PDF whose outline has 100 top-level items of 100 children each (10,000 entries in
all), every one going to one of its 10 pages: the fixture of kelo_panes_bench's bookmarks run.
Usage: make_outline_fixture.py OUTPUT.pdf   (Debian's python3-pikepdf)"""
import sys

import pikepdf


def main() -> None:
    pdf = pikepdf.new()
    for _ in range(10):
        pdf.add_blank_page(page_size=(612, 792))
    with pdf.open_outline() as outline:
        for chapter in range(100):
            top = pikepdf.OutlineItem(f"Chapter {chapter + 1}", chapter % 10)
            for section in range(100):
                top.children.append(pikepdf.OutlineItem(f"Section {chapter + 1}.{section + 1}", section % 10))
            outline.root.append(top)
    pdf.save(sys.argv[1])


if __name__ == "__main__":
    main()
