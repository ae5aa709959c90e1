#!/usr/bin/env bash
# Seconds per scanned page of turning a three-page scanned PDF into plain text: `kelo-bench convert
# --to txt --ocr` beside `ocrmypdf` followed by `pdftotext -layout`, on the same file.
#
#   bench/convert_ocr_vs_ocrmypdf.sh [-n RUNS] KELO_BENCH
#
# Draws three Letter pages of text with reportlab, renders them with `pdftoppm -r 300 -gray` and
# wraps them with img2pdf (the "scanned" fixture of the tests), then runs both sides RUNS times
# each (5 by default), alternating so that both see the same machine load, each recognition on
# one thread (OMP_THREAD_LIMIT=1, ocrmypdf -j 1), and prints the medians of the elapsed time per
# page.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/peer_common.sh"

runs=5
if [[ "${1:-}" == "-n" ]]; then
  runs="$2"
  shift 2
fi
[[ $# -eq 1 && -x "$1" ]] || { echo "usage: $0 [-n RUNS] KELO_BENCH" >&2; exit 2; }
ours="$1"
for tool in pdftoppm img2pdf ocrmypdf pdftotext /usr/bin/time; do
  command -v "$tool" >/dev/null || { echo "$0: $tool is not installed" >&2; exit 2; }
done
export OMP_THREAD_LIMIT=1

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
/usr/bin/python3 "$(dirname "$0")/../main/ocr/tests/make_scanned_fixtures.py" "$work"
input="$work/scanned3.pdf"
pages=3

: > "$work/ours.txt"
: > "$work/theirs.txt"
for ((i = 0; i < runs; i++)); do
  rm -f "$work/ours-out.txt" "$work/theirs.pdf" "$work/theirs-out.txt"
  /usr/bin/time -f "%e" -a -o "$work/ours.txt" "$ours" convert --to txt --ocr "$input" "$work/ours-out.txt" >/dev/null
  /usr/bin/time -f "%e" -a -o "$work/theirs.txt" sh -c \
    'ocrmypdf -q -j 1 -l eng "$1" "$2" && pdftotext -layout "$2" "$3"' sh "$input" "$work/theirs.pdf" \
    "$work/theirs-out.txt"
done
for side in ours theirs; do
  seconds="$(median < "$work/$side.txt")"
  printf '%-7s median %s s per page (%s s for %d pages, %d runs)\n' "$side" \
    "$(awk -v s="$seconds" -v p="$pages" 'BEGIN { printf "%.2f", s / p }')" "$seconds" "$pages" "$runs"
done
