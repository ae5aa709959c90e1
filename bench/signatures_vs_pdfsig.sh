#!/usr/bin/env bash
# The signatures pane over a file signed 50 times, beside `pdfsig -nocert` on the same file.
#
#   bench/signatures_vs_pdfsig.sh [-n RUNS] [-s SIGNATURES] KELO_PANES_BENCH [FILE.pdf]
#
# Makes a key and certificate with openssl, puts them into an NSS database (certutil, pk12util)
# and signs FILE (the shared form sample by default) SIGNATURES times (50 by default) with
# `pdfsig -add-signature`, each signature a new field of its own update. Then, RUNS times each (5 by
# default), alternating: `KELO_PANES_BENCH signatures` (open the file, check every signature against
# it, list the pane's rows) and `pdfsig -nocert` (check and print every signature). Prints both
# medians and how many signatures each found valid. Builds nothing.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/peer_common.sh"

runs=5
signatures=50
while [[ "${1:-}" == -n || "${1:-}" == -s ]]; do
  [[ "$1" == -n ]] && runs="$2" || signatures="$2"
  shift 2
done
if [[ $# -lt 1 ]]; then
  echo "usage: $0 [-n RUNS] [-s SIGNATURES] KELO_PANES_BENCH [FILE.pdf]" >&2
  exit 2
fi
bench="$1"
source_file="${2:-$(dirname "${BASH_SOURCE[0]}")/../testing/samples/form-text-js-qdf.pdf}"
[[ -x "$bench" ]] || { echo "$0: $bench is not an executable" >&2; exit 2; }
[[ -f "$source_file" ]] || { echo "$0: $source_file does not exist" >&2; exit 2; }
require_tools openssl certutil pk12util pdfsig

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

openssl req -x509 -newkey rsa:2048 -nodes -keyout "$work/key.pem" -out "$work/cert.pem" -days 30 \
  -subj "/CN=Bench Signer" 2>/dev/null
openssl pkcs12 -export -inkey "$work/key.pem" -in "$work/cert.pem" -name signer -out "$work/id.p12" \
  -passout pass:bench
mkdir "$work/nss"
certutil -N -d "sql:$work/nss" --empty-password
pk12util -i "$work/id.p12" -d "sql:$work/nss" -W bench >/dev/null
cp "$source_file" "$work/signed.pdf"
for ((i = 1; i <= signatures; i++)); do
  pdfsig -add-signature -nssdir "sql:$work/nss" -nick signer -new-signature-field-name "Bench$i" \
    -reason "Checked" "$work/signed.pdf" "$work/next.pdf" >/dev/null 2>&1
  mv "$work/next.pdf" "$work/signed.pdf"
done

# Elapsed milliseconds of one run of the command; its output goes to $work/out.
elapsed() {
  local start end
  start=$(date +%s%N)
  "$@" >"$work/out" 2>&1 || true
  end=$(date +%s%N)
  echo $(((end - start) / 1000000))
}

: >"$work/ours"
: >"$work/theirs"
for ((run = 0; run < runs; run++)); do
  elapsed "$bench" signatures "$work/signed.pdf" 1 >>"$work/ours"
  ours_out="$(grep -v '^QStandardPaths' "$work/out")"
  elapsed pdfsig -nocert "$work/signed.pdf" >>"$work/theirs"
  theirs_valid="$(grep -c "Signature is Valid." "$work/out" || true)"
done
echo "signatures made: $signatures ($(stat -c %s "$work/signed.pdf") bytes)"
echo "ours (open, check, list), whole process: $(median <"$work/ours") ms; $ours_out" | tr '\n' ' '
echo
echo "pdfsig -nocert: $(median <"$work/theirs") ms; valid: $theirs_valid"
