#!/usr/bin/env bash
# Start-up of the workspace program beside two PDF viewers, under a virtual X server.
#
#   bench/startup_vs_viewers.sh [-n RUNS] KELO_PDF_5 FILE.pdf
#
# Times each program from its start to its first mapped window (xdotool search), then
# closes it (SIGTERM) and takes its peak resident set size (GNU time). Ours starts empty with
# -newInstance, in a scratch settings store; qpdfview and the MuPDF viewer open FILE.pdf (a
# one-page file). Runs are alternated and the medians of RUNS (5 by default) are printed.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/peer_common.sh"

runs=5
if [[ "${1:-}" == "-n" ]]; then
  runs="$2"
  shift 2
fi
if [[ $# -ne 2 ]]; then
  echo "usage: $0 [-n RUNS] KELO_PDF_5 FILE.pdf" >&2
  exit 2
fi
program="$(realpath "$1")"
file="$(realpath "$2")"
[[ -x "$program" ]] || { echo "$0: $program is not an executable" >&2; exit 2; }
for tool in xvfb-run xdotool qpdfview mupdf; do
  command -v "$tool" >/dev/null || { echo "$0: $tool is not installed" >&2; exit 2; }
done
[[ -x /usr/bin/time ]] || { echo "$0: GNU time (/usr/bin/time) is not installed" >&2; exit 2; }

if [[ -z "${KELO_STARTUP_INNER:-}" ]]; then
  export KELO_STARTUP_INNER=1
  exec xvfb-run -a -s "-screen 0 1280x1024x24" "$0" -n "$runs" "$program" "$file"
fi

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export KELO_PDF_HOME="$work/home"
export XDG_CONFIG_HOME="$work/config"
export QT_QPA_PLATFORM=xcb
mkdir -p "$KELO_PDF_HOME" "$XDG_CONFIG_HOME"

# One measured start: NAME, the xdotool search, then the command line.
measure() {
  local name="$1" search="$2"
  shift 2
  local start end
  start=$(date +%s%N)
  /usr/bin/time -f %M -o "$work/rss" "$@" >/dev/null 2>&1 &
  local timer=$!
  # Polled every 10 ms: `search --sync` waits half a second between its own tries. A program that
  # ends before showing a window (a peer aborting at start, as qpdfview now and then does) gives
  # no figure for that run instead of holding the benchmark for ever.
  # shellcheck disable=SC2086
  until xdotool search --onlyvisible $search >/dev/null 2>&1; do
    if ! kill -0 "$timer" 2>/dev/null; then
      wait "$timer" || true
      echo "$0: $name ended without a window ($(tail -n 1 "$work/rss")); run left out" >&2
      return 0
    fi
    sleep 0.01
  done
  end=$(date +%s%N)
  pkill -TERM -P "$timer" || true
  wait "$timer" || true
  echo "$name $(((end - start) / 1000000)) $(tail -n 1 "$work/rss")" >>"$work/results"
}

# A first start of ours, so that the measured ones are not first starts (nothing asks a question).
"$program" -newInstance >/dev/null 2>&1 &
first=$!
xdotool search --sync --onlyvisible --name 'Kelo.PDF.5' >/dev/null
kill -TERM "$first" 2>/dev/null || true
wait "$first" || true

for ((i = 0; i < runs; i++)); do
  measure kelo-pdf-5 "--name Kelo.PDF.5" "$program" -newInstance
  measure qpdfview "--class qpdfview" qpdfview "$file"
  measure mupdf "--class MuPDF" mupdf "$file"
done

printf '%-12s %14s %14s\n' program "start (ms)" "peak RSS (KB)"
for name in kelo-pdf-5 qpdfview mupdf; do
  ms=$(awk -v n="$name" '$1 == n { print $2 }' "$work/results" | median)
  kb=$(awk -v n="$name" '$1 == n { print $3 }' "$work/results" | median)
  printf '%-12s %14s %14s\n' "$name" "$ms" "$kb"
done
