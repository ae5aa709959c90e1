#!/usr/bin/env python3
"""A page of PARAGRAPHS lines of text above two ruled tables (3 x 3 and 3 x 2).

    make_paragraph_tables.py OUT.pdf PARAGRAPHS
"""
import sys

from reportlab.lib import colors
from reportlab.lib.pagesizes import A4
from reportlab.lib.styles import getSampleStyleSheet
from reportlab.platypus import Paragraph, SimpleDocTemplate, Spacer, Table, TableStyle


def ruled(rows):
    table = Table(rows)
    table.setStyle(TableStyle([("GRID", (0, 0), (-1, -1), 0.5, colors.black)]))
    return table


def main():
    out, paragraphs = sys.argv[1], int(sys.argv[2])
    style = getSampleStyleSheet()["Normal"]
    story = [Paragraph("A paragraph above the tables, line %d of the text." % (i + 1), style) for i in range(paragraphs)]
    story += [Spacer(1, 12), ruled([["Region", "Sales", "Units"], ["North", "120", "7"], ["South", "95", "4"]]),
              Spacer(1, 24), ruled([["Name", "Age"], ["Ann", "31"], ["Bob", "42"]])]
    SimpleDocTemplate(out, pagesize=A4).build(story)


if __name__ == "__main__":
    main()
