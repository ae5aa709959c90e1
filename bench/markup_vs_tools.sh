#!/usr/bin/env bash
# Markup annotations beside mutool and qpdf.
#
#   bench/markup_vs_tools.sh [-n RUNS] KELO_MARKUP_BENCH
#
# 1. Highlight appearances built per second: 10,000 highlights of three quads each, ours (the
#    median of five Google Benchmark repetitions) beside a `mutool run` script that makes the same
#    on 200 pages of 50 and builds each appearance with update() (median of RUNS runs).
# 2. Time and peak memory of loading every page's annotations and saving a 1,000-page file of ten
#    markups per page (made through the API by `KELO_MARKUP_BENCH make`), beside qpdf copying
#    it: bench/resave_vs_qpdf.sh, medians of RUNS.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/peer_common.sh"

runs=5
if [[ "${1:-}" == "-n" ]]; then
  runs="$2"
  shift 2
fi
if [[ $# -ne 1 ]]; then
  echo "usage: $0 [-n RUNS] KELO_MARKUP_BENCH" >&2
  exit 2
fi
bench="$1"
[[ -x "$bench" ]] || { echo "$0: $bench is not an executable" >&2; exit 2; }
command -v mutool >/dev/null || { echo "$0: mutool is not installed" >&2; exit 2; }

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

cat >"$work/highlights.js" <<'JS'
var doc = new PDFDocument();
var pages = 200, perPage = 50;
for (var k = 0; k < pages; ++k) doc.insertPage(-1, doc.addPage([0, 0, 612, 792], 0, null, ""));
var t0 = Date.now();
for (var k = 0; k < pages; ++k) {
  var p = doc.loadPage(k);
  for (var i = 0; i < perPage; ++i) {
    var a = p.createAnnotation("Highlight");
    var y = 740 - i * 14;
    a.setQuadPoints([[100, y + 10, 300, y + 10, 100, y, 300, y], [100, y - 2, 250, y - 2, 100, y - 12, 250, y - 12],
                     [100, y - 14, 200, y - 14, 100, y - 24, 200, y - 24]]);
    a.setColor([1, 1, 0]);
    a.update();
  }
}
print((pages * perPage) / ((Date.now() - t0) / 1000));
JS
for ((i = 0; i < runs; i++)); do mutool run "$work/highlights.js"; done >"$work/mutool"
ours=$("$bench" --benchmark_filter=BM_HighlightAppearance 2>/dev/null |
  awk '/_median/ { for (i = 1; i <= NF; i++) if ($i ~ /^items_per_second=/) print substr($i, 18) }')
printf 'highlight appearances per second: ours %s, mutool %.0f/s\n' "$ours" "$(median <"$work/mutool")"

"$bench" make "$work/markups.pdf"
"$(dirname "$0")/resave_vs_qpdf.sh" -n "$runs" "$bench" "$work/markups.pdf"
