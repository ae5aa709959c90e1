#!/usr/bin/env bash
# Keeps what kelo-bench text, text --blocks and find give on the shared samples and on generated
# files (bench/make_text_fixtures.py, bench/make_book.py), so that a change to the text-block build
# or to find can be checked against the outputs before it: standard output, standard error and the
# exit code of each run, find's time left out.
#
#   bench/text_outputs.sh save FOLDER KELO_BENCH [SAMPLES]
#   bench/text_outputs.sh check FOLDER KELO_BENCH [SAMPLES]
#
# save writes the outputs into FOLDER (the generated files too, under FOLDER/files, unless that
# folder is there already: further PDF files may be put in it); check runs the same again and
# prints every output that differs, ending with 1 when one does.
set -euo pipefail

if [[ $# -lt 3 || $# -gt 4 || ("$1" != save && "$1" != check) ]]; then
  echo "usage: $0 save|check FOLDER KELO_BENCH [SAMPLES]" >&2
  exit 2
fi
mode="$1"
folder="$2"
bench="$3"
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
samples="${4:-$here/../testing/samples}"
[[ -x "$bench" ]] || { echo "$0: $bench is not an executable" >&2; exit 2; }
bench="$(cd "$(dirname "$bench")" && pwd)/$(basename "$bench")"

files="$folder/files"
if [[ "$mode" == save && ! -d "$files" ]]; then
  mkdir -p "$files"
  /usr/bin/python3 "$here/make_text_fixtures.py" "$files" "$samples"
  /usr/bin/python3 "$here/make_book.py" "$files" 600
  rm -f "$files/tj-20mb.pdf"
fi
[[ -d "$files" ]] || { echo "$0: $files is missing: save first" >&2; exit 2; }
out="$folder/$mode"
[[ "$mode" == check ]] && rm -rf "$out"
mkdir -p "$out"

# Runs kelo-bench with ARGS; writes NAME.out, NAME.err and NAME.status into $out.
run() {
  local name="$1"
  shift
  local status=0
  "$bench" "$@" >"$out/$name.out" 2>"$out/$name.err" || status=$?
  echo "$status" >"$out/$name.status"
}

for pdf in "$samples"/*.pdf "$files"/*.pdf; do
  name="$(basename "$pdf" .pdf)"
  run "$name.text" text "$pdf"
  run "$name.blocks" text "$pdf" --blocks
  run "$name.find" find "$pdf" the
  sed -i 's/ ms=[0-9.]*$//' "$out/$name.find.out"
done

if [[ "$mode" == check ]]; then
  differ=0
  for saved in "$folder"/save/*; do
    name="$(basename "$saved")"
    if ! cmp -s "$saved" "$out/$name"; then
      echo "differs: $name"
      differ=1
    fi
  done
  [[ $differ -eq 0 ]] && echo "all $(ls "$folder/save" | wc -l) outputs are the same"
  exit "$differ"
fi
echo "saved $(ls "$out" | wc -l) outputs"
