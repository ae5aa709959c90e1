#!/usr/bin/env python3
"""Checks a Word package of one page's floating objects against its source PDF.

Usage:
  check_word_shapes.py package PACKAGE.docx SOURCE.pdf TRUTH.json
  check_word_shapes.py render RENDERED.pdf SOURCE.pdf TRUTH.json

package: unzip -t passes; every part parses with lxml; every v:shape and v:imagedata is there and
each picture's relationship id names a media entry of the archive; the JPEG media entry is
byte-equal to what pdfimages -j takes out of the source; pandoc's HTML lists one img per picture
with the media names; python-docx opens the package; the word art carries the turned text.
render: the rendered copy (LibreOffice) shows each picture (mutool trace), each drawing (mutool
trace) and each table word (pdftotext -bbox) within 2 mm of where the source has it, and fills
nothing in a colour the source does not fill with.
Prints one line per fault and exits 1 when there is any.
"""

import glob
import json
import os
import re
import subprocess
import sys
import tempfile
import zipfile

from lxml import etree


W = "{http://schemas.openxmlformats.org/wordprocessingml/2006/main}"
V = "{urn:schemas-microsoft-com:vml}"
R = "{http://schemas.openxmlformats.org/officeDocument/2006/relationships}"
PR = "{http://schemas.openxmlformats.org/package/2006/relationships}"
MM2 = 72 / 25.4 * 2  # two millimetres in points


def check_package(path, source, truth, faults):
    tested = subprocess.run(["unzip", "-t", path], capture_output=True, text=True)
    if tested.returncode != 0:
        faults.append("unzip -t failed: " + tested.stdout[-300:])
    with zipfile.ZipFile(path) as archive:
        names = archive.namelist()
        parts = {}
        for name in names:
            if name.endswith((".xml", ".rels")):
                try:
                    parts[name] = etree.fromstring(archive.read(name))
                except etree.XMLSyntaxError as error:
                    faults.append(f"{name} does not parse: {error}")
        media = {name: archive.read(name) for name in names if name.startswith("word/media/")}
    document = parts.get("word/document.xml")
    rels = parts.get("word/_rels/document.xml.rels")
    if document is None or rels is None:
        faults.append("no document part or no relationships")
        return
    targets = {rel.get("Id"): rel.get("Target") for rel in rels.iter(PR + "Relationship")}
    shapes = list(document.iter(V + "shape"))
    images = list(document.iter(V + "imagedata"))
    if len(images) != len(truth["pictures"]):
        faults.append(f"{len(images)} pictures, expected {len(truth['pictures'])}")
    drawings = [s for s in shapes if s.find(V + "path") is not None]
    if len(drawings) < len(truth["drawings"]):
        faults.append(f"{len(drawings)} drawings, expected at least {len(truth['drawings'])}")
    for shape in drawings:
        style = shape.get("style", "")
        if "position:absolute" not in style or "mso-position-horizontal-relative:page" not in style:
            faults.append(f"drawing not placed on the page: {style}")
        if not re.fullmatch(r"-?\d+,-?\d+", shape.get("coordsize", "")):
            faults.append(f"coordsize {shape.get('coordsize')!r}")
    fills = {s.get("fillcolor") for s in drawings if s.get("fill") == "true" and s.get("filled") == "t"}
    strokes = {s.get("strokecolor") for s in drawings if s.get("stroke") == "true" and s.get("stroked") == "t"}
    for shape in shapes:
        for old, own in (("fill", "filled"), ("stroke", "stroked")):
            if shape.get(old) is not None and shape.get(own) != {"true": "t", "false": "f"}[shape.get(old)]:
                faults.append(f"{own}={shape.get(own)!r} beside {old}={shape.get(old)!r}")
    for want in truth["drawings"]:
        if "fill" in want and "#" + want["fill"] not in fills:
            faults.append(f"no filled drawing of #{want['fill']} among {sorted(fills)}")
        if "stroke" in want and "#" + want["stroke"] not in strokes:
            faults.append(f"no stroked drawing of #{want['stroke']} among {sorted(strokes)}")
    if not any(s.find(V + "stroke") is not None and s.find(V + "stroke").get("dashstyle") for s in drawings):
        faults.append("no dashed drawing")
    named = []
    for image in images:
        target = targets.get(image.get(R + "id"))
        if target is None or "word/" + target not in media:
            faults.append(f"picture {image.get(R + 'id')} names {target}, not a media entry")
        else:
            named.append(target)
    with tempfile.TemporaryDirectory() as folder:
        subprocess.run(["pdfimages", "-j", source, os.path.join(folder, "img")], check=True)
        jpegs = [open(p, "rb").read() for p in sorted(glob.glob(os.path.join(folder, "img-*.jpg")))]
        ours = [data for name, data in media.items() if name.endswith(".jpeg")]
        if not jpegs or not ours or any(data not in jpegs for data in ours):
            faults.append(f"JPEG media {len(ours)} not byte-equal to pdfimages' {len(jpegs)}")
    html = subprocess.run(["pandoc", "-f", "docx", "-t", "html", path], capture_output=True, text=True)
    if html.returncode != 0:
        faults.append("pandoc failed: " + html.stderr[-300:])
    else:
        sources = re.findall(r'<img\s[^>]*src="([^"]+)"', html.stdout)
        if sorted(os.path.basename(s) for s in sources) != sorted(os.path.basename(n) for n in named):
            faults.append(f"pandoc img {sources}, expected {named}")
    import docx

    docx.Document(path)
    paths = [t.get("string") for t in document.iter(V + "textpath")]
    for want in truth["turned"]:
        hits = [s for s in document.iter(V + "shape") if s.find(V + "textpath") is not None
                and s.find(V + "textpath").get("string").strip() == want["text"]]
        if not hits:
            faults.append(f"no word art {want['text']!r} among {paths}")
        elif f"rotation:{-want['angle']};" not in hits[0].get("style", "").replace(" ", ""):
            faults.append(f"word art style {hits[0].get('style')}")
    words = " ".join(t.text or "" for t in document.iter(W + "t")).split()
    for want in truth["words"]:
        if want["text"] not in words:
            faults.append(f"no text {want['text']!r} among {words}")


def trace(pdf):
    """Boxes (left, top, right, bottom, points from the top) of mutool trace's images and paths."""
    out = subprocess.run(["mutool", "trace", pdf], capture_output=True, text=True).stdout
    root = etree.fromstring(out.encode(), etree.XMLParser(recover=True, huge_tree=True))
    images, paths, fills = [], [], set()
    for node in root.iter():
        if node.tag in ("fill_path", "fill_text") and node.get("color"):
            # In 8-bit channels: the copy holds the source's colours as bytes.
            fills.add(tuple(round(float(v) * 255) for v in node.get("color").split()))
        matrix = [float(v) for v in node.get("transform", "1 0 0 1 0 0").split()]
        a, b, c, d, e, f = matrix
        mapped = lambda x, y: (a * x + c * y + e, b * x + d * y + f)
        if node.tag == "fill_image":
            points = [mapped(x, y) for x, y in ((0, 0), (1, 0), (0, 1), (1, 1))]
            images.append(box_of(points))
        elif node.tag in ("fill_path", "stroke_path"):
            points = []
            for step in node:
                for i in ("", "1", "2", "3"):
                    if step.get("x" + i) is not None:
                        points.append(mapped(float(step.get("x" + i)), float(step.get("y" + i))))
            if points:
                paths.append(box_of(points))
    return images, paths, fills


def box_of(points):
    xs, ys = [p[0] for p in points], [p[1] for p in points]
    return (min(xs), min(ys), max(xs), max(ys))


def near(one, other):
    return all(abs(x - y) <= MM2 for x, y in zip(one, other))


def words_bbox(pdf):
    out = subprocess.run(["pdftotext", "-bbox", pdf, "-"], capture_output=True, text=True).stdout
    found = {}
    for m in re.finditer(r'<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>', out):
        found.setdefault(m.group(5), tuple(float(m.group(i)) for i in range(1, 5)))
    return found


def check_render(rendered, source, truth, faults):
    want_images, want_paths, want_fills = trace(source)
    got_images, got_paths, got_fills = trace(rendered)
    # Outlines that are only stroked, text boxes and pictures are not filled.
    if not got_fills <= want_fills:
        faults.append(f"fill colours {sorted(got_fills - want_fills)} that the source has not")
    for box in want_images:
        if not any(near(box, got) for got in got_images):
            faults.append(f"no picture near {box} in the rendering: {got_images}")
    for want in truth["drawings"]:
        box = tuple(want["box"])
        if not any(near(box, got) for got in got_paths):
            faults.append(f"no drawing near {box} in the rendering")
    source_words, rendered_words = words_bbox(source), words_bbox(rendered)
    for want in truth["words"]:
        one, other = source_words.get(want["text"]), rendered_words.get(want["text"])
        if other is None:
            faults.append(f"no word {want['text']!r} in the rendering: {sorted(rendered_words)}")
        elif not (abs(one[0] - other[0]) <= MM2 and abs(one[1] - other[1]) <= MM2):  # the top-left corner
            faults.append(f"word {want['text']!r} at {other}, the source has it at {one}")


def main():
    mode, path, source, truth_path = sys.argv[1:5]
    with open(truth_path, encoding="utf-8") as f:
        truth = json.load(f)
    faults = []
    if mode == "package":
        check_package(path, source, truth, faults)
    else:
        check_render(path, source, truth, faults)
    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
