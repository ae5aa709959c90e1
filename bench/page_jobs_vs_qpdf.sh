#!/usr/bin/env bash
# Time and peak memory of the page jobs on a 1,000-page file: ours (kelo_page_jobs, through the
# workspace's page code) beside qpdf and a pikepdf script on the same file.
#
#   bench/page_jobs_vs_qpdf.sh [-n RUNS] KELO_PAGE_JOBS SAMPLE.pdf
#
# The file is the sample's pages repeated to 1,000 (qpdf --empty --pages). Three jobs:
#   every second page deleted and saved     beside  qpdf IN --pages IN 1-z:odd -- OUT
#   split into 100 files of 10 pages        beside  qpdf --split-pages=10 IN OUT
#   "n of t" page numbers on every page     beside  bench/page_numbers_pikepdf.py IN OUT
#   the same undone, redone and undone      beside  the same script (the peer has no undo)
#   a snapshot's PDF of pages 1 and 2       beside  pdftocairo -pdf -f 1 -l 2 -r 72 -x -y -W -H
#   (units 100 to 400 across, 100 to 300 up from the bottom of each page; pdftocairo's PDF output
#   keeps the whole page whatever its crop options, so it is the peer for drawing two pages anew,
#   not for the cut itself)
# Each runs RUNS times (5 by default), ours and the peer alternating; the results' page and file
# counts are checked, and the medians of the elapsed time and of the maximum resident set size
# (GNU time) printed.
set -euo pipefail
here="$(dirname "${BASH_SOURCE[0]}")"
source "$here/peer_common.sh"

runs=5
if [[ "${1:-}" == "-n" ]]; then
  runs="$2"
  shift 2
fi
if [[ $# -ne 2 ]]; then
  echo "usage: $0 [-n RUNS] KELO_PAGE_JOBS SAMPLE.pdf" >&2
  exit 2
fi
jobs="$1"
sample="$2"
[[ -x "$jobs" ]] || { echo "$0: $jobs is not an executable" >&2; exit 2; }
require_tools qpdf pdftocairo
[[ -x /usr/bin/time ]] || { echo "$0: GNU time (/usr/bin/time) is not installed" >&2; exit 2; }
/usr/bin/python3 -c 'import pikepdf' 2>/dev/null || { echo "$0: pikepdf is not installed" >&2; exit 2; }

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

pages=$(qpdf --show-npages "$sample")
copies=()
for ((n = 0; n < 1000; n += pages)); do copies+=("$sample"); done
qpdf --empty --pages "${copies[@]}" -- "$work/many.pdf"
qpdf "$work/many.pdf" --pages "$work/many.pdf" 1-1000 -- "$work/in.pdf"

# Runs the command under GNU time; prints "SECONDS KIB".
measure() {
  if ! /usr/bin/time -f '%e %M' -o "$work/time" "$@" >"$work/out" 2>"$work/err"; then
    echo "$0: failed: $*" >&2
    cat "$work/err" >&2
    exit 1
  fi
  tail -n 1 "$work/time"
}

# expect_pages FILE N
expect_pages() {
  local made
  made=$(qpdf --show-npages "$1")
  [[ "$made" == "$2" ]] || { echo "$0: $1 has $made pages, not $2" >&2; exit 1; }
}

for name in ours-delete qpdf-delete ours-split qpdf-split ours-numbers pikepdf-numbers ours-numbers-undo ours-snapshot \
  cairo-snapshot; do
  : >"$work/$name"
done
for ((i = 0; i < runs; i++)); do
  measure "$jobs" delete-even "$work/in.pdf" "$work/ours-odd.pdf" >>"$work/ours-delete"
  expect_pages "$work/ours-odd.pdf" 500
  measure qpdf "$work/in.pdf" --pages "$work/in.pdf" 1-z:odd -- "$work/qpdf-odd.pdf" >>"$work/qpdf-delete"
  expect_pages "$work/qpdf-odd.pdf" 500

  rm -rf "$work/ours-parts" "$work/qpdf-parts"
  mkdir -p "$work/qpdf-parts"
  measure "$jobs" split "$work/in.pdf" "$work/ours-parts" 10 >>"$work/ours-split"
  [[ $(ls "$work/ours-parts" | wc -l) == 100 ]] || { echo "$0: ours did not write 100 parts" >&2; exit 1; }
  measure qpdf --split-pages=10 "$work/in.pdf" "$work/qpdf-parts/part.pdf" >>"$work/qpdf-split"
  [[ $(ls "$work/qpdf-parts" | wc -l) == 100 ]] || { echo "$0: qpdf did not write 100 parts" >&2; exit 1; }

  measure "$jobs" numbers "$work/in.pdf" "$work/ours-numbers.pdf" >>"$work/ours-numbers"
  expect_pages "$work/ours-numbers.pdf" 1000
  measure /usr/bin/python3 "$here/page_numbers_pikepdf.py" "$work/in.pdf" "$work/pikepdf-numbers.pdf" >>"$work/pikepdf-numbers"
  expect_pages "$work/pikepdf-numbers.pdf" 1000
  measure "$jobs" numbers-undo "$work/in.pdf" "$work/ours-numbers-undo.pdf" >>"$work/ours-numbers-undo"
  expect_pages "$work/ours-numbers-undo.pdf" 1000

  measure "$jobs" snapshot "$work/in.pdf" "$work/ours-snapshot.pdf" >>"$work/ours-snapshot"
  expect_pages "$work/ours-snapshot.pdf" 2
  # pdftocairo counts its crop from the page's top, at 72 pixels an inch one pixel a unit.
  height=$(pdfinfo "$work/in.pdf" | awk '/^Page size:/ { print $5 }')
  top=$(awk -v h="$height" 'BEGIN { printf "%d", h - 300 }')
  measure pdftocairo -pdf -f 1 -l 2 -r 72 -x 100 -y "$top" -W 300 -H 200 "$work/in.pdf" "$work/cairo-snapshot.pdf" \
    >>"$work/cairo-snapshot"
  expect_pages "$work/cairo-snapshot.pdf" 2
done
printf '%-44s %9s %11s\n' job 'median s' 'median KiB'
for name in ours-delete qpdf-delete ours-split qpdf-split ours-numbers pikepdf-numbers ours-numbers-undo ours-snapshot \
  cairo-snapshot; do
  case "$name" in
    ours-delete) label="kelo: every second page deleted, saved" ;;
    qpdf-delete) label="qpdf --pages IN 1-z:odd" ;;
    ours-split) label="kelo: split into 100 files" ;;
    qpdf-split) label="qpdf --split-pages=10" ;;
    ours-numbers) label="kelo: page numbers on 1,000 pages, saved" ;;
    pikepdf-numbers) label="pikepdf: the same marked content appended" ;;
    ours-numbers-undo) label="kelo: numbers undone, redone, undone, saved" ;;
    ours-snapshot) label="kelo: two-page cropped snapshot, saved" ;;
    cairo-snapshot) label="pdftocairo -pdf -x -y -W -H" ;;
  esac
  printf '%-44s %9.2f %11d\n' "$label" "$(cut -d' ' -f1 "$work/$name" | median)" "$(cut -d' ' -f2 "$work/$name" | median)"
done
