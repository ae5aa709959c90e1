#pragma once
// What kelo-bench prints of a page's drawings as table detection sees them (analyse --drawings):
// the class of every drawing, the segments, points and rectangles of each piece reduced to ruling
// lines, and the line grid those pieces make.

#include "tools/kelo-bench/report_json.h"

namespace Core {
class PageElementSequence;
}

namespace KeloBench {

// {"drawings": [...], "pieces": [...], "grid": {...}}, the keys a page's report takes. Walks the content as table
// detection does, which splits its phrases at spaces and replaces drawings by their pieces.
Json DrawingsJson(Core::PageElementSequence& content);

}  // namespace KeloBench
