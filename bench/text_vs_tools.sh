#!/usr/bin/env bash
# The text of the generated text fixtures (bench/make_text_fixtures.py): kelo-bench text and text
# --blocks beside pdftotext and mutool draw -F txt on each file, medians of the elapsed time and
# of the maximum resident set size (GNU time) over RUNS runs (5 by default), the tools alternating
# so that all see the same machine load. tj-million.pdf is left out: its text outgrows the page
# decoding limit, and kelo-bench says so. The text blocks of tj-20mb.pdf, a single line of 4.6
# million words, stop at the ceiling of what a page's blocks hold, and kelo-bench says so too: its
# run is measured all the same.
#
#   bench/text_vs_tools.sh [-n RUNS] KELO_BENCH [SAMPLES]
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/peer_common.sh"

runs=5
if [[ "${1:-}" == -n ]]; then
  runs="$2"
  shift 2
fi
if [[ $# -lt 1 || $# -gt 2 ]]; then
  echo "usage: $0 [-n RUNS] KELO_BENCH [SAMPLES]" >&2
  exit 2
fi
bench="$1"
[[ -x "$bench" ]] || { echo "$0: $bench is not an executable" >&2; exit 2; }
require_tools pdftotext mutool qpdf
[[ -x /usr/bin/time ]] || { echo "$0: GNU time (/usr/bin/time) is not installed" >&2; exit 2; }

# As measure, for a command that is to end with STATUS.
measure_ending() {
  local expected="$1"
  shift
  local status=0
  /usr/bin/time -f '%e %M' -o "$work/time" "$@" >/dev/null 2>"$work/err" || status=$?
  if [[ $status -ne $expected ]]; then
    echo "$0: ended with $status, not $expected: $*" >&2
    cat "$work/err" >&2
    exit 1
  fi
  tail -n 1 "$work/time"
}

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
/usr/bin/python3 "$(dirname "${BASH_SOURCE[0]}")/make_text_fixtures.py" "$work" ${2:+"$2"}

files=(vector-art tj-20mb text-1000-pages)
tools=(text blocks pdftotext mutool)
for ((i = 0; i < runs; i++)); do
  for file in "${files[@]}"; do
    pdf="$work/$file.pdf"
    measure "$bench" text "$pdf" >>"$work/$file-text"
    if [[ "$file" == tj-20mb ]]; then
      measure_ending 1 "$bench" text "$pdf" --blocks >>"$work/$file-blocks"
    else
      measure "$bench" text "$pdf" --blocks >>"$work/$file-blocks"
    fi
    measure pdftotext "$pdf" - >>"$work/$file-pdftotext"
    measure mutool draw -q -F txt -o - "$pdf" >>"$work/$file-mutool"
  done
done
echo "runs: $runs"
printf '%-18s %-26s %9s %11s\n' file what 'median s' 'median KiB'
for file in "${files[@]}"; do
  for tool in "${tools[@]}"; do
    [[ -s "$work/$file-$tool" ]] || continue
    case "$tool" in
      text) what="kelo-bench text" ;;
      blocks) what="kelo-bench text --blocks" ;;
      pdftotext) what="pdftotext" ;;
      mutool) what="mutool draw -F txt" ;;
    esac
    printf '%-18s %-26s %9.2f %11d\n' "$file" "$what" "$(cut -d' ' -f1 "$work/$file-$tool" | median)" \
      "$(cut -d' ' -f2 "$work/$file-$tool" | median)"
  done
done
