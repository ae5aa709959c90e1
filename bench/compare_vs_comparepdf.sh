#!/usr/bin/env bash
# Time and peak memory of comparing two 100-page files, ours (kelo-bench compare) beside
# comparepdf --compare=text, on the same pair.
#
#   bench/compare_vs_comparepdf.sh [-n RUNS] KELO_BENCH SAMPLE.pdf
#
# The first file is 100 pages of the sample in a row (qpdf --empty --pages); the second the same
# from a copy of the sample with one word changed on every page (the first two letters of the
# page's first text string swapped, so that the font's subset still draws it). Runs both tools
# RUNS times (5 by default), alternating them so both see the same machine load, and prints the
# medians of the elapsed time and of the maximum resident set size (GNU time), and the figures
# kelo-bench prints of its last run. comparepdf ends with 13 when the texts differ, which counts
# as done; it stops at the first page whose text differs, so it is timed on the first file against
# itself as well, where it reads every page.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/peer_common.sh"

runs=5
if [[ "${1:-}" == "-n" ]]; then
  runs="$2"
  shift 2
fi
if [[ $# -ne 2 ]]; then
  echo "usage: $0 [-n RUNS] KELO_BENCH SAMPLE.pdf" >&2
  exit 2
fi
bench="$1"
sample="$2"
[[ -x "$bench" ]] || { echo "$0: $bench is not an executable" >&2; exit 2; }
for tool in qpdf fix-qdf comparepdf python3; do
  command -v "$tool" >/dev/null || { echo "$0: $tool is not installed" >&2; exit 2; }
done
[[ -x /usr/bin/time ]] || { echo "$0: GNU time (/usr/bin/time) is not installed" >&2; exit 2; }

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

qpdf --qdf --object-streams=disable "$sample" "$work/open.pdf"
python3 - "$work/open.pdf" "$work/changed-open.pdf" <<'PY'
import re
import sys

data = open(sys.argv[1], "rb").read()
out = []
position = 0
# Each page's content stream follows its "%% Contents for page N" comment in qpdf's QDF form.
for marker in re.finditer(rb"%% Contents for page \d+\n", data):
    start = data.index(b"stream\n", marker.end()) + len(b"stream\n")
    end = data.index(b"endstream", start)
    word = re.compile(rb"\(([A-Za-z])([A-Za-z])").search(data, start, end)
    if not word:
        continue
    out.append(data[position:word.start()])
    out.append(b"(" + word.group(2) + word.group(1))
    position = word.end()
out.append(data[position:])
open(sys.argv[2], "wb").write(b"".join(out))
PY
fix-qdf "$work/changed-open.pdf" >"$work/changed.pdf"
pages=$(qpdf --show-npages "$sample")
copies=()
changed=()
for ((n = 0; n + pages <= 100; n += pages)); do
  copies+=("$sample")
  changed+=("$work/changed.pdf")
done
rest=$((100 % pages))
qpdf --empty --pages "${copies[@]}" "$sample" "1-$rest" -- "$work/a.pdf"
qpdf --empty --pages "${changed[@]}" "$work/changed.pdf" "1-$rest" -- "$work/b.pdf"

# Runs the command under GNU time; prints "SECONDS KIB".
measure() {
  local status=0
  /usr/bin/time -f '%e %M' -o "$work/time" "$@" >"$work/out" 2>"$work/err" || status=$?
  if [[ $status -ne 0 && ! ($status -eq 13 && "$1" == comparepdf) ]]; then
    echo "$0: failed ($status): $*" >&2
    cat "$work/err" >&2
    exit 1
  fi
  tail -n 1 "$work/time"
}

: >"$work/ours"
: >"$work/peer"
: >"$work/same"
for ((i = 0; i < runs; i++)); do
  rm -f "$work/result.pdf"
  measure "$bench" compare "$work/a.pdf" "$work/b.pdf" --out "$work/result.pdf" >>"$work/ours"
  cp "$work/out" "$work/ours-last"
  measure comparepdf --compare=text --verbose=0 "$work/a.pdf" "$work/b.pdf" >>"$work/peer"
  measure comparepdf --compare=text --verbose=0 "$work/a.pdf" "$work/a.pdf" >>"$work/same"
done
echo "kelo-bench: $(cat "$work/ours-last")"
printf '%-24s %9s %11s\n' tool 'median s' 'median KiB'
printf '%-24s %9.2f %11d\n' "kelo-bench compare" "$(cut -d' ' -f1 "$work/ours" | median)" \
  "$(cut -d' ' -f2 "$work/ours" | median)"
printf '%-24s %9.2f %11d\n' "comparepdf --compare=text" "$(cut -d' ' -f1 "$work/peer" | median)" \
  "$(cut -d' ' -f2 "$work/peer" | median)"
printf '%-24s %9.2f %11d\n' "comparepdf, A against A" "$(cut -d' ' -f1 "$work/same" | median)" \
  "$(cut -d' ' -f2 "$work/same" | median)"
