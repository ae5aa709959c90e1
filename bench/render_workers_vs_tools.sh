#!/usr/bin/env bash
# How drawing every page scales with the render workers, ours beside mutool's and pdftoppm's: time
# and peak memory of each file drawn by one worker and by WORKERS, by mutool on one thread and on
# WORKERS threads (mutool draw -B 256 -T WORKERS: it draws a page on several threads band by band
# only, and ignores -T without -B) and by pdftoppm.
#
#   bench/render_workers_vs_tools.sh [-n RUNS] [-r DPI] [-w WORKERS] [-c CPUS] KELO_BENCH FILE.pdf...
#
# Each of the five runs RUNS times (3 by default), alternating so that all see the same machine
# load; the table gives the medians of the elapsed time and of the maximum resident set size (GNU
# time), the speed-up of WORKERS workers over one (ours and mutool's) and our memory with WORKERS
# workers over mutool's on as many threads. With -c every run is held to those processors
# (taskset -c CPUS, for example 0-7 for eight). The load averages before and after are printed, as
# the machine may be shared. The pixels are discarded: ours without --out, mutool to /dev/null,
# pdftoppm to standard output. Builds nothing; bench/render_inputs.py writes the generated inputs
# (the 1,000-page repeated-*.pdf, type3-bitmap.pdf, clipped-fills.pdf, links-50000.pdf).
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/peer_common.sh"

runs=3
dpi=150
workers=8
cpus=""
while [[ "${1:-}" == -* ]]; do
  case "$1" in
    -n) runs="$2"; shift ;;
    -r) dpi="$2"; shift ;;
    -w) workers="$2"; shift ;;
    -c) cpus="$2"; shift ;;
    *) echo "$0: unknown option $1" >&2; exit 2 ;;
  esac
  shift
done
if [[ $# -lt 2 ]]; then
  echo "usage: $0 [-n RUNS] [-r DPI] [-w WORKERS] [-c CPUS] KELO_BENCH FILE.pdf..." >&2
  exit 2
fi
bench="$1"
shift
[[ -x "$bench" ]] || { echo "$0: $bench is not an executable" >&2; exit 2; }
require_tools mutool pdftoppm bc
[[ -x /usr/bin/time ]] || { echo "$0: GNU time (/usr/bin/time) is not installed" >&2; exit 2; }
pin=()
if [[ -n "$cpus" ]]; then
  require_tools taskset
  pin=(taskset -c "$cpus")
fi

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# Runs the command under GNU time, its output discarded; appends "SECONDS KIB" to FILE.
measure() {
  local into="$1" status=0
  shift
  /usr/bin/time -f '%e %M' -o "$work/time" "${pin[@]}" "$@" >/dev/null 2>"$work/err" || status=$?
  if [[ $status -ne 0 ]]; then
    echo "$0: failed ($status): $*" >&2
    cat "$work/err" >&2
    exit 1
  fi
  tail -n 1 "$work/time" >>"$into"
}

ratio() { printf '%.2f' "$(echo "$1 / $2" | bc -l)"; }

echo "load average before: $(cut -d' ' -f1-3 /proc/loadavg); $runs runs each, ${dpi} dpi, $workers workers${cpus:+, processors $cpus}"
printf '%-22s %7s %7s %7s %7s %7s %6s %6s | %7s %7s %7s %7s %7s %6s\n' file 'ours1 s' "ours$workers s" 'mu1 s' \
  "mu$workers s" 'ppm s' 'ours x' 'mu x' 'ours1 M' "ours$workers M" 'mu1 M' "mu$workers M" 'ppm M' 'mem/mu'
kinds=(ours1 oursN mutool1 mutoolN ppm)
for file in "$@"; do
  for kind in "${kinds[@]}"; do : >"$work/$kind"; done
  for ((i = 0; i < runs; i++)); do
    measure "$work/ours1" "$bench" render "$file" --all --dpi "$dpi" --quiet --threads 1
    measure "$work/oursN" "$bench" render "$file" --all --dpi "$dpi" --quiet --threads "$workers"
    measure "$work/mutool1" mutool draw -q -r "$dpi" -F pnm -o /dev/null "$file"
    measure "$work/mutoolN" mutool draw -q -r "$dpi" -B 256 -T "$workers" -F pnm -o /dev/null "$file"
    measure "$work/ppm" pdftoppm -r "$dpi" "$file"
  done
  declare -A seconds mib
  for kind in "${kinds[@]}"; do
    seconds[$kind]=$(cut -d' ' -f1 "$work/$kind" | median)
    mib[$kind]=$(printf '%.1f' "$(echo "$(cut -d' ' -f2 "$work/$kind" | median) / 1024" | bc -l)")
  done
  printf '%-22s %7s %7s %7s %7s %7s %6s %6s | %7s %7s %7s %7s %7s %6s\n' "$(basename "$file")" "${seconds[ours1]}" \
    "${seconds[oursN]}" "${seconds[mutool1]}" "${seconds[mutoolN]}" "${seconds[ppm]}" \
    "$(ratio "${seconds[ours1]}" "${seconds[oursN]}")" "$(ratio "${seconds[mutool1]}" "${seconds[mutoolN]}")" \
    "${mib[ours1]}" "${mib[oursN]}" "${mib[mutool1]}" "${mib[mutoolN]}" "${mib[ppm]}" \
    "$(ratio "${mib[oursN]}" "${mib[mutoolN]}")"
done
echo "load average after: $(cut -d' ' -f1-3 /proc/loadavg)"
