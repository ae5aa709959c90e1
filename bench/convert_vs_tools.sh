#!/usr/bin/env bash
# Conversions of a 600-page text document beside the peers' on the same file: plain text beside
# `pdftotext -layout`, HTML beside `pdftohtml -c`, Word beside LibreOffice's PDF import, and the
# searchable copy of scanned pages beside `ocrmypdf --jobs N`. Prints the medians of the elapsed
# time and of the maximum resident set size (GNU time) over RUNS runs (3 by default), the tools
# alternating so that all see the same machine load.
#
#   bench/convert_vs_tools.sh [-n RUNS] [-p PAGES] [-s SAMPLE] [-j JOBS] [-o SCANNED] KELO_BENCH
#
# The document is SAMPLE (a TeX-made text document of the shared samples by default) repeated with
# qpdf --pages to PAGES pages (600 by default). The scanned pages are its first SCANNED pages (12
# by default) rendered by pdftoppm at 300 dpi in grey and wrapped by img2pdf; ocrmypdf runs with
# JOBS jobs (2 by default) and ours with OMP_THREAD_LIMIT=JOBS. The LibreOffice import runs in a
# profile of its own, made by a run on the first page before the timed ones.
set -euo pipefail
here="$(dirname "${BASH_SOURCE[0]}")"
source "$here/peer_common.sh"

runs=3
pages=600
jobs=2
scanned=12
sample="$here/../testing/samples/pdftex-outlines-labels.pdf"
while [[ "${1:-}" == -[npsjo] ]]; do
  case "$1" in
    -n) runs="$2" ;;
    -p) pages="$2" ;;
    -s) sample="$2" ;;
    -j) jobs="$2" ;;
    -o) scanned="$2" ;;
  esac
  shift 2
done
if [[ $# -ne 1 || ! -x "$1" ]]; then
  echo "usage: $0 [-n RUNS] [-p PAGES] [-s SAMPLE] [-j JOBS] [-o SCANNED] KELO_BENCH" >&2
  exit 2
fi
bench="$1"
[[ -f "$sample" ]] || { echo "$0: $sample: no such file" >&2; exit 2; }
require_tools qpdf pdftotext pdftohtml soffice pdftoppm img2pdf ocrmypdf
[[ -x /usr/bin/time ]] || { echo "$0: GNU time (/usr/bin/time) is not installed" >&2; exit 2; }

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
sample_pages="$(qpdf --show-npages "$sample")"
copies=$(((pages + sample_pages - 1) / sample_pages))
list=()
for ((i = 0; i < copies; i++)); do list+=("$sample"); done
qpdf --empty --pages "${list[@]}" -- "$work/repeated.pdf"
qpdf "$work/repeated.pdf" --pages . "1-$pages" -- "$work/book.pdf"
book="$work/book.pdf"

pdftoppm -r 300 -gray -f 1 -l "$scanned" "$book" "$work/scan"
img2pdf "$work"/scan-*.pgm -o "$work/scanned.pdf"
rm -f "$work"/scan-*.pgm

libreoffice=(soffice -env:UserInstallation="file://$work/lo-profile" --headless --infilter=writer_pdf_import
  --convert-to docx --outdir "$work/lo" "$book")
mkdir -p "$work/lo" "$work/lo-first"
qpdf "$book" --pages . 1 -- "$work/first.pdf"
soffice -env:UserInstallation="file://$work/lo-profile" --headless --infilter=writer_pdf_import --convert-to docx \
  --outdir "$work/lo-first" "$work/first.pdf" >/dev/null 2>&1 || true

# Runs the command under GNU time, its output to $work/out; appends "SECONDS KIB" to FILE.
measure() {
  local file="$1"
  shift
  local status=0
  /usr/bin/time -f '%e %M' -o "$work/time" "$@" >"$work/out" 2>"$work/err" || status=$?
  if [[ $status -ne 0 ]]; then
    echo "$0: failed ($status): $*" >&2
    cat "$work/err" >&2
    exit 1
  fi
  tail -n 1 "$work/time" >>"$file"
}

names=(txt-ours txt-peer html-ours html-peer docx-ours docx-peer ocr-ours ocr-peer)
for name in "${names[@]}"; do : >"$work/$name"; done
for ((i = 0; i < runs; i++)); do
  rm -rf "$work/out.txt" "$work/peer.txt" "$work/site" "$work/peer-html" "$work/out.docx" "$work/lo"/*
  measure "$work/txt-ours" "$bench" convert --to txt "$book" "$work/out.txt"
  measure "$work/txt-peer" pdftotext -layout "$book" "$work/peer.txt"
  measure "$work/html-ours" "$bench" convert --to html "$book" "$work/site"
  mkdir -p "$work/peer-html"
  measure "$work/html-peer" pdftohtml -q -c "$book" "$work/peer-html/book"
  measure "$work/docx-ours" "$bench" convert --to docx "$book" "$work/out.docx"
  measure "$work/docx-peer" "${libreoffice[@]}"
  rm -f "$work/ocr-ours.pdf" "$work/ocr-peer.pdf"
  measure "$work/ocr-ours" env OMP_THREAD_LIMIT="$jobs" "$bench" convert --to pdf --ocr "$work/scanned.pdf" \
    "$work/ocr-ours.pdf"
  measure "$work/ocr-peer" env OMP_THREAD_LIMIT=1 ocrmypdf -q --jobs "$jobs" -l eng "$work/scanned.pdf" \
    "$work/ocr-peer.pdf"
done
[[ -s "$work/lo/book.docx" ]] || { echo "$0: LibreOffice wrote no book.docx" >&2; exit 1; }

echo "pages: $pages ($(basename "$sample") x $copies, cut), runs: $runs; scanned pages: $scanned, jobs: $jobs"
echo "words: ours txt $(wc -w <"$work/out.txt"), pdftotext -layout $(wc -w <"$work/peer.txt")"
printf '%-52s %9s %11s\n' what 'median s' 'median KiB'
row() { printf '%-52s %9.2f %11d\n' "$1" "$(cut -d' ' -f1 "$work/$2" | median)" "$(cut -d' ' -f2 "$work/$2" | median)"; }
row "kelo-bench convert --to txt" txt-ours
row "pdftotext -layout" txt-peer
row "kelo-bench convert --to html" html-ours
row "pdftohtml -c" html-peer
row "kelo-bench convert --to docx" docx-ours
row "soffice --infilter=writer_pdf_import --convert-to docx" docx-peer
row "kelo-bench convert --to pdf --ocr ($scanned pages)" ocr-ours
row "ocrmypdf --jobs $jobs ($scanned pages)" ocr-peer
