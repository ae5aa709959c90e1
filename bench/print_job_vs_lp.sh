#!/usr/bin/env bash
# Time from Print to the completed job on a print server of the script's own, ours beside lp of the
# file and `pdftocairo -ps` piped to lp, with the spool files' sizes.
#
#   bench/print_job_vs_lp.sh [-n RUNS] PRINT_JOB_BENCH FILE.pdf...
#
# Starts cupsd in the foreground with a configuration in a temporary folder and one raw queue whose
# backend writes each job into that folder (as the print tests' private server does), then for each
# file runs, RUNS times each (5 by default) and alternating them so all see the same machine load:
#   ours   PRINT_JOB_BENCH FILE QUEUE (build-ci/bench/kelo_print_job_bench): the print dialog's
#          job, every page drawn by the printer device into a PDF spool file sent to the queue;
#   lp     lp -d QUEUE FILE: the file as it is (a raw queue runs no filters);
#   cairo  pdftocairo -ps FILE - | lp -d QUEUE: PostScript made by poppler's cairo back end.
# Each time runs from the start of the command until lpstat lists the job as completed. Prints the
# medians of that time, of the client's peak resident set size (GNU time; for cairo pdftocairo's)
# and the size of what the backend received. Builds nothing.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/peer_common.sh"

runs=5
if [[ "${1:-}" == "-n" ]]; then
  runs="$2"
  shift 2
fi
if [[ $# -lt 2 ]]; then
  echo "usage: $0 [-n RUNS] PRINT_JOB_BENCH FILE.pdf..." >&2
  exit 2
fi
bench="$1"
shift
[[ -x "$bench" ]] || { echo "$0: $bench is not an executable" >&2; exit 2; }
PATH="$PATH:/usr/sbin"
require_tools cupsd lpadmin lp lpstat pdftocairo
[[ -x /usr/bin/time ]] || { echo "$0: GNU time (/usr/bin/time) is not installed" >&2; exit 2; }

# A short folder: the server's socket path must fit a socket address.
work="$(mktemp -d /tmp/kelo-print-bench-XXXXXX)"
daemon=""
cleanup() {
  if [[ -n "$daemon" ]]; then
    kill "$daemon" 2>/dev/null || true
    wait "$daemon" 2>/dev/null || true
  fi
  rm -rf "$work"
}
trap cleanup EXIT

for sub in spool state cache tmp log bin bin/backend bin/filter home out; do mkdir -p "$work/$sub"; done
chmod 777 "$work/out"
for helper in daemon notifier; do
  [[ -e "/usr/lib/cups/$helper" ]] && ln -s "/usr/lib/cups/$helper" "$work/bin/$helper"
done
# The backend keeps each job's document; cupsd runs it as root only when it is 0700.
cat >"$work/bin/backend/kelo-file" <<'EOF'
#!/bin/sh
if [ $# -eq 0 ]; then echo 'direct kelo-file "Unknown" "Kelo bench file"'; exit 0; fi
if [ $# -ge 6 ]; then cat "$6" > "$KELO_PRINT_OUT/job-$1"; else cat > "$KELO_PRINT_OUT/job-$1"; fi
EOF
chmod 700 "$work/bin/backend/kelo-file"
private_cupsd_conf "$work" >"$work/cupsd.conf"
{
  echo "ServerRoot $work"
  echo "RequestRoot $work/spool"
  echo "StateDir $work/state"
  echo "CacheDir $work/cache"
  echo "TempDir $work/tmp"
  echo "ServerBin $work/bin"
  echo "ErrorLog $work/log/error_log"
  echo "AccessLog $work/log/access_log"
  echo "PageLog $work/log/page_log"
  [[ $(id -u) -eq 0 ]] && printf 'User lp\nGroup lp\nSystemGroup root\n'
  echo "SetEnv KELO_PRINT_OUT $work/out"
} >"$work/cups-files.conf"

cupsd -f -c "$work/cupsd.conf" -s "$work/cups-files.conf" >"$work/log/cupsd.out" 2>&1 &
daemon=$!
export CUPS_SERVER="$work/cups.sock" CUPS_SERVERROOT="$work" HOME="$work/home"
for ((i = 0; i < 1000; i++)); do
  lpstat -r >/dev/null 2>&1 && break
  kill -0 "$daemon" 2>/dev/null || { echo "$0: cupsd ended at start" >&2; cat "$work/log/"* >&2; exit 1; }
  sleep 0.02
done
queue=Kelo_Bench
lpadmin -p "$queue" -E -v kelo-file:/ -D "Kelo bench queue"

# Waits until lpstat lists job N of the queue as completed (two minutes at most).
completed() {
  local i
  for ((i = 0; i < 6000; i++)); do
    lpstat -W completed -o "$queue" | grep -q "^$queue-$1 " && return 0
    sleep 0.02
  done
  echo "$0: job $1 did not complete" >&2
  cat "$work/log/error_log" >&2 || true
  exit 1
}

# The job id in lp's "request id is QUEUE-N (1 file(s))", or in ours' "job=N".
job_of() { sed -n -e "s/^request id is $queue-\([0-9]*\) .*/\1/p" -e 's/^job=\([0-9]*\) .*/\1/p' "$1"; }

# Runs one of the three and prints "SECONDS KIB BYTES": to the completed job, the client's peak
# memory, the spooled size.
measure() {
  local tool="$1" file="$2" begin end job status=0
  begin=$(date +%s.%N)
  case "$tool" in
    ours) /usr/bin/time -f '%M' -o "$work/time" "$bench" "$file" "$queue" >"$work/said" 2>"$work/err" || status=$? ;;
    lp) /usr/bin/time -f '%M' -o "$work/time" lp -d "$queue" "$file" >"$work/said" 2>"$work/err" || status=$? ;;
    cairo)
      { /usr/bin/time -f '%M' -o "$work/time" pdftocairo -ps "$file" - | lp -d "$queue" >"$work/said"; } \
        2>"$work/err" || status=$?
      ;;
  esac
  if [[ $status -ne 0 ]]; then
    echo "$0: $tool failed ($status) on $file" >&2
    cat "$work/err" >&2
    exit 1
  fi
  job=$(job_of "$work/said")
  [[ -n "$job" ]] || { echo "$0: $tool gave no job id: $(cat "$work/said")" >&2; exit 1; }
  completed "$job"
  end=$(date +%s.%N)
  echo "$(echo "$end - $begin" | bc -l) $(tail -n 1 "$work/time") $(stat -c %s "$work/out/job-$job")"
}

printf '%-28s %5s | %7s %8s %10s | %7s %8s %10s | %7s %8s %10s\n' file pages 'ours s' 'ours KiB' 'ours bytes' \
  'lp s' 'lp KiB' 'lp bytes' 'cairo s' 'cairo KiB' 'cairo bytes'
for file in "$@"; do
  pages=$(pdfinfo "$file" | awk '/^Pages:/ { print $2 }')
  for tool in ours lp cairo; do : >"$work/$tool"; done
  for ((i = 0; i < runs; i++)); do
    for tool in ours lp cairo; do measure "$tool" "$file" >>"$work/$tool"; done
  done
  row=()
  for tool in ours lp cairo; do
    for column in 1 2 3; do row+=("$(cut -d' ' -f$column "$work/$tool" | median)"); done
  done
  printf '%-28s %5s | %7.2f %8s %10s | %7.2f %8s %10s | %7.2f %8s %10s\n' "$(basename "$file")" "$pages" "${row[@]}"
done
