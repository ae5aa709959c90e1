#!/usr/bin/env python3
"""Writes the new-form assistant's templates into Templates/ beside this script: seven one-page
forms, each with a text field named "date" and the top of the page left free for the company
block, the logo and the buttons, and two button pictures (an e-mail button and a print button)
whose page size is the button's size. Run it again after changing a form; the files it writes are
committed."""

import os
import sys

from reportlab.lib.colors import Color, black, white
from reportlab.lib.pagesizes import letter
from reportlab.pdfgen import canvas

HERE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "Templates")
BLUE = Color(0.75, 0.86, 1.0)

# Title, then the labels of its text fields (name, label), top to bottom.
FORMS = {
    "CheckRequest": ("Check Request", [
        ("payee", "Payable to"), ("amount", "Amount"), ("purpose", "Purpose"),
        ("requested_by", "Requested by"), ("approved_by", "Approved by")]),
    "ConferenceRegistration": ("Conference Registration", [
        ("name", "Name"), ("organisation", "Organisation"), ("email", "E-mail"),
        ("phone", "Phone"), ("sessions", "Sessions")]),
    "CustomerSatisfactionSurvey": ("Customer Satisfaction Survey", [
        ("customer", "Customer"), ("product", "Product or service"), ("rating", "Rating (1 to 5)"),
        ("liked", "What did you like?"), ("improve", "What could be better?")]),
    "EmploymentApplication": ("Employment Application", [
        ("name", "Name"), ("address", "Address"), ("phone", "Phone"),
        ("position", "Position applied for"), ("experience", "Experience")]),
    "ExpenseAccount": ("Expense Account", [
        ("employee", "Employee"), ("department", "Department"), ("period", "Period"),
        ("expenses", "Expenses"), ("total", "Total")]),
    "Invoice": ("Invoice", [
        ("number", "Invoice number"), ("bill_to", "Bill to"), ("items", "Items"),
        ("total", "Total due"), ("terms", "Terms")]),
    "PurchaseOrder": ("Purchase Order", [
        ("number", "Order number"), ("vendor", "Vendor"), ("ship_to", "Ship to"),
        ("items", "Items"), ("total", "Total")]),
}


def write_form(path, title, fields):
    pdf = canvas.Canvas(path, pagesize=letter, invariant=1)
    pdf.setTitle(title)
    pdf.setFont("Helvetica-Bold", 20)
    pdf.drawString(43, 640, title)
    pdf.setLineWidth(1)
    pdf.line(43, 630, 569, 630)
    pdf.setFont("Helvetica", 11)
    pdf.drawString(380, 600, "Date")
    pdf.acroForm.textfield(name="date", x=420, y=594, width=149, height=20, fontName="Helvetica",
                           fontSize=10, borderColor=black, fillColor=white, forceBorder=True)
    y = 550
    for name, label in fields:
        pdf.drawString(43, y + 6, label)
        pdf.acroForm.textfield(name=name, x=200, y=y, width=369, height=20, fontName="Helvetica",
                               fontSize=10, borderColor=black, fillColor=white, forceBorder=True)
        y -= 40
    pdf.showPage()
    pdf.save()


def write_button(path, caption, width):
    pdf = canvas.Canvas(path, pagesize=(width, 22), invariant=1)
    pdf.setFillColor(BLUE)
    pdf.setStrokeColor(black)
    pdf.roundRect(0.5, 0.5, width - 1, 21, 3, stroke=1, fill=1)
    pdf.setFillColor(black)
    pdf.setFont("Helvetica-Bold", 10)
    pdf.drawCentredString(width / 2, 7.5, caption)
    pdf.showPage()
    pdf.save()


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else HERE
    for name, (title, fields) in FORMS.items():
        write_form(os.path.join(folder, name + ".template"), title, fields)
    write_button(os.path.join(folder, "SubmitByeEmail.template"), "Submit by E-mail", 100)
    write_button(os.path.join(folder, "PrintForm.template"), "Print Form", 100)


if __name__ == "__main__":
    main()
