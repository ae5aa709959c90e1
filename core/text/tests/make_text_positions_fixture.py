#!/usr/bin/env python3
"""Writes the text-position fixture with pikepdf: positions.pdf, three pages of Helvetica 10, and
positions.txt, the editable text of the file in reading order, one word a line.

  make_text_positions_fixture.py FOLDER

Page 1 holds a paragraph of two lines, page 2 nothing but its page number, page 3 two blocks
far apart, one above the other. Every page carries its number at the foot, stamped as the
page-numbering tool stamps it (an Artifact of type Pagination and subtype Page numbering), which
the editable text leaves out. No word of the body holds a digit, so that the numbers can be told
apart in pdftotext's output.
"""
import os
import sys

import pikepdf
from pikepdf import Array, Dictionary, Name, Operator, String

PITCH = 11.9
PAGES = [
    [(72, 700, ["Every symbol of the page text", "has a place of its own"])],
    [],
    [(72, 700, ["Two blocks stand on this page"]), (300, 300, ["far below the first one"])],
]


def show(x, y, text):
    return [([], Operator('BT')), ([Name('/F1'), 10], Operator('Tf')), ([x, y], Operator('Td')),
            ([String(text)], Operator('Tj')), ([], Operator('ET'))]


def number(n):
    marks = {'/Type': Name('/Pagination'), '/Subtype': Name('/Page numbering')}
    return ([([Name('/Artifact'), Dictionary(marks)], Operator('BDC'))] + show(300, 40, str(n)) +
            [([], Operator('EMC'))])


def main():
    folder = sys.argv[1]
    pdf = pikepdf.new()
    font = pdf.make_indirect(Dictionary(Type=Name.Font, Subtype=Name.Type1, BaseFont=Name.Helvetica,
                                        Encoding=Name.WinAnsiEncoding))
    words = []
    for index, blocks in enumerate(PAGES):
        ops = []
        for x, y, lines in blocks:
            for i, line in enumerate(lines):
                ops += show(x, y - i * PITCH, line)
                words += line.split()
        ops += number(index + 1)
        page = pikepdf.Page(Dictionary(Type=Name.Page, MediaBox=Array([0, 0, 612, 792]),
                                       Resources=Dictionary(Font=Dictionary(F1=font))))
        pdf.pages.append(page)
        pdf.pages[index].Contents = pdf.make_stream(pikepdf.unparse_content_stream(ops))
    pdf.save(os.path.join(folder, 'positions.pdf'))
    with open(os.path.join(folder, 'positions.txt'), 'w') as out:
        out.write('\n'.join(words) + '\n')


if __name__ == '__main__':
    main()
