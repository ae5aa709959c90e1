#!/usr/bin/python3
"""Layer fixtures for the layers pane tests.

make OUT: one page whose squares lie in layers; the default configuration's order holds two
groups, a nested list of two more after them, then a labelled list with a locked group, a group
and a nested list of one group. "Blue" starts off.

switch IN OUT NUMBER on|off: a copy of IN whose default configuration has object NUMBER on or off
(its /ON and /OFF lists changed, nothing else).
"""
import sys

import pikepdf
from pikepdf import Array, Dictionary, Name, String


def make(out):
    pdf = pikepdf.new()
    names = ["Красный", "Blue", "Hidden one", "Hidden two", "Замок", "緑", "Inner"]
    groups = [pdf.make_indirect(Dictionary(Type=Name.OCG, Name=String(name))) for name in names]
    colours = ["1 0 0", "0 0 1", "0 1 0", "1 1 0", "0 1 1", "0 0.5 0", "0.5 0 0.5"]
    content = b""
    properties = Dictionary()
    for index, colour in enumerate(colours):
        key = "/L%d" % index
        properties[key] = groups[index]
        x = 10 + (index % 4) * 45
        y = 110 if index < 4 else 40
        content += ("/OC %s BDC %s rg %d %d 35 35 re f EMC\n" % (key, colour, x, y)).encode()
    page = Dictionary(Type=Name.Page, MediaBox=Array([0, 0, 200, 200]), Resources=Dictionary(Properties=properties),
                      Contents=pdf.make_stream(content))
    pdf.pages.append(pikepdf.Page(page))
    order = Array([groups[0], groups[1], Array([groups[2], groups[3]]),
                   Array([String("Ярлык"), groups[4], groups[5], Array([groups[6]])])])
    pdf.Root.OCProperties = Dictionary(
        OCGs=Array(groups), D=Dictionary(Order=order, OFF=Array([groups[1]]), Locked=Array([groups[4]])))
    pdf.save(out)


def switch(source, out, number, on):
    pdf = pikepdf.open(source)
    defaults = pdf.Root.OCProperties.D
    group = pdf.get_object((number, 0))
    for key in ("/ON", "/OFF"):
        if key in defaults:
            defaults[key] = Array([entry for entry in defaults[key] if entry.objgen != (number, 0)])
    key = "/ON" if on else "/OFF"
    defaults[key] = Array(list(defaults.get(key, Array())) + [group])
    pdf.save(out)


if __name__ == "__main__":
    if sys.argv[1] == "make":
        make(sys.argv[2])
    else:
        switch(sys.argv[2], sys.argv[3], int(sys.argv[4]), sys.argv[5] == "on")
