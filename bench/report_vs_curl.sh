#!/usr/bin/env bash
# Time and peak memory of sending a bug report with 5 MiB of documents to a local report service:
# ours (kelo_report_bench: the report, then the documents as one form, as the bug report's Send
# does) beside curl -F posting the same files with the same form fields in one request.
#
#   bench/report_vs_curl.sh [-n RUNS] KELO_REPORT_BENCH
#
# The service is the tests' report_server.py (it records every request) run by /usr/bin/python3 on
# 127.0.0.1. The documents are five files of 1 MiB (5,242,880 bytes, the most a report takes),
# named beyond ASCII. Runs both RUNS times (5 by default), alternating them, checks that the
# server got each file byte for byte, and prints the medians of the elapsed time and of the
# maximum resident set size (GNU time).
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/peer_common.sh"

runs=5
if [[ "${1:-}" == "-n" ]]; then
  runs="$2"
  shift 2
fi
if [[ $# -ne 1 ]]; then
  echo "usage: $0 [-n RUNS] KELO_REPORT_BENCH" >&2
  exit 2
fi
bench="$1"
[[ -x "$bench" ]] || { echo "$0: $bench is not an executable" >&2; exit 2; }
require_tools curl
[[ -x /usr/bin/time ]] || { echo "$0: GNU time (/usr/bin/time) is not installed" >&2; exit 2; }
[[ -x /usr/bin/python3 ]] || { echo "$0: /usr/bin/python3 runs the report server" >&2; exit 2; }
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

work="$(mktemp -d)"
server=""
trap '[[ -n "$server" ]] && kill "$server" 2>/dev/null; rm -rf "$work"' EXIT
mkdir -p "$work/records" "$work/Документы"
files=()
for i in 1 2 3 4 5; do
  head -c 1048576 /dev/urandom >"$work/Документы/Café $i.pdf"
  files+=("$work/Документы/Café $i.pdf")
done

coproc SERVER { exec /usr/bin/python3 "$root/main/webservices/tests/report_server.py" "$work/records"; }
server=$SERVER_PID
read -r port <&"${SERVER[0]}"
service="http://127.0.0.1:$port/r12"

# Checks that the last upload the server recorded carries the five files byte for byte.
check_upload() {
  /usr/bin/python3 - "$work/records" "${files[@]}" <<'PY'
import os, sys
records, files = sys.argv[1], sys.argv[2:]
parts = sorted((int(n.split(".")[0]) for n in os.listdir(records) if n.endswith(".parts")))
if not parts:
    sys.exit("no upload was recorded")
got = [bytes.fromhex(line.split("\t")[2]) for line in open(os.path.join(records, "%d.parts" % parts[-1]))
       if line.startswith("sendfile[]\t")]
want = [open(f, "rb").read() for f in files]
if got != want:
    sys.exit("the upload lacks files or their bytes: %d of %d files" % (len(got), len(want)))
PY
}

# Runs the command under GNU time and checks the upload; prints "SECONDS KIB".
measure() {
  if ! /usr/bin/time -f '%e %M' -o "$work/time" "$@" >"$work/out" 2>"$work/err"; then
    echo "$0: failed: $*" >&2
    cat "$work/err" >&2
    exit 1
  fi
  check_upload || { echo "$0: $1 did not upload the files" >&2; exit 1; }
  rm -f "$work/records"/*
  tail -n 1 "$work/time"
}

form=()
for file in "${files[@]}"; do form+=(-F "sendfile[]=@$file" -F "filename=${file##*/}" -F submit=send); done
form+=(-F bugId=12 -F productName=PDF)

: >"$work/ours"
: >"$work/curl"
for ((i = 0; i < runs; i++)); do
  measure "$bench" "$service" "${files[@]}" >>"$work/ours"
  measure curl -sf -o /dev/null "${form[@]}" "$service/upload" >>"$work/curl"
done
printf '%-28s %9s %11s\n' tool 'median s' 'median KiB'
printf '%-28s %9.2f %11d\n' "kelo_report_bench" "$(cut -d' ' -f1 "$work/ours" | median)" \
  "$(cut -d' ' -f2 "$work/ours" | median)"
printf '%-28s %9.2f %11d\n' "curl -F" "$(cut -d' ' -f1 "$work/curl" | median)" "$(cut -d' ' -f2 "$work/curl" | median)"
