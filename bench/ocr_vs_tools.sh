#!/usr/bin/env bash
# Seconds and peak memory of recognising one A4 page drawn at 300 dpi in grey: through our OCR
# facade, with the tesseract program and with ocrmypdf (when installed), on the same image.
#
#   bench/ocr_vs_tools.sh [-n RUNS] KELO_OCR_PAGE
#
# Writes a full A4 page of text with reportlab, draws it with `pdftoppm -r 300 -gray`, then runs
# the three RUNS times each (5 by default), alternating them so that all see the same machine
# load, and prints the medians of the elapsed time and of the maximum resident set size (GNU
# time). ocrmypdf reads the image as a one-page PDF made by img2pdf at 300 dpi.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/peer_common.sh"

runs=5
if [[ "${1:-}" == "-n" ]]; then
  runs="$2"
  shift 2
fi
[[ $# -eq 1 && -x "$1" ]] || { echo "usage: $0 [-n RUNS] KELO_OCR_PAGE" >&2; exit 2; }
ours="$1"
for tool in pdftoppm tesseract /usr/bin/time; do
  command -v "$tool" >/dev/null || { echo "$0: $tool is not installed" >&2; exit 2; }
done

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

/usr/bin/python3 - "$work/page.pdf" <<'PY'
import sys
from reportlab.lib.pagesizes import A4
from reportlab.pdfgen import canvas
words = ("the recognition engine turns page images into searchable text while the document keeps "
         "its pictures 2047 invoices, 1,385.60 EUR; call 020 7946 0958 (ext. 315)!").split()
pdf = canvas.Canvas(sys.argv[1], pagesize=A4)
pdf.setFont("Helvetica", 11)
y, n = A4[1] - 60, 0
while y > 60:
    line = " ".join(words[(n + k) % len(words)] for k in range(14))
    pdf.drawString(56, y, line)
    y -= 15
    n += 5
pdf.showPage()
pdf.save()
PY
pdftoppm -r 300 -gray -singlefile "$work/page.pdf" "$work/page"
have_ocrmypdf=0
if command -v ocrmypdf >/dev/null && command -v img2pdf >/dev/null; then
  img2pdf --imgsize 300dpi -o "$work/image.pdf" "$work/page.pgm"
  have_ocrmypdf=1
fi

measure() {
  /usr/bin/time -f '%e %M' -o "$work/time" "$@" >/dev/null 2>"$work/err" ||
    { echo "$0: failed: $*" >&2; cat "$work/err" >&2; exit 1; }
  cat "$work/time"
}

: >"$work/ours" >"$work/tesseract" >"$work/ocrmypdf"
for ((i = 0; i < runs; i++)); do
  measure "$ours" eng "$work/ours.pdf" "$work/page.pgm" >>"$work/ours"
  measure tesseract "$work/page.pgm" "$work/cli" -l eng --dpi 300 pdf >>"$work/tesseract"
  if ((have_ocrmypdf)); then
    measure ocrmypdf -l eng --output-type pdf --optimize 0 "$work/image.pdf" "$work/ocrmypdf.pdf" >>"$work/ocrmypdf"
  fi
done

report() {
  [[ -s "$work/$1" ]] || return 0
  local seconds kib
  seconds="$(cut -d' ' -f1 "$work/$1" | median)"
  kib="$(cut -d' ' -f2 "$work/$1" | median)"
  printf '%-10s %8.2f s %8.1f MB\n' "$1" "$seconds" "$(echo "$kib / 1024" | bc -l)"
}
echo "medians of $runs runs, one A4 page at 300 dpi ($(getconf _NPROCESSORS_ONLN) cores, load $(cut -d' ' -f1 /proc/loadavg))"
report ours
report tesseract
report ocrmypdf
