#!/usr/bin/env bash
# Seconds from Scan to a ten-page PDF of the feeder at 75 dpi in colour on SANE's test device:
# through the scan-to-document manager (kelo_scan_to_pdf), and with `scanimage --batch` (PNM files)
# then `img2pdf`. Checks that both PDFs have ten pages.
#
#   bench/scan_to_pdf_vs_scanimage.sh [-n RUNS] KELO_SCAN_TO_PDF
#
# Runs each RUNS times (5 by default), alternating them, and prints the medians.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/peer_common.sh"

runs=5
if [[ "${1:-}" == "-n" ]]; then
  runs="$2"
  shift 2
fi
[[ $# -eq 1 && -x "$1" ]] || { echo "usage: $0 [-n RUNS] KELO_SCAN_TO_PDF" >&2; exit 2; }
ours="$1"
require_tools scanimage img2pdf pdfinfo

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir "$work/out"
sane_test_feeder "$work" 'resolution 75'

pages() { pdfinfo "$1" | awk '/^Pages:/ { print $2 }'; }
elapsed() {
  local start end
  start="$(date +%s.%N)"
  "$@" >/dev/null 2>"$work/err" || { cat "$work/err" >&2; exit 1; }
  end="$(date +%s.%N)"
  echo "$end - $start" | bc -l
}
peer() {
  rm -f "$work"/out/*
  scanimage -d test:0 --resolution 75 --format=pnm --batch="$work/out/p%02d.pnm"
  img2pdf --output "$work/peer.pdf" "$work"/out/p*.pnm
}

: >"$work/ours" >"$work/peer"
for ((i = 0; i < runs; i++)); do
  elapsed "$ours" 75 "$work/ours.pdf" >>"$work/ours"
  [[ "$(pages "$work/ours.pdf")" == 10 ]] || { echo "$0: our document has $(pages "$work/ours.pdf") pages" >&2; exit 1; }
  elapsed peer >>"$work/peer"
  [[ "$(pages "$work/peer.pdf")" == 10 ]] || { echo "$0: the peer's document has $(pages "$work/peer.pdf") pages" >&2; exit 1; }
done

echo "medians of $runs runs, ten feeder pages at 75 dpi in colour ($(getconf _NPROCESSORS_ONLN) cores, load $(cut -d' ' -f1 /proc/loadavg))"
printf '%-24s %8.2f s\n' "manager to one PDF" "$(median <"$work/ours")"
printf '%-24s %8.2f s\n' "scanimage + img2pdf" "$(median <"$work/peer")"
