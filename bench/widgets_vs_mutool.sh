#!/usr/bin/env bash
# Filling 5,000 text fields with their appearances rebuilt, then saving: ours (kelo_widgets_bench
# FillFields, CPU time of five iterations) beside a `mutool run` script that gives every widget of
# the same file a value with setTextValue, builds its appearance with update() and saves (median
# of RUNS runs, user + system time). Peak memory of both from /usr/bin/time.
#
#   bench/widgets_vs_mutool.sh [-n RUNS] KELO_WIDGETS_BENCH KELO_FORMS_BENCH
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/peer_common.sh"

runs=5
if [[ "${1:-}" == "-n" ]]; then
  runs="$2"
  shift 2
fi
if [[ $# -ne 2 ]]; then
  echo "usage: $0 [-n RUNS] KELO_WIDGETS_BENCH KELO_FORMS_BENCH" >&2
  exit 2
fi
widgets="$1"
forms="$2"
for program in "$widgets" "$forms"; do
  [[ -x "$program" ]] || { echo "$0: $program is not an executable" >&2; exit 2; }
done
command -v mutool >/dev/null || { echo "$0: mutool is not installed" >&2; exit 2; }

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

"$forms" --write "$work/form.pdf" 5000
cat >"$work/fill.js" <<'JS'
var doc = new PDFDocument(scriptArgs[0]);
var count = 0;
for (var i = 0; i < doc.countPages(); ++i) {
  var widgets = doc.loadPage(i).getWidgets();
  for (var j = 0; j < widgets.length; ++j) {
    widgets[j].setTextValue("filled " + count++);
    widgets[j].update();
  }
}
doc.save(scriptArgs[1]);
JS
for ((i = 0; i < runs; i++)); do
  /usr/bin/time -f "%U %S %M" -o "$work/time" mutool run "$work/fill.js" "$work/form.pdf" "$work/filled.pdf"
  cat "$work/time"
done >"$work/mutool"
/usr/bin/time -f "%M" -o "$work/ours-rss" "$widgets" --benchmark_filter=FillFields >"$work/ours" 2>/dev/null
ours=$(awk '/^FillFields/ { print $4 / 1000 }' "$work/ours")
printf 'fill 5,000 fields and save: ours %.2f s CPU, %d MB peak; mutool %.2f s, %d MB (median of %d)\n' \
  "$ours" $(($(cat "$work/ours-rss") / 1024)) "$(awk '{ print $1 + $2 }' "$work/mutool" | median)" \
  $(($(awk '{ print $3 }' "$work/mutool" | median) / 1024)) "$runs"
