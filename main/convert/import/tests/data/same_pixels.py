#!/usr/bin/python3
"""Compares an image file's decoded pixels with what pdfimages -png took out of its PDF page.

same_pixels.py [--frame N] INPUT PICTURE [MASK]: PICTURE must hold the input's colours (grey for grey,
1-bit and 16-bit inputs; 16-bit grey samples as they are where PICTURE has 16 bits, else their high
byte, which is what pdfimages -png keeps of a 16-bit sample), MASK, when given,
its alpha; --frame takes the input's image N (from 0) of a multi-page file. Prints the first difference and exits 1; exits 0 when every pixel is equal.
"""
import sys

from PIL import Image


def expected(image, picture):
    if image.mode in ("I", "I;16") and picture.mode in ("I", "I;16"):
        return image.convert("I"), None
    if image.mode in ("I", "I;16"):
        scaled = Image.new("L", image.size)
        scaled.putdata([v >> 8 for v in image.getdata()])
        return scaled, None
    if image.mode in ("L", "1"):
        return image.convert("L"), None
    alpha = None
    if image.mode == "RGBA" or (image.mode == "P" and "transparency" in image.info):
        alpha = image.convert("RGBA").getchannel("A")
    return image.convert("RGB"), alpha


def differs(name, want, got):
    got = got.convert(want.mode)
    if got.size != want.size:
        return f"{name}: {got.size} where the input is {want.size}"
    for index, (a, b) in enumerate(zip(want.getdata(), got.getdata())):
        if a != b:
            x, y = index % want.width, index // want.width
            return f"{name}: pixel ({x}, {y}) is {b}, the input's {a}"
    return None


arguments = sys.argv[1:]
frame = 0
if arguments[0] == "--frame":
    frame = int(arguments[1])
    arguments = arguments[2:]
source = Image.open(arguments[0])
source.seek(frame)
got = Image.open(arguments[1])
picture, alpha = expected(source, got)
problems = [differs("picture", picture, got)]
if alpha is not None:
    problems.append(differs("mask", alpha, Image.open(arguments[2])) if len(arguments) > 2 else "mask: none")
elif len(arguments) > 2:
    problems.append("mask: one for an opaque image")
problems = [p for p in problems if p]
print("\n".join(problems))
sys.exit(1 if problems else 0)
