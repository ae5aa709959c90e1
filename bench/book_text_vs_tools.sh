#!/usr/bin/env bash
# Find, page text by blocks and compare on a generated book, ours (kelo-bench) beside pdftotext,
# mutool and comparepdf on the same files: medians of the elapsed time and of the maximum resident
# set size (GNU time) over RUNS runs (5 by default), the tools alternating so that all see the same
# machine load.
#
#   bench/book_text_vs_tools.sh [-n RUNS] [-p PAGES] KELO_BENCH [WORD]
#
# The book (bench/make_book.py, PAGES pages, 600 by default) is paragraphs of Times-Roman 10/12;
# compare runs it against a copy with one page inserted after page 1. WORD ("paragraph" by
# default) is what find looks for; the peers' counts are grep -o -i over their text. comparepdf
# stops at the first page whose text differs, so it is timed on the book against itself as well,
# where it reads every page.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/peer_common.sh"

runs=5
pages=600
while [[ "${1:-}" == -n || "${1:-}" == -p ]]; do
  [[ "$1" == -n ]] && runs="$2" || pages="$2"
  shift 2
done
if [[ $# -lt 1 || $# -gt 2 ]]; then
  echo "usage: $0 [-n RUNS] [-p PAGES] KELO_BENCH [WORD]" >&2
  exit 2
fi
bench="$1"
word="${2:-paragraph}"
[[ -x "$bench" ]] || { echo "$0: $bench is not an executable" >&2; exit 2; }
require_tools pdftotext mutool comparepdf qpdf
[[ -x /usr/bin/time ]] || { echo "$0: GNU time (/usr/bin/time) is not installed" >&2; exit 2; }

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
/usr/bin/python3 "$(dirname "${BASH_SOURCE[0]}")/make_book.py" "$work" "$pages"
book="$work/book.pdf"
inserted="$work/book-inserted.pdf"

# Runs the command under GNU time, its output to $work/out; appends "SECONDS KIB" to FILE.
measure() {
  local file="$1"
  shift
  local status=0
  /usr/bin/time -f '%e %M' -o "$work/time" "$@" >"$work/out" 2>"$work/err" || status=$?
  # comparepdf ends with 1 (and names the difference) when the texts differ.
  if [[ $status -ne 0 && ! ($status -le 15 && "$1" == comparepdf) ]]; then
    echo "$0: failed ($status): $*" >&2
    cat "$work/err" >&2
    exit 1
  fi
  tail -n 1 "$work/time" >>"$file"
}

names=(find-ours find-pdftotext find-mutool blocks-ours text-pdftotext text-mutool compare-ours compare-peer
  compare-peer-same)
for name in "${names[@]}"; do : >"$work/$name"; done
for ((i = 0; i < runs; i++)); do
  measure "$work/find-ours" "$bench" find "$book" "$word"
  ours_count="$(sed -n 's/^matches=\([0-9]*\).*/\1/p' "$work/out")"
  measure "$work/find-pdftotext" sh -c 'pdftotext "$1" - | grep -o -i "$2" | wc -l' sh "$book" "$word"
  pdftotext_count="$(tr -d ' ' <"$work/out")"
  measure "$work/find-mutool" sh -c 'mutool draw -q -F txt -o - "$1" | grep -o -i "$2" | wc -l' sh "$book" "$word"
  mutool_count="$(tr -d ' ' <"$work/out")"
  measure "$work/blocks-ours" "$bench" text "$book" --blocks
  measure "$work/text-pdftotext" pdftotext "$book" -
  measure "$work/text-mutool" mutool draw -q -F txt -o - "$book"
  rm -f "$work/result.pdf"
  measure "$work/compare-ours" "$bench" compare "$book" "$inserted" --out "$work/result.pdf"
  compare_line="$(cat "$work/out")"
  measure "$work/compare-peer" comparepdf --compare=text --verbose=0 "$book" "$inserted"
  measure "$work/compare-peer-same" comparepdf --compare=text --verbose=0 "$book" "$book"
done
echo "pages: $pages, runs: $runs; find \"$word\": ours $ours_count, pdftotext $pdftotext_count, mutool $mutool_count"
echo "kelo-bench compare: $compare_line; result pages $(qpdf --show-npages "$work/result.pdf")"
printf '%-36s %9s %11s\n' what 'median s' 'median KiB'
row() { printf '%-36s %9.2f %11d\n' "$1" "$(cut -d' ' -f1 "$work/$2" | median)" "$(cut -d' ' -f2 "$work/$2" | median)"; }
row "kelo-bench find" find-ours
row "pdftotext | grep -o -i" find-pdftotext
row "mutool draw -F txt | grep -o -i" find-mutool
row "kelo-bench text --blocks" blocks-ours
row "pdftotext" text-pdftotext
row "mutool draw -F txt" text-mutool
row "kelo-bench compare (one page inserted)" compare-ours
row "comparepdf --compare=text" compare-peer
row "comparepdf, the book against itself" compare-peer-same
