#pragma once
// What table search puts back into the page content: the pieces of a table's drawings that ended
// up in no table (pruned line ends, loose points) and the frame lines a drawing gives a table's
// outline, each as a drawing of its own inserted just before the drawing it comes from, so that
// the page still shows them when the table's drawings are taken out.

#include <map>
#include <memory>
#include <vector>

#include "core/analysis/tables/table.h"
#include "core/analysis/tables/table_grid.h"

namespace Core {

class PageElementSequence;
class VectorImage;

// The drawings of a search by their identifiers.
using DrawingsById = std::map<ElementId, VectorImage*>;

// A line from (x1, y1) to (x2, y2) drawn like `source`; a fill becomes a stroke in the fill colour.
std::unique_ptr<VectorImage> MakeLinePiece(const LooseLine& record, const VectorImage& source);
// The runs along the outline of `grid` that `element` draws: (from, to) pairs of grid positions,
// clockwise from the top-left corner.
std::vector<std::pair<GridPosition, GridPosition>> FrameRuns(const TableGrid& grid, ElementId element);
std::unique_ptr<VectorImage> MakeFramePath(const TableGrid& grid, const VectorImage& source,
                                           const std::vector<std::pair<GridPosition, GridPosition>>& runs);
// Inserts right before `source` in the sequence or in the marked content that holds it; false
// (and nothing inserted) when the source is not there.
bool InsertBefore(PageElementSequence& content, const VectorImage* source, std::unique_ptr<VectorImage> element);

void ReinsertLeftovers(PageElementSequence& content, const std::vector<std::shared_ptr<Table>>& tables,
                       const std::vector<LooseLine>& loose, const std::vector<TableGrid>& outlineGrids,
                       const DrawingsById& drawings);

}  // namespace Core
