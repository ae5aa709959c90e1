#!/usr/bin/env bash
# Writes the many-object file the rewrite is measured on beside qpdf (bench/resave_vs_qpdf.sh) into
# a folder; the large generated files come from bench/render_inputs.py.
#
#   bench/resave_inputs.sh FOLDER
#
#   form-checkbox-1000.pdf  1,000 pages (about 8.7 MB) of the form sample: eleven copies under
#                           their own names, so that qpdf keeps each copy's objects apart, each
#                           taken eight times (repeats share their fonts and content), cut at
#                           page 1000; qpdf reports the copies' repeated form fields as warnings
#
# Needs qpdf. An existing file is left as it is.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/peer_common.sh"

if [[ $# -ne 1 ]]; then
  echo "usage: $0 FOLDER" >&2
  exit 2
fi
require_tools qpdf
folder="$1"
sample="$(dirname "${BASH_SOURCE[0]}")/../testing/samples/form-checkbox.pdf"
mkdir -p "$folder"
target="$folder/form-checkbox-1000.pdf"
[[ -e "$target" ]] && exit 0

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
copies=()
for i in $(seq 1 11); do
  cp "$sample" "$work/form-$i.pdf"
  copies+=("$work/form-$i.pdf")
done
pages=()
for _ in $(seq 1 8); do pages+=("${copies[@]}"); done
# Status 3: written with warnings, which counts as done.
qpdf --empty --pages "${pages[@]}" -- "$work/all.pdf" 2>/dev/null || [[ $? -eq 3 ]]
qpdf "$work/all.pdf" --pages . 1-1000 -- "$work/out.pdf" 2>/dev/null || [[ $? -eq 3 ]]
mv "$work/out.pdf" "$target"
echo "wrote $target"
