#!/usr/bin/env bash
# Seconds and peak memory of making a three-page scanned PDF searchable: through our page loop
# (kelo_ocr_document) and with ocrmypdf, on the same file.
#
#   bench/ocr_document_vs_ocrmypdf.sh [-n RUNS] KELO_OCR_DOCUMENT
#
# Draws three Letter pages of text with reportlab, renders them with `pdftoppm -r 300 -gray` and
# wraps them with img2pdf (the "scanned" fixture of the tests), then runs both RUNS times each (5
# by default), alternating so that both see the same machine load, and prints the medians of the
# elapsed time and of the maximum resident set size (GNU time).
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/peer_common.sh"

runs=5
if [[ "${1:-}" == "-n" ]]; then
  runs="$2"
  shift 2
fi
[[ $# -eq 1 && -x "$1" ]] || { echo "usage: $0 [-n RUNS] KELO_OCR_DOCUMENT" >&2; exit 2; }
ours="$1"
for tool in pdftoppm img2pdf ocrmypdf /usr/bin/time; do
  command -v "$tool" >/dev/null || { echo "$0: $tool is not installed" >&2; exit 2; }
done

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
/usr/bin/python3 "$(dirname "$0")/../main/ocr/tests/make_scanned_fixtures.py" "$work"
input="$work/scanned3.pdf"

: > "$work/ours.txt"
: > "$work/theirs.txt"
for ((i = 0; i < runs; i++)); do
  rm -f "$work/ours.pdf" "$work/theirs.pdf"
  /usr/bin/time -f "%e %M" -a -o "$work/ours.txt" "$ours" "$input" "$work/ours.pdf" >/dev/null 2>&1
  /usr/bin/time -f "%e %M" -a -o "$work/theirs.txt" ocrmypdf -q -l eng "$input" "$work/theirs.pdf" >/dev/null 2>&1
done
for side in ours theirs; do
  seconds="$(awk '{ print $1 }' "$work/$side.txt" | median)"
  kilobytes="$(awk '{ print $2 }' "$work/$side.txt" | median)"
  printf '%-7s median %s s, median peak RSS %s MiB (%d runs)\n' "$side" "$seconds" "$((${kilobytes%.*} / 1024))" "$runs"
done
