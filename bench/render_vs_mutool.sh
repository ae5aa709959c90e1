#!/usr/bin/env bash
# Time and peak memory of drawing every page of a file, ours beside mutool's and pdftoppm's.
#
#   bench/render_vs_mutool.sh [-n RUNS] [-r DPI] [-t THREADS [-T]] [-p] [-a] KELO_BENCH FILE.pdf...
#
# For each file, runs `KELO_BENCH render FILE --all --dpi DPI [--threads THREADS]` and
# `mutool draw -q -r DPI -F pnm -o /dev/null FILE` (with -p also `pdftoppm -r DPI FILE`, its
# images to standard output, discarded) RUNS times each (5 by default), alternating them so all
# see the same machine load, and prints the medians of the elapsed time and of the maximum
# resident set size (GNU time), and ours divided by mutool's. THREADS defaults to one per
# processor; mutool and pdftoppm draw on one thread, with -T mutool draws on THREADS threads too
# (mutool draw -B 256 -T THREADS: mutool draws a page on several threads only band by band, and
# ignores -T without -B). With -a ours draws the annotations as well
# (--annots), as both peers always do. Builds nothing. bench/render_inputs.py writes generated
# inputs (1,000 repeated pages of text, of curves, of a page-sized stencil mask; clipped fills).
# 1,000-page inputs are made from a sample with qpdf:
#   qpdf --empty --pages a.pdf a.pdf ... -- many.pdf && qpdf --empty --pages many.pdf 1-1000 -- in.pdf
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/peer_common.sh"

runs=5
dpi=150
threads=""
poppler=""
annots=""
mutool_threads=""
while [[ "${1:-}" == -* ]]; do
  case "$1" in
    -n) runs="$2"; shift ;;
    -r) dpi="$2"; shift ;;
    -t) threads="$2"; shift ;;
    -p) poppler=1 ;;
    -a) annots=1 ;;
    -T) mutool_threads=1 ;;
    *) echo "$0: unknown option $1" >&2; exit 2 ;;
  esac
  shift
done
if [[ $# -lt 2 ]]; then
  echo "usage: $0 [-n RUNS] [-r DPI] [-t THREADS [-T]] [-p] [-a] KELO_BENCH FILE.pdf..." >&2
  exit 2
fi
bench="$1"
shift
[[ -x "$bench" ]] || { echo "$0: $bench is not an executable" >&2; exit 2; }
command -v mutool >/dev/null || { echo "$0: mutool is not installed" >&2; exit 2; }
command -v pdftoppm >/dev/null || { echo "$0: pdftoppm is not installed" >&2; exit 2; }
[[ -x /usr/bin/time ]] || { echo "$0: GNU time (/usr/bin/time) is not installed" >&2; exit 2; }

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

if [[ -n "$mutool_threads" && -z "$threads" ]]; then
  echo "$0: -T needs -t THREADS" >&2
  exit 2
fi
ours_args=(--all --dpi "$dpi" --quiet)
mutool_args=(draw -q -r "$dpi" -F pnm -o /dev/null)
[[ -n "$mutool_threads" ]] && mutool_args+=(-B 256 -T "$threads")
[[ -n "$threads" ]] && ours_args+=(--threads "$threads")
[[ -n "$annots" ]] && ours_args+=(--annots)

printf '%-34s %8s %8s %8s %6s %10s %10s %10s %6s\n' file 'ours s' 'mutool s' 'ppm s' ratio 'ours KiB' 'mutool KiB' \
  'ppm KiB' ratio
for file in "$@"; do
  : >"$work/ours"
  : >"$work/mutool"
  : >"$work/ppm"
  for ((i = 0; i < runs; i++)); do
    measure "$bench" render "$file" "${ours_args[@]}" >>"$work/ours"
    measure mutool "${mutool_args[@]}" "$file" >>"$work/mutool"
    if [[ -n "$poppler" ]]; then measure pdftoppm -r "$dpi" "$file" >>"$work/ppm"; else echo "- -" >>"$work/ppm"; fi
  done
  ours_s=$(cut -d' ' -f1 "$work/ours" | median)
  mutool_s=$(cut -d' ' -f1 "$work/mutool" | median)
  ppm_s=$(cut -d' ' -f1 "$work/ppm" | head -n 1)
  [[ -n "$poppler" ]] && ppm_s=$(cut -d' ' -f1 "$work/ppm" | median)
  ours_k=$(cut -d' ' -f2 "$work/ours" | median)
  mutool_k=$(cut -d' ' -f2 "$work/mutool" | median)
  ppm_k=$(cut -d' ' -f2 "$work/ppm" | head -n 1)
  [[ -n "$poppler" ]] && ppm_k=$(cut -d' ' -f2 "$work/ppm" | median)
  printf '%-34s %8s %8s %8s %6.2f %10s %10s %10s %6.2f\n' "$(basename "$file")" "$ours_s" "$mutool_s" "$ppm_s" \
    "$(echo "$ours_s / $mutool_s" | bc -l)" "$ours_k" "$mutool_k" "$ppm_k" "$(echo "$ours_k / $mutool_k" | bc -l)"
done
