#!/usr/bin/env python3
"""Writes a page that draws a figure as a form, as a TeX figure taken from another PDF is drawn:
the form fills a light box, labels it with words and draws a second form (a light disc with a
label of its own) inside. Text above and below the figure is the page's own.

make_figure_form_page.py OUT.pdf
"""
import sys

from reportlab.lib.colors import Color
from reportlab.pdfgen import canvas


def main():
    page = canvas.Canvas(sys.argv[1], pagesize=(612, 792))
    page.beginForm("inner", lowerx=0, lowery=0, upperx=120, uppery=60)
    page.setFillColor(Color(0.75, 0.85, 1.0))
    page.circle(60, 30, 28, stroke=0, fill=1)
    page.setFillColor(Color(0, 0, 0))
    page.setFont("Helvetica", 10)
    page.drawString(20, 26, "nested label")
    page.endForm()

    page.beginForm("figure", lowerx=0, lowery=0, upperx=300, uppery=200)
    page.setFillColor(Color(0.8, 0.8, 0.8))
    page.rect(10, 10, 280, 180, stroke=0, fill=1)
    page.setFillColor(Color(0, 0, 0))
    page.setFont("Helvetica", 12)
    page.drawString(20, 170, "Café caption words")
    page.drawString(20, 20, "axis value")
    page.saveState()
    page.translate(150, 80)
    page.doForm("inner")
    page.restoreState()
    page.endForm()

    page.setFont("Helvetica", 12)
    page.drawString(72, 740, "page body line")
    page.saveState()
    page.translate(72, 450)
    page.doForm("figure")
    page.restoreState()
    page.drawString(72, 400, "text after figure")
    page.showPage()
    page.save()


if __name__ == "__main__":
    main()
