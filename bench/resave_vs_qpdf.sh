#!/usr/bin/env bash
# Time and peak memory of a whole rewrite, ours beside qpdf's, on the same files.
#
#   bench/resave_vs_qpdf.sh [-n RUNS] KELO_BENCH FILE.pdf...
#
# For each file, runs `KELO_BENCH resave FILE OUT` and `qpdf FILE OUT` RUNS times each (5 by
# default), alternating the two so both see the same machine load, and prints the medians of the
# elapsed time (to the millisecond) and of the maximum resident set size (GNU time), ours divided
# by qpdf's, and the sizes of the input and of the two outputs.
# Builds nothing. Large inputs are made from the samples, e.g. 1,000 pages from copies of one
# file under different names (qpdf shares what one input file repeats):
#   qpdf --empty --pages a1.pdf a2.pdf ... -- big.pdf && qpdf big.pdf --pages . 1-1000 -- in.pdf
# (bench/resave_inputs.sh writes form-checkbox-1000.pdf so; bench/render_inputs.py the large
# generated files).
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
command -v qpdf >/dev/null || { echo "$0: qpdf is not installed" >&2; exit 2; }
[[ -x /usr/bin/time ]] || { echo "$0: GNU time (/usr/bin/time) is not installed" >&2; exit 2; }

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# Runs the command under GNU time; prints "SECONDS KIB", the seconds measured here to the
# microsecond (GNU time gives hundredths, too coarse for runs of a few tens of milliseconds).
# qpdf's exit status 3 means written with warnings, which counts as done.
measure() {
  local status=0
  local start="$EPOCHREALTIME"
  /usr/bin/time -f '%M' -o "$work/time" "$@" >/dev/null 2>"$work/err" || status=$?
  local end="$EPOCHREALTIME"
  if [[ $status -ne 0 && ! ($status -eq 3 && "$1" == qpdf) ]]; then
    echo "$0: failed ($status): $*" >&2
    cat "$work/err" >&2
    exit 1
  fi
  echo "$(awk -v a="$start" -v b="$end" 'BEGIN { printf "%.6f", b - a }') $(tail -n 1 "$work/time")"
}

printf '%-32s %9s %9s %7s %11s %11s %7s %11s %11s %11s\n' file 'ours s' 'qpdf s' ratio 'ours KiB' 'qpdf KiB' ratio \
  'in bytes' 'ours bytes' 'qpdf bytes'
for file in "$@"; do
  : >"$work/ours"
  : >"$work/qpdf"
  for ((i = 0; i < runs; i++)); do
    rm -f "$work/ours.pdf"
    measure "$bench" resave "$file" "$work/ours.pdf" >>"$work/ours"
    rm -f "$work/qpdf.pdf"
    measure qpdf "$file" "$work/qpdf.pdf" >>"$work/qpdf"
  done
  ours_s=$(cut -d' ' -f1 "$work/ours" | median)
  qpdf_s=$(cut -d' ' -f1 "$work/qpdf" | median)
  ours_k=$(cut -d' ' -f2 "$work/ours" | median)
  qpdf_k=$(cut -d' ' -f2 "$work/qpdf" | median)
  awk -v f="$(basename "$file")" -v os="$ours_s" -v qs="$qpdf_s" -v ok="$ours_k" -v qk="$qpdf_k" \
    -v ib="$(stat -c %s "$file")" -v ob="$(stat -c %s "$work/ours.pdf")" -v qb="$(stat -c %s "$work/qpdf.pdf")" 'BEGIN {
    printf "%-32s %9.3f %9.3f %7.2f %11d %11d %7.2f %11d %11d %11d\n", f, os, qs, (qs > 0 ? os / qs : 0), ok, qk,
      (qk > 0 ? ok / qk : 0), ib, ob, qb
  }'
done
