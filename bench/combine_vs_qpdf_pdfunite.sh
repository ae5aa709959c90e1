#!/usr/bin/env bash
# Time and peak memory of combining 20 files of 2,000 pages in all into one new PDF: ours (the
# combine job, kelo_combine_files) beside qpdf --empty --pages ... -- and pdfunite, on the same
# files.
#
#   bench/combine_vs_qpdf_pdfunite.sh [-n RUNS] KELO_COMBINE_FILES SAMPLE.pdf
#
# Each of the 20 files is 100 pages of the sample in a row (qpdf --empty --pages). Runs the three
# tools RUNS times (5 by default), alternating them so all see the same machine load, checks that
# each result has 2,000 pages, and prints the medians of the elapsed time and of the maximum
# resident set size (GNU time).
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/peer_common.sh"

runs=5
if [[ "${1:-}" == "-n" ]]; then
  runs="$2"
  shift 2
fi
if [[ $# -ne 2 ]]; then
  echo "usage: $0 [-n RUNS] KELO_COMBINE_FILES SAMPLE.pdf" >&2
  exit 2
fi
combine="$1"
sample="$2"
[[ -x "$combine" ]] || { echo "$0: $combine is not an executable" >&2; exit 2; }
require_tools qpdf pdfunite
[[ -x /usr/bin/time ]] || { echo "$0: GNU time (/usr/bin/time) is not installed" >&2; exit 2; }

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

pages=$(qpdf --show-npages "$sample")
copies=()
for ((n = 0; n + pages <= 100; n += pages)); do copies+=("$sample"); done
rest=$((100 % pages))
if ((rest > 0)); then
  qpdf --empty --pages "${copies[@]}" "$sample" "1-$rest" -- "$work/hundred.pdf"
else
  qpdf --empty --pages "${copies[@]}" -- "$work/hundred.pdf"
fi
inputs=()
for ((i = 1; i <= 20; i++)); do
  cp "$work/hundred.pdf" "$work/part-$i.pdf"
  inputs+=("$work/part-$i.pdf")
done

# Runs the command under GNU time and checks the result's page count; prints "SECONDS KIB".
measure() {
  local result="$1"
  shift
  rm -f "$result"
  if ! /usr/bin/time -f '%e %M' -o "$work/time" "$@" >"$work/out" 2>"$work/err"; then
    echo "$0: failed: $*" >&2
    cat "$work/err" >&2
    exit 1
  fi
  local made
  # pdfunite writes a trailer whose /Size qpdf warns about: a warning is not a failure here.
  made=$(qpdf --warning-exit-0 --no-warn --show-npages "$result")
  [[ "$made" == 2000 ]] || { echo "$0: $1 gave $made pages" >&2; exit 1; }
  tail -n 1 "$work/time"
}

: >"$work/ours"
: >"$work/qpdf"
: >"$work/pdfunite"
for ((i = 0; i < runs; i++)); do
  measure "$work/ours.pdf" "$combine" "$work/ours.pdf" "${inputs[@]}" >>"$work/ours"
  measure "$work/qpdf.pdf" qpdf --empty --pages "${inputs[@]}" -- "$work/qpdf.pdf" >>"$work/qpdf"
  measure "$work/pdfunite.pdf" pdfunite "${inputs[@]}" "$work/pdfunite.pdf" >>"$work/pdfunite"
done
printf '%-24s %9s %11s\n' tool 'median s' 'median KiB'
for tool in ours qpdf pdfunite; do
  case "$tool" in
    ours) name="kelo combine job" ;;
    qpdf) name="qpdf --empty --pages" ;;
    pdfunite) name="pdfunite" ;;
  esac
  printf '%-24s %9.2f %11d\n' "$name" "$(cut -d' ' -f1 "$work/$tool" | median)" "$(cut -d' ' -f2 "$work/$tool" | median)"
done
