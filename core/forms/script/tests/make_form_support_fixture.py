"""Writes the form fixture of the form-support tests with pikepdf: one page of text fields whose
additional actions call the form-support functions: numbers in the four separator styles and with
parentheses for negatives, a percentage, dates, a time, zip, zip + 4, phone and social security
numbers, a range of 0 to 10, and "avg", the average of "a", "b" and "c", in the calculation order.

Usage: make_form_support_fixture.py OUTPUT.pdf
"""
import sys

import pikepdf
from pikepdf import Array, Dictionary, Name, String

# name: (keystroke, format, validate, calculate)
FIELDS = [
    ("num0", "AFNumber_Keystroke(2, 0, 0, 0, \"\", true);", "AFNumber_Format(2, 0, 0, 0, \"\", true);", None, None),
    ("num1", "AFNumber_Keystroke(2, 1, 0, 0, \"\", true);", "AFNumber_Format(2, 1, 0, 0, \"\", true);", None, None),
    ("num2", "AFNumber_Keystroke(2, 2, 0, 0, \"\", true);", "AFNumber_Format(2, 2, 0, 0, \"\", true);", None, None),
    ("num3", "AFNumber_Keystroke(2, 3, 0, 0, \"\", true);", "AFNumber_Format(2, 3, 0, 0, \"\", true);", None, None),
    ("neg", "AFNumber_Keystroke(2, 0, 2, 0, \"\", true);", "AFNumber_Format(2, 0, 2, 0, \"\", true);", None, None),
    ("pct", "AFPercent_Keystroke(1, 0);", "AFPercent_Format(1, 0);", None, None),
    ("date", "AFDate_KeystrokeEx(\"mm/dd/yyyy\");", "AFDate_FormatEx(\"mm/dd/yyyy\");", None, None),
    ("short", "AFDate_KeystrokeEx(\"m/d/yy\");", "AFDate_FormatEx(\"m/d/yy\");", None, None),
    ("time", "AFTime_Keystroke(0);", "AFTime_Format(1);", None, None),
    ("zip", "AFSpecial_Keystroke(0);", "AFSpecial_Format(0);", None, None),
    ("zip4", "AFSpecial_Keystroke(1);", "AFSpecial_Format(1);", None, None),
    ("phone", "AFSpecial_Keystroke(2);", "AFSpecial_Format(2);", None, None),
    ("local", "AFSpecial_Keystroke(2);", "AFSpecial_Format(2);", None, None),
    ("ssn", "AFSpecial_Keystroke(3);", "AFSpecial_Format(3);", None, None),
    ("range", "AFNumber_Keystroke(0, 0, 0, 0, \"\", true);", None, "AFRange_Validate(true, 0, true, 10);", None),
    ("a", None, None, None, None),
    ("b", None, None, None, None),
    ("c", None, None, None, None),
    ("avg", None, None, None, "AFSimple_Calculate(\"AVG\", new Array(\"a\", \"b\", \"c\"));"),
]


def javascript(text):
    return Dictionary(Type=Name.Action, S=Name.JavaScript, JS=String(text))


def main(path):
    pdf = pikepdf.new()
    pdf.add_blank_page(page_size=(612, 792))
    page = pdf.pages[0]
    helv = pdf.make_indirect(Dictionary(Type=Name.Font, Subtype=Name.Type1, BaseFont=Name.Helvetica))
    fields = Array()
    order = Array()
    for index, (name, keystroke, fmt, validate, calculate) in enumerate(FIELDS):
        top = 760 - 36 * index
        field = Dictionary(Type=Name.Annot, Subtype=Name.Widget, FT=Name.Tx, T=String(name), V=String(""),
                           Rect=Array([40, top - 24, 240, top]), F=4, DA=String("/Helv 10 Tf 0 g"),
                           P=page.obj)
        actions = Dictionary()
        for key, text in (("/K", keystroke), ("/F", fmt), ("/V", validate), ("/C", calculate)):
            if text:
                actions[key] = javascript(text)
        if len(actions.keys()) > 0:
            field.AA = actions
        field = pdf.make_indirect(field)
        fields.append(field)
        if calculate:
            order.append(field)
    page.obj.Annots = Array(list(fields))
    pdf.Root.AcroForm = pdf.make_indirect(Dictionary(Fields=fields, CO=order, DA=String("/Helv 10 Tf 0 g"),
                                                     DR=Dictionary(Font=Dictionary(Helv=helv))))
    pdf.save(path)


if __name__ == "__main__":
    main(sys.argv[1])
