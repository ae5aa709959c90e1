#!/usr/bin/env bash
# Seconds and peak memory of scanning ten pages from a document feeder at 300 dpi in colour: through
# the scanning library (pixel records, and BMP files) and with `scanimage --batch` (PNM files), on
# SANE's test device.
#
#   bench/scan_vs_scanimage.sh [-n RUNS] KELO_SCAN_PAGES
#
# SANE_CONFIG_DIR points at a private folder naming only the test backend, whose feeder empties
# after ten pages. Runs each RUNS times (5 by default), alternating them so that all see the same
# machine load, and prints the medians of the elapsed time and of the maximum resident set size
# (GNU time).
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/peer_common.sh"

runs=5
if [[ "${1:-}" == "-n" ]]; then
  runs="$2"
  shift 2
fi
[[ $# -eq 1 && -x "$1" ]] || { echo "usage: $0 [-n RUNS] KELO_SCAN_PAGES" >&2; exit 2; }
ours="$1"
require_tools scanimage /usr/bin/time

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir "$work/out"
sane_test_feeder "$work"

measure() {
  rm -f "$work"/out/*
  /usr/bin/time -f '%e %M' -o "$work/time" "$@" >/dev/null 2>"$work/err" || true
  tail -1 "$work/time"
}

: >"$work/native" >"$work/files" >"$work/scanimage"
for ((i = 0; i < runs; i++)); do
  measure "$ours" 300 >>"$work/native"
  measure "$ours" 300 "$work/out/scan%d.bmp" >>"$work/files"
  [[ "$(ls "$work/out" | wc -l)" == 10 ]] || { echo "$0: the library wrote $(ls "$work/out" | wc -l) files" >&2; exit 1; }
  measure scanimage -d test:0 --resolution 300 --format=pnm --batch="$work/out/p%d.pnm" >>"$work/scanimage"
  [[ "$(ls "$work/out" | wc -l)" == 10 ]] || { echo "$0: scanimage wrote $(ls "$work/out" | wc -l) files" >&2; exit 1; }
done

report() {
  local seconds kib
  seconds="$(cut -d' ' -f1 "$work/$1" | median)"
  kib="$(cut -d' ' -f2 "$work/$1" | median)"
  printf '%-10s %8.2f s %8.1f MB\n' "$1" "$seconds" "$(echo "$kib / 1024" | bc -l)"
}
echo "medians of $runs runs, ten feeder pages at 300 dpi in colour ($(getconf _NPROCESSORS_ONLN) cores, load $(cut -d' ' -f1 /proc/loadavg))"
report native
report files
report scanimage
