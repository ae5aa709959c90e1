#!/usr/bin/python3
"""Writes a two-page PDF of what the HTML conversion must carry, and a JSON truth of it.

Usage: make_html_fixture.py OUT.pdf OUT.json [--drawings]

With --drawings the pages hold only the drawings (tables, shading, a star): their pictures can
then be compared with a rendering of the same areas.

Page 1: a ruled table with coloured cells, a text turned by 90 degrees, a link annotation to an
address over a line of text, a bare "www." address in a sentence, a JPEG at its own pixel size,
the same JPEG with a colour-key mask, and a linear shading. Page 2: a second table and the JPEG
again, upright and turned, so that picture numbers run on across pages.
"""
import io
import json
import sys

from PIL import Image
from reportlab import rl_config
from reportlab.lib.colors import Color
from reportlab.lib.utils import ImageReader
from reportlab.pdfgen import canvas

PAGE = (595, 842)


def jpeg_bytes(width=120, height=80):
    image = Image.new("RGB", (width, height))
    pixels = image.load()
    for y in range(height):
        for x in range(width):
            pixels[x, y] = (x * 2, y * 3, 200 if (x // 10 + y // 10) % 2 else 40)
    out = io.BytesIO()
    image.save(out, "JPEG", quality=90)
    return out.getvalue()


def star(c, x, y):
    """A five-pointed star, filled and stroked: a vector graphic on its own."""
    import math

    path = c.beginPath()
    for i in range(10):
        radius = 50 if i % 2 == 0 else 20
        angle = math.pi / 2 + i * math.pi / 5
        point = (x + radius * math.cos(angle), y + radius * math.sin(angle))
        if i == 0:
            path.moveTo(*point)
        else:
            path.lineTo(*point)
    path.close()
    c.setFillColorRGB(1, 0.8, 0)
    c.setStrokeColorRGB(0.5, 0, 0.5)
    c.setLineWidth(2)
    c.drawPath(path, stroke=1, fill=1)
    c.setStrokeColorRGB(0, 0, 0)
    c.setLineWidth(1)


def add_soft_mask(path):
    """Gives the 100-pixel-wide image a soft mask of a left-to-right ramp."""
    import pikepdf

    with pikepdf.open(path, allow_overwriting_input=True) as pdf:
        ramp = bytes(int(255 * x / 99) for _ in range(60) for x in range(100))
        mask = pikepdf.Stream(pdf, ramp)
        mask.Type = pikepdf.Name.XObject
        mask.Subtype = pikepdf.Name.Image
        mask.Width, mask.Height, mask.BitsPerComponent = 100, 60, 8
        mask.ColorSpace = pikepdf.Name.DeviceGray
        for page in pdf.pages:
            for _, image in page.images.items():
                if image.Width == 100:
                    image.SMask = pdf.make_indirect(mask)
        pdf.save(path)


def table(c, x0, y0, widths, heights, cells, drawings):
    """cells: (row, col, text, fill); rows count downwards from y0."""
    xs = [x0]
    for w in widths:
        xs.append(xs[-1] + w)
    ys = [y0]
    for h in heights:
        ys.append(ys[-1] - h)
    c.setLineWidth(1)
    for row, col, text, fill in cells:
        left, right, top, bottom = xs[col], xs[col + 1], ys[row], ys[row + 1]
        if fill:
            c.setFillColorRGB(*[int(fill[i:i + 2], 16) / 255 for i in (1, 3, 5)])
        c.rect(left, bottom, right - left, top - bottom, stroke=1, fill=1 if fill else 0)
        c.setFillColorRGB(0, 0, 0)
        c.setFont("Helvetica", 10)
        if not drawings:
            c.drawString(left + 4, bottom + 7, text)
    return {"rows": len(heights), "columns": len(widths)}


def main():
    pdf, truth_path = sys.argv[1], sys.argv[2]
    drawings = "--drawings" in sys.argv[3:]
    # Images stored with the one filter DCTDecode, not behind ASCII85 as well.
    rl_config.useA85 = 0
    jpeg = ImageReader(io.BytesIO(jpeg_bytes()))
    c = canvas.Canvas(pdf, pagesize=PAGE)
    truth = {"tables": {}, "links": [], "turned": []}

    truth["tables"]["pg_0001.htm"] = [table(c, 60, 800, [120, 100, 90], [22, 22, 22], [
        (0, 0, "Name", "#cce0ff"), (0, 1, "Colour", "#cce0ff"), (0, 2, "Count", "#cce0ff"),
        (1, 0, "Apple", None), (1, 1, "Red", "#ff9999"), (1, 2, "12", None),
        (2, 0, "Lime", None), (2, 1, "Green", "#99ff99"), (2, 2, "7", None),
    ], drawings)]
    star(c, 450, 680)
    if drawings:
        c.showPage()
        c.save()
        with open(truth_path, "w") as out:
            json.dump(truth, out, indent=1)
        return

    c.setFont("Helvetica", 12)
    c.saveState()
    c.translate(520, 560)
    c.rotate(90)
    c.drawString(0, 0, "Turned upwards")
    c.restoreState()
    truth["turned"] += ["Turned", "upwards"]

    c.drawString(60, 600, "Visit the project site for more.")
    c.linkURL("https://example.org/project", (55, 595, 230, 614), relative=0, thickness=0)
    truth["links"].append({"href": "https://example.org/project", "text": "Visit"})
    c.drawString(60, 575, "Or see www.example.com for the rest.")
    truth["links"].append({"href": "http://www.example.com", "text": "www.example.com"})

    # 120 x 80 pixels at 90 x 60 points: 96 dpi needs exactly its pixels, so it is passed through.
    c.drawImage(jpeg, 60, 450, width=90, height=60)
    # The masked one gets its soft mask below: the library writes none for JPEG data.
    c.drawImage(ImageReader(io.BytesIO(jpeg_bytes(100, 60))), 200, 450, width=75, height=45)

    c.saveState()
    path = c.beginPath()
    path.rect(350, 430, 150, 80)
    c.clipPath(path, stroke=0, fill=0)
    c.linearGradient(350, 430, 500, 510, (Color(1, 0, 0), Color(0, 0, 1)), extend=False)
    c.restoreState()
    c.showPage()

    truth["tables"]["pg_0002.htm"] = [table(c, 80, 760, [150, 150], [24, 24], [
        (0, 0, "Second", "#ffd9b3"), (0, 1, "Page", "#ffd9b3"),
        (1, 0, "More", None), (1, 1, "Cells", None),
    ], drawings)]
    c.drawImage(jpeg, 60, 500, width=90, height=60)
    # The same JPEG turned on the page: decoded and drawn turned, not passed through.
    c.saveState()
    c.translate(300, 500)
    c.rotate(30)
    c.drawImage(jpeg, 0, 0, width=90, height=60)
    c.restoreState()
    c.showPage()
    c.save()
    add_soft_mask(pdf)
    with open(truth_path, "w") as out:
        json.dump(truth, out, indent=1)


if __name__ == "__main__":
    main()
