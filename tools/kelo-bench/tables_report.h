#pragma once
// What kelo-bench prints and draws of a page's tables (analyse --tables): each table found among
// the page's drawings, as the table model's dump; with an analyser, the tables a converter gets
// from table detection, their cells' text and backgrounds and the page's free text, and those
// drawn over the page for review by eye.

#include <memory>
#include <string>

#include "common/math/matrix.h"
#include "core/analysis/tables/base_cell_text_param_analyser.h"
#include "core/analysis/tables/page_tables.h"
#include "tools/kelo-bench/report_json.h"

namespace Core {
class PageElementSequence;
}

namespace Graphics {
class RenderTarget;
}

namespace KeloBench {

// The page's "tables": ["<dump>", ...]. Walks the content as table detection does (which splits its phrases
// and replaces drawings by their pieces) and runs the page's table search over what it wrapped.
Json TablesJson(Core::PageElementSequence& content);

// The analyser named "word", "sheet" or "html"; empty for any other name.
std::shared_ptr<Core::BaseCellTextParamAnalyser> MakeCellTextAnalyser(const std::string& name);

// Table detection on the page as a converter runs it, the analyser turned with the page.
void DetectPageTables(Core::PageTableContext& context,
                      const std::shared_ptr<Core::BaseCellTextParamAnalyser>& analyser);

// The page's "detection": {"analyser": NAME, "tables": [{"key": K, "rect": [...], "cells": [{"rect": [...],
// "background": "#RRGGBB" or null, "text": "..."}, ...]}, ...], "free": ["...", ...]}: each table
// result in order (a nested table after its table), cells in tree order, the free text's blocks.
Json DetectionJson(const std::string& analyser, const Core::PageTableContext& context);

// Cells in green, tables in dark green, free-text blocks in orange, through `pageToDevice`.
void DrawDetection(Graphics::RenderTarget& target, const Math::Matrix& pageToDevice,
                   const Core::PageTableContext& context);

}  // namespace KeloBench
