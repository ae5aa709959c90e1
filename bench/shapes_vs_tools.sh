#!/usr/bin/env bash
# Stamps, ink and shapes beside mutool.
#
#   bench/shapes_vs_tools.sh [-n RUNS] KELO_SHAPES_BENCH KELO_BENCH
#
# 1. Appearances built per second for 10,000-point ink strokes, squares, circles, polygons and
#    dynamic stamps: ours (median of five Google Benchmark repetitions) beside a `mutool run`
#    script that makes 2,000 of each (200 ink strokes) on pages of 50 and builds each appearance
#    with update() (median of RUNS runs). mutool has no dynamic stamp: a FreeText of the same text
#    stands in.
# 2. `KELO_BENCH render FILE --all --annots --dpi 72` beside `mutool draw -q -r 72 -F pnm -o
#    /dev/null FILE` on 1,000 pages of ten shapes each made by `KELO_SHAPES_BENCH make`
#    (elapsed seconds, medians of RUNS, alternating).
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/peer_common.sh"

runs=5
if [[ "${1:-}" == "-n" ]]; then
  runs="$2"
  shift 2
fi
if [[ $# -ne 2 ]]; then
  echo "usage: $0 [-n RUNS] KELO_SHAPES_BENCH KELO_BENCH" >&2
  exit 2
fi
bench="$1"
render="$2"
[[ -x "$bench" && -x "$render" ]] || { echo "$0: the benchmarks must be executables" >&2; exit 2; }
command -v mutool >/dev/null || { echo "$0: mutool is not installed" >&2; exit 2; }

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# KIND COUNT: prints appearances per second of COUNT annotations of that kind, 50 a page.
cat >"$work/shapes.js" <<'JS'
var kind = scriptArgs[0], count = parseInt(scriptArgs[1]), perPage = 50;
var doc = new PDFDocument();
var pages = Math.ceil(count / perPage);
for (var k = 0; k < pages; ++k) doc.insertPage(-1, doc.addPage([0, 0, 612, 792], 0, null, ""));
var ink = [];
for (var i = 0; i < 10000; ++i) ink.push([50 + 500 * i / 10000, 400 + 20 * (Math.floor(i / 10) % 2)]);
var t0 = Date.now();
var p = null;
for (var n = 0; n < count; ++n) {
  if (n % perPage == 0) p = doc.loadPage(n / perPage);
  var a;
  if (kind == "ink") { a = p.createAnnotation("Ink"); a.setInkList([ink]); a.setBorder(2); }
  else if (kind == "square" || kind == "circle") {
    a = p.createAnnotation(kind == "square" ? "Square" : "Circle"); a.setRect([100, 400, 300, 440]);
  } else if (kind == "polygon") {
    a = p.createAnnotation("Polygon"); a.setVertices([[100, 400], [200, 400], [150, 440], [100, 400]]);
  } else {
    a = p.createAnnotation("FreeText"); a.setRect([350, 400, 500, 450]); a.setContents("REVIEWED");
  }
  a.setColor([0.301, 0.509, 0.721]);
  a.update();
}
print(count / ((Date.now() - t0) / 1000));
JS
"$bench" --benchmark_format=console >"$work/ours" 2>/dev/null
for pair in ink:BM_InkAppearance10000Points:200 square:BM_SquareAppearance:2000 circle:BM_CircleAppearance:2000 \
  polygon:BM_PolygonAppearance:2000 stamp:BM_DynamicStampAppearance:2000; do
  IFS=: read -r kind case count <<<"$pair"
  for ((i = 0; i < runs; i++)); do mutool run "$work/shapes.js" "$kind" "$count"; done >"$work/mutool-$kind"
  ours=$(awk -v c="$case" 'index($1, c "/") == 1 && $1 ~ /_median$/ { for (i = 1; i <= NF; i++) if ($i ~ /^items_per_second=/) print substr($i, 18) }' "$work/ours")
  printf '%-8s appearances per second: ours %s, mutool %.0f/s\n' "$kind" "$ours" "$(median <"$work/mutool-$kind")"
done

"$bench" make "$work/shapes.pdf"
: >"$work/render-ours"
: >"$work/render-mutool"
for ((i = 0; i < runs; i++)); do
  /usr/bin/time -f '%e' -o "$work/t" "$render" render "$work/shapes.pdf" --all --annots --dpi 72 --quiet >/dev/null
  tail -n 1 "$work/t" >>"$work/render-ours"
  /usr/bin/time -f '%e' -o "$work/t" mutool draw -q -r 72 -F pnm -o /dev/null "$work/shapes.pdf" >/dev/null
  tail -n 1 "$work/t" >>"$work/render-mutool"
done
printf 'render 1,000 pages of ten shapes at 72 dpi: ours %ss, mutool %ss\n' "$(median <"$work/render-ours")" \
  "$(median <"$work/render-mutool")"
