#!/usr/bin/python3
"""Writes a one-page PDF of what the Word page objects must carry, and a JSON truth of it.

Usage: make_word_fixture.py OUT.pdf OUT.json
       make_word_fixture.py OUT.pdf --polylines N [N ...]

The page: a JPEG at 90 x 60 points, upright and turned, a PNG with an alpha channel, a rectangle and a Bezier curve
with stroke and fill colours, a dashed line, a text turned by 30 degrees and a small ruled table
with a word in each cell. The truth gives each item's box in points from the page's top-left
corner, the words and the JPEG's size in pixels.
"""
import io
import json
import sys

from PIL import Image
from reportlab import rl_config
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


def png_bytes(width=100, height=60):
    image = Image.new("RGBA", (width, height))
    pixels = image.load()
    for y in range(height):
        for x in range(width):
            pixels[x, y] = (200, 40, x * 2, int(255 * x / (width - 1)))
    out = io.BytesIO()
    image.save(out, "PNG")
    return out.getvalue()


def top_box(x, y, w, h):
    """A box given by its lower-left corner in PDF space, as [left, top, right, bottom] from the top."""
    return [x, PAGE[1] - y - h, x + w, PAGE[1] - y]


def polylines(pdf, counts):
    """One page per count: a zigzag line through that many points."""
    c = canvas.Canvas(pdf, pagesize=PAGE, pageCompression=1)
    for count in counts:
        path = c.beginPath()
        path.moveTo(50, 400)
        for i in range(1, count):
            path.lineTo(50 + 495 * i / count, 400 + (20 if i % 2 else -20))
        c.drawPath(path, stroke=1, fill=0)
        c.showPage()
    c.save()


def main():
    if sys.argv[2] == "--polylines":
        polylines(sys.argv[1], [int(n) for n in sys.argv[3:]])
        return
    pdf, truth_path = sys.argv[1], sys.argv[2]
    # The JPEG stays DCT data alone, as a page's own JPEG usually is.
    rl_config.useA85 = 0
    c = canvas.Canvas(pdf, pagesize=PAGE, pageCompression=1)
    truth = {"pictures": [], "drawings": [], "words": [], "turned": []}

    # At their own pixel size at 96 dpi: the JPEG data can pass through unchanged.
    c.drawImage(ImageReader(io.BytesIO(jpeg_bytes())), 60, 842 - 60 - 60, 90, 60)
    truth["pictures"].append({"kind": "jpeg", "box": top_box(60, 842 - 120, 90, 60)})
    c.drawImage(ImageReader(io.BytesIO(png_bytes())), 250, 842 - 60 - 45, 75, 45, mask="auto")
    truth["pictures"].append({"kind": "png", "box": top_box(250, 842 - 105, 75, 45)})

    # Channels that are whole multiples of 1/255, so that the colours are exact.
    # The JPEG again, turned by 30 degrees about its lower-left corner: still its own bytes, on a
    # turned shape.
    c.saveState()
    c.translate(420, 842 - 600)
    c.rotate(30)
    c.drawImage(ImageReader(io.BytesIO(jpeg_bytes())), 0, 0, 90, 60)
    c.restoreState()
    truth["pictures"].append({"kind": "jpeg", "turned": 30})

    c.setStrokeColorRGB(0.2, 0.4, 0.6)
    c.setFillColorRGB(1.0, 0.8, 0.2)
    c.setLineWidth(2)
    c.rect(60, 842 - 200 - 80, 150, 80, stroke=1, fill=1)
    truth["drawings"].append({"box": top_box(60, 842 - 280, 150, 80), "fill": "ffcc33", "stroke": "336699"})

    c.setStrokeColorRGB(0.6, 0.0, 0.4)
    c.setFillColorRGB(0.4, 0.8, 0.2)
    path = c.beginPath()
    path.moveTo(260, 842 - 280)
    path.curveTo(300, 842 - 180, 380, 842 - 180, 420, 842 - 280)
    path.close()
    c.drawPath(path, stroke=1, fill=1)
    # The control points make the shape's box: VML boxes hold every point of the path.
    truth["drawings"].append({"box": [260, 180, 420, 280], "fill": "66cc33", "stroke": "990066"})

    c.setStrokeColorRGB(0, 0, 0)
    c.setLineWidth(1)
    c.setDash(6, 3)
    c.line(60, 842 - 330, 300, 842 - 330)
    c.setDash()
    truth["drawings"].append({"box": [60, 330, 300, 330], "dashed": True})

    c.saveState()
    c.translate(350, 842 - 420)
    c.rotate(30)
    c.setFont("Helvetica", 18)
    c.setFillColorRGB(0.2, 0.3, 0.6)
    c.drawString(0, 0, "Turned words")
    c.restoreState()
    truth["turned"].append({"text": "Turned words", "angle": 30, "origin": [350, 420]})

    x0, y0, w, h = 60, 842 - 450, 100, 30
    cells = [["North", "East"], ["South", "West"]]
    c.setFont("Helvetica", 11)
    c.setFillColorRGB(0, 0, 0)
    for row in range(2):
        for col in range(2):
            x = x0 + col * w
            y = y0 - (row + 1) * h
            c.rect(x, y, w, h, stroke=1, fill=0)
            c.drawString(x + 8, y + 10, cells[row][col])
            truth["words"].append({"text": cells[row][col], "left": x + 8, "baseline": PAGE[1] - (y + 10)})
    c.showPage()
    c.save()
    truth["page"] = list(PAGE)
    with open(truth_path, "w", encoding="utf-8") as f:
        json.dump(truth, f, indent=1)


if __name__ == "__main__":
    main()
