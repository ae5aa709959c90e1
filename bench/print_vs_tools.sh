#!/usr/bin/env bash
# Time, peak memory and output size per page of printing a file to PDF, ours beside
# `pdftocairo -pdf` and Ghostscript's pdfwrite.
#
#   bench/print_vs_tools.sh [-n RUNS] [-r DPI] KELO_BENCH FILE.pdf...
#
# For each file, runs `KELO_BENCH print FILE --out OUT.pdf --dpi DPI`, `pdftocairo -pdf FILE OUT`
# and `gs -sDEVICE=pdfwrite` RUNS times each (5 by default), alternating them so all see the same
# machine load, and prints the medians of the elapsed time and of the maximum resident set size
# (GNU time) and the output's size divided by the page count (pdfinfo). Builds nothing.
# bench/make_print_fixtures.py writes the generated inputs (the overlapping translucent forms for
# N = 4 to 12, solid and shaded, the chain of 300 forms, the knockout page).
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/peer_common.sh"

runs=5
dpi=300
while [[ "${1:-}" == -* ]]; do
  case "$1" in
    -n) runs="$2"; shift ;;
    -r) dpi="$2"; shift ;;
    *) echo "$0: unknown option $1" >&2; exit 2 ;;
  esac
  shift
done
if [[ $# -lt 2 ]]; then
  echo "usage: $0 [-n RUNS] [-r DPI] KELO_BENCH FILE.pdf..." >&2
  exit 2
fi
bench="$1"
shift
[[ -x "$bench" ]] || { echo "$0: $bench is not an executable" >&2; exit 2; }
require_tools pdftocairo gs pdfinfo
[[ -x /usr/bin/time ]] || { echo "$0: GNU time (/usr/bin/time) is not installed" >&2; exit 2; }

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# Output bytes per page.
per_page() { echo $(($(stat -c %s "$1") / $2)); }

printf '%-28s %5s | %7s %8s %9s | %7s %8s %9s | %7s %8s %9s\n' file pages 'ours s' 'ours KiB' 'ours B/pg' \
  'cairo s' 'cairo KiB' 'cairo B/pg' 'gs s' 'gs KiB' 'gs B/pg'
for file in "$@"; do
  pages=$(pdfinfo "$file" | awk '/^Pages:/ { print $2 }')
  for tool in ours cairo gs; do : >"$work/$tool"; done
  for ((i = 0; i < runs; i++)); do
    measure "$bench" print "$file" --out "$work/ours.pdf" --dpi "$dpi" >>"$work/ours"
    measure pdftocairo -pdf "$file" "$work/cairo.pdf" >>"$work/cairo"
    measure gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=pdfwrite -sOutputFile="$work/gs.pdf" "$file" >>"$work/gs"
  done
  row=()
  for tool in ours cairo gs; do
    row+=("$(cut -d' ' -f1 "$work/$tool" | median)" "$(cut -d' ' -f2 "$work/$tool" | median)"
      "$(per_page "$work/$tool.pdf" "$pages")")
  done
  printf '%-28s %5s | %7s %8s %9s | %7s %8s %9s | %7s %8s %9s\n' "$(basename "$file")" "$pages" "${row[@]}"
done
