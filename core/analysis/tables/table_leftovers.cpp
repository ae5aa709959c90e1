/*
 * Makes new drawings for the loose lines and outline lines of drawings used by tables and puts
 * them into the page content. `ReinsertLeftovers` picks the drawings concerned, `MakeLinePiece`
 * and `MakeFramePath` shape the new paths, and `InsertBefore` finds the place. The source drawings
 * must still be in the content when this runs, as they mark where the new ones go.
 */
#include "core/analysis/tables/table_leftovers.h"

#include <utility>

#include "core/content/elements/page_element_sequence.h"
#include "core/content/elements/vector_image.h"

namespace Core {

namespace {

// Table coordinates already include the drawing's matrix, and the new path carries the same
// matrix, so points are taken back through its inverse. Under a scale of 2, x = 100 is stored as
// 50.
Math::Point ToPathSpace(const VectorImage& source, float x, float y) {
  Math::Point point(x, y);
  source.GetParams().matrix.GetInverse().TransformPoint(point);
  return point;
}

std::unique_ptr<VectorImage> DrawnLike(const VectorImage& source) {
  auto image = std::make_unique<VectorImage>(source.GetParams());
  image->SetPaintKind(source.GetPaintKind());
  return image;
}

}  // namespace

std::unique_ptr<VectorImage> MakeLinePiece(const LooseLine& record, const VectorImage& source) {
  auto piece = DrawnLike(source);
  const Math::Point from = ToPathSpace(source, record.x1, record.y1);
  const Math::Point to = ToPathSpace(source, record.x2, record.y2);
  piece->MoveTo(from.x, from.y);
  piece->LineTo(to.x, to.y);
  const std::int32_t kind = source.GetPaintKind();
  // A line of a filled bar is drawn as a stroke in the bar's colour.
  if (kind == EPK_Fill || kind == EPK_FillEvenOdd || kind == EPK_CloseFillStroke ||
      kind == EPK_CloseFillStrokeEvenOdd) {
    piece->SetPaintKind(EPK_Stroke);
    piece->EditParams().strokeColor = piece->GetParams().fillColor;
  }
  return piece;
}

// Walks the four edges and joins each pair of successive non-empty nodes that both belong to the
// element and have sides facing each other. If the nodes (2, 0), (2, 1) and (2, 2) of a top edge
// all qualify, there are two runs; if (2, 1) is empty, there is one from (2, 0) to (2, 2).
std::vector<std::pair<GridPosition, GridPosition>> FrameRuns(const TableGrid& grid, ElementId element) {
  std::vector<std::pair<GridPosition, GridPosition>> runs;
  const int top = grid.RowCount() - 1;
  const int right = grid.ColumnCount() - 1;
  if (top < 0 || right < 0) return runs;
  struct Edge {
    GridPosition start;
    int along;
    int steps;
  };
  const Edge edges[] = {{{top, 0}, 1, right}, {{top, right}, 3, top}, {{0, right}, 0, right}, {{0, 0}, 2, top}};
  for (const Edge& edge : edges) {
    // Reset for each edge: a corner ends one edge and starts the next, and no run may reach round
    // the bend.
    bool held = false;
    GridPosition previous;
    GridPosition at = edge.start;
    for (int step = 0; step <= edge.steps; ++step) {
      if (step > 0) grid.Adjacent(at, edge.along, at);
      const TableGridNode& node = grid.Node(at);
      if (TableGrid::IsEmpty(node)) continue;
      // A node of other elements breaks the chain, so the next run can only start at a later node
      // that holds this element.
      if (!node.elements.count(element)) {
        held = false;
        continue;
      }
      if (held && TableGrid::HasSide(grid.Node(previous), edge.along) &&
          TableGrid::HasSide(node, TableGrid::Opposite(edge.along))) {
        runs.emplace_back(previous, at);
      }
      previous = at;
      held = true;
    }
  }
  return runs;
}

std::unique_ptr<VectorImage> MakeFramePath(const TableGrid& grid, const VectorImage& source,
                                           const std::vector<std::pair<GridPosition, GridPosition>>& runs) {
  auto path = DrawnLike(source);
  for (std::size_t i = 0; i < runs.size(); ++i) {
    const auto& [from, to] = runs[i];
    // A new subpath starts only where a run does not begin at the end of the one before. Runs that
    // follow on become one polyline, so corners are joined rather than drawn as separate line
    // ends.
    if (i == 0 || !(runs[i - 1].second == from)) {
      const Math::Point start = ToPathSpace(source, grid.ColumnX(from.column), grid.RowY(from.row));
      path->MoveTo(start.x, start.y);
    }
    const Math::Point end = ToPathSpace(source, grid.ColumnX(to.column), grid.RowY(to.row));
    path->LineTo(end.x, end.y);
  }
  return path;
}

bool InsertBefore(PageElementSequence& content, const VectorImage* source, std::unique_ptr<VectorImage> element) {
  // Depth first through sequences and marked content, with a stack of its own.
  struct Place {
    PageElementSequence* sequence;
    std::size_t index;
  };
  std::vector<Place> stack{{&content, 0}};
  while (!stack.empty()) {
    Place& place = stack.back();
    if (place.index >= place.sequence->GetCount()) {
      stack.pop_back();
      continue;
    }
    // The index moves on before a nested sequence is pushed, for two reasons: the push may
    // invalidate `place`, and the search must resume after this child once the nested one is done.
    const std::size_t index = place.index++;
    PageElement* child = place.sequence->GetChild(index);
    const std::int32_t kind = child->GetKind();
    if (kind == EPEK_VectorImage && child == source) {
      place.sequence->Insert(std::move(element), index);
      return true;
    }
    if (kind == EPEK_Sequence || kind == EPEK_BMC || kind == EPEK_BDC) {
      if (auto* nested = dynamic_cast<PageElementSequence*>(child)) stack.push_back({nested, 0});
    }
  }
  // The element is owned by this call, so it is destroyed when no place was found.
  return false;
}

void ReinsertLeftovers(PageElementSequence& content, const std::vector<std::shared_ptr<Table>>& tables,
                       const std::vector<LooseLine>& loose, const std::vector<TableGrid>& outlineGrids,
                       const DrawingsById& drawings) {
  // Drawings used in no table are skipped below: they are not taken out with a table, and putting
  // their lines back would draw them twice.
  ElementIds used;
  for (const auto& table : tables) table->CollectElementIds(used, true);
  // Each piece goes directly before its source, so the order of insertion is kept: loose lines A
  // and B, then frame F, end up as A, B, F, source.
  for (const LooseLine& record : loose) {
    if (!used.count(record.element)) continue;
    const auto drawing = drawings.find(record.element);
    if (drawing == drawings.end()) continue;
    InsertBefore(content, drawing->second, MakeLinePiece(record, *drawing->second));
  }
  for (const TableGrid& grid : outlineGrids) {
    ElementIds elements;
    grid.CollectElements(elements);
    for (const ElementId e : elements) {
      if (!used.count(e)) continue;
      const auto drawing = drawings.find(e);
      if (drawing == drawings.end()) continue;
      const auto runs = FrameRuns(grid, e);
      // Without runs the element draws none of this outline, and no empty path is inserted.
      if (!runs.empty()) InsertBefore(content, drawing->second, MakeFramePath(grid, *drawing->second, runs));
    }
  }
}

}  // namespace Core
