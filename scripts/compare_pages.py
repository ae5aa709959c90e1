#!/usr/bin/python3
"""Compares a drawn page with a reference rendering of it by the criteria of the thumbnailer's
tests (testing/page_comparison.h): sizes within 1 pixel; on the common area, pixels within 1 pixel
of an edge of the reference left out; at most 1% of the others differing by more than 32 in some
channel, and their root mean square difference at most 8.
Usage: compare_pages.py REFERENCE.png CANDIDATE.png   exit 0 when they match, 1 when not."""
import math
import sys

from PIL import Image

LEVELS = 32
MAX_RMS = 8.0


def main(reference_path, candidate_path):
    reference = Image.open(reference_path).convert("RGB")
    candidate = Image.open(candidate_path).convert("RGB")
    (rw, rh), (cw, ch) = reference.size, candidate.size
    if abs(rw - cw) > 1 or abs(rh - ch) > 1:
        print(f"sizes differ: {rw}x{rh} against {cw}x{ch}")
        return 1
    w, h = min(rw, cw), min(rh, ch)
    ref, cand = reference.load(), candidate.load()

    def near_edge(x, y):
        for c in range(3):
            values = [ref[i, j][c] for i in range(max(0, x - 1), min(w, x + 2)) for j in range(max(0, y - 1), min(h, y + 2))]
            if max(values) - min(values) > LEVELS:
                return True
        return False

    compared = differing = 0
    squares = 0.0
    for y in range(h):
        for x in range(w):
            if near_edge(x, y):
                continue
            compared += 1
            a, b = ref[x, y], cand[x, y]
            worst = 0
            for c in range(3):
                d = a[c] - b[c]
                squares += d * d
                worst = max(worst, abs(d))
            if worst > LEVELS:
                differing += 1
    rms = math.sqrt(squares / (3 * compared)) if compared else 0.0
    print(f"{w}x{h}: {compared} pixels compared, {differing} differ, rms {rms:.2f}")
    return 0 if compared and differing <= compared // 100 and rms <= MAX_RMS else 1


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    sys.exit(main(sys.argv[1], sys.argv[2]))
