#!/usr/bin/env bash
# Time, peak memory and output size of the reduce-file-size save at its Minimum level, ours beside
# Ghostscript's pdfwrite with its /screen settings, on the same files.
#
#   bench/minimum_save_vs_gs.sh [-n RUNS] KELO_BENCH FILE.pdf...
#
# For each file, runs `KELO_BENCH resave FILE OUT --optimise-level 0` and
# `gs -sDEVICE=pdfwrite -dPDFSETTINGS=/screen` RUNS times each (5 by default), alternating the two
# so both see the same machine load, and prints the medians of the elapsed time and of the maximum
# resident set size (GNU time) and the outputs' sizes. Both bring images down to 72 ppi. Builds
# nothing. bench/make_colour_scans.py writes three 300-dpi colour scans as JPEG, or with --png as
# Flate-compressed samples.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/peer_common.sh"

runs=5
if [[ "${1:-}" == "-n" ]]; then
  runs="$2"
  shift 2
fi
if [[ $# -lt 2 ]]; then
  echo "usage: $0 [-n RUNS] KELO_BENCH FILE.pdf..." >&2
  exit 2
fi
bench="$1"
shift
[[ -x "$bench" ]] || { echo "$0: $bench is not an executable" >&2; exit 2; }
require_tools gs
[[ -x /usr/bin/time ]] || { echo "$0: GNU time (/usr/bin/time) is not installed" >&2; exit 2; }

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

printf '%-28s %9s | %7s %9s %10s | %7s %9s %10s\n' file 'in bytes' 'ours s' 'ours KiB' 'ours bytes' 'gs s' 'gs KiB' \
  'gs bytes'
for file in "$@"; do
  : >"$work/ours"
  : >"$work/gs"
  for ((i = 0; i < runs; i++)); do
    rm -f "$work/ours.pdf" "$work/gs.pdf"
    measure "$bench" resave "$file" "$work/ours.pdf" --optimise-level 0 >>"$work/ours"
    measure gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=pdfwrite -dPDFSETTINGS=/screen -sOutputFile="$work/gs.pdf" \
      "$file" >>"$work/gs"
  done
  printf '%-28s %9s | %7.2f %9s %10s | %7.2f %9s %10s\n' "$(basename "$file")" "$(stat -c %s "$file")" \
    "$(cut -d' ' -f1 "$work/ours" | median)" "$(cut -d' ' -f2 "$work/ours" | median)" "$(stat -c %s "$work/ours.pdf")" \
    "$(cut -d' ' -f1 "$work/gs" | median)" "$(cut -d' ' -f2 "$work/gs" | median)" "$(stat -c %s "$work/gs.pdf")"
done
