#pragma once
// Turns a table that the page analysis found into a converter's grid: boundaries from the distinct
// edge values of its cells in output space, each found cell placed where it starts with its spans,
// and its text blocks made into the converter's text objects in reading order. Each converter
// finishes a cell its own way (FillCell) and may refine the grid (BuildGrid).
//
// A table whose distinct edges exceed kMaxGridEdges in either direction is not laid out as a grid
// (hatching or a chart, not a table, and a sheet of that size is unusable): its cells' texts go out
// one below the other in a single column.

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <functional>
#include <iostream>
#include <memory>
#include <set>
#include <utility>
#include <vector>

#include "common/math/matrix.h"
#include "common/math/point.h"
#include "common/math/rectangle.h"
#include "core/analysis/tables/cell.h"
#include "core/analysis/tables/cell_border.h"
#include "core/analysis/tables/item.h"
#include "core/textmodel/phrase_iterator.h"
#include "core/textmodel/text_block.h"
#include "main/convert/preprocessing/tables/cell.h"
#include "main/convert/preprocessing/tables/table_object.h"
#include "main/convert/preprocessing/text/link_object.h"

namespace Converter::Preprocessing {

using LinkRecord = LinkObject;
using LinkRecords = std::shared_ptr<std::vector<std::shared_ptr<LinkRecord>>>;

// Boundary positions of a found cell: rows top first, columns left first. A position that is not
// found is the number of boundaries.
struct CellIndices {
  std::size_t firstRow = 0;
  std::size_t lastRow = 0;
  std::size_t firstColumn = 0;
  std::size_t lastColumn = 0;
};

constexpr std::size_t kMaxGridEdges = 1000;

// A cell text's angle and box, under the names its converter gives them.
template <class TextObjectT>
float CellTextAngle(const TextObjectT& text) {
  if constexpr (requires { text.angle; }) {
    return text.angle;
  } else {
    return text.rotation;
  }
}

template <class TextObjectT>
const Math::Rectangle& CellTextBox(const TextObjectT& text) {
  if constexpr (requires { text.box; }) {
    return text.box;
  } else {
    return text.bounds;
  }
}

// Sets the cell's side `side` from the found border's side that a page turned by `rotation`
// brings there, its width mapped to output units by `transform` (a magnitude; 0 when not finite).
template <class CellT>
void SetTurnedCellSide(const Core::CellBorder& border, CellT& cell, int side, const Math::Matrix& transform,
                       int rotation) {
  const int source = TurnedSourceSide(side, rotation);
  float width = border.GetWidth(source);
  float height = width;
  transform.TransformSize(width, height);
  CellSide& target = cell.borders[static_cast<std::size_t>(side & 3)];
  target.colour = border.GetColour(source);
  target.width = std::isfinite(width) ? std::fabs(width) : 0.0f;
  target.present = border.IsVisible(source) ? 1 : 0;
}

// The rectangle in output space, upper edge (smaller y) in top.
inline Math::Rectangle ToOutputRect(Math::Rectangle rect, const Math::Matrix& transform) {
  transform.TransformRectangle(rect);
  if (rect.top > rect.bottom) std::swap(rect.top, rect.bottom);
  return rect;
}

template <class TableObjectT, class TextObjectT>
class TableExtractor {
 public:
  using CellType = Cell<TableObjectT, TextObjectT>;
  // Makes a text object from a stretch of a block's phrases; null for nothing to write.
  using TextMaker = std::function<std::shared_ptr<TextObjectT>(
      const Core::TextBlock& block, const Core::PhraseIterator& begin, const Core::PhraseIterator& end,
      const Math::Matrix& transform, int rotation, const LinkRecords& links)>;

  explicit TableExtractor(TextMaker textMaker) : textMaker_(std::move(textMaker)) {}
  virtual ~TableExtractor() = default;
  TableExtractor(const TableExtractor&) = delete;
  TableExtractor& operator=(const TableExtractor&) = delete;

  virtual std::shared_ptr<TableObjectT> CreateTableObject(Core::Item& table, const Math::Matrix& transform,
                                                          int rotation, const LinkRecords& links) {
    auto object = std::make_shared<TableObjectT>(ToOutputRect(table.GetRect(), transform));
    BuildGrid(table, *object, transform);
    if (object->rowBoundaries.size() > kMaxGridEdges || object->columnBoundaries.size() > kMaxGridEdges) {
      std::clog << "kelo: a table of " << object->rowBoundaries.size() << " by " << object->columnBoundaries.size()
                << " edges is written as text\n";
      FillTextColumn(table, *object, transform, rotation, links);
      return object;
    }
    FillCells(table, *object, transform, rotation, links);
    return object;
  }

  virtual void BuildGrid(Core::Item& table, TableObjectT& object, const Math::Matrix& transform) {
    std::set<float> ys;
    std::set<float> xs;
    CollectEdges(table, transform, ys, xs, nullptr);
    SetBoundaries(object, ys, xs);
  }

  virtual void FillCell(TableObjectT& object, const Core::Cell& found, const CellIndices& indices,
                        const Math::Matrix& transform, int rotation) = 0;

  virtual void OnCellText(const Core::Cell& /*found*/, const Core::TextBlock& /*block*/,
                          const std::shared_ptr<TextObjectT>& /*text*/) {}

  void FillCells(Core::Item& table, TableObjectT& object, const Math::Matrix& transform, int rotation,
                 const LinkRecords& links) {
    object.AllocateGrid();
    std::vector<Core::Cell*> cells;
    table.CollectCells(cells);
    for (const Core::Cell* found : cells) {
      const CellIndices indices = LocateCell(*found, object, transform);
      if (object.grid.empty() || indices.firstRow >= object.grid.size() ||
          indices.firstColumn >= object.grid.front().size()) {
        continue;
      }
      auto cell = std::make_shared<CellType>();
      // A later cell at the same place replaces an earlier one.
      object.grid[indices.firstRow][indices.firstColumn] = cell;
      CollectCellText(*cell, *found, transform, rotation, links);
      FillCell(object, *found, indices, transform, rotation);
    }
  }

  static CellIndices LocateCell(const Core::Cell& found, const TableObjectT& object, const Math::Matrix& transform) {
    const Math::Rectangle rect = ToOutputRect(found.GetRect(), transform);
    CellIndices indices;
    indices.firstRow = Position(object.rowBoundaries, rect.top);
    indices.lastRow = Position(object.rowBoundaries, rect.bottom);
    indices.firstColumn = Position(object.columnBoundaries, rect.left);
    indices.lastColumn = Position(object.columnBoundaries, rect.right);
    return indices;
  }

  // The empty rectangle when an index lies outside the boundaries.
  static Math::Rectangle GetCellRect(const TableObjectT& object, const CellIndices& indices) {
    const std::size_t rows = object.rowBoundaries.size();
    const std::size_t columns = object.columnBoundaries.size();
    if (indices.firstColumn >= columns || indices.lastColumn >= columns || indices.firstRow >= rows ||
        indices.lastRow >= rows) {
      return Math::Rectangle();
    }
    return Math::Rectangle(object.columnBoundaries[indices.firstColumn], object.rowBoundaries[indices.firstRow],
                           object.columnBoundaries[indices.lastColumn], object.rowBoundaries[indices.lastRow]);
  }

  void CollectCellText(CellType& cell, const Core::Cell& found, const Math::Matrix& transform, int rotation,
                       const LinkRecords& links) {
    for (const Core::TextBlock& block : found.GetTextBlocks()) {
      std::shared_ptr<TextObjectT> text;
      if (textMaker_) {
        text = textMaker_(block, block.GetPhraseIterator(), block.GetPhraseEndIterator(), transform, rotation, links);
      }
      OnCellText(found, block, text);
      if (text) cell.texts.push_back(std::move(text));
    }
    if (cell.texts.empty()) return;
    // One rule for the whole cell, the first text's: choosing it per pair would not order texts of
    // mixed angles consistently, and a sort must not be handed such a comparison.
    const float angle = CellTextAngle(*cell.texts.front());
    std::sort(cell.texts.begin(), cell.texts.end(),
              [angle](const auto& a, const auto& b) { return CompareAtAngle(angle, *a, *b); });
  }

  // Reading order of a cell's texts, by a's angle: right to left at 90 degrees, left to right at
  // 270, otherwise top to bottom.
  static bool CompareCellTexts(const TextObjectT& a, const TextObjectT& b) {
    return CompareAtAngle(CellTextAngle(a), a, b);
  }

  static bool CompareAtAngle(float angle, const TextObjectT& a, const TextObjectT& b) {
    if (angle == 90.0f || angle == -270.0f) return CellTextBox(a).right > CellTextBox(b).right;
    if (angle == -90.0f || angle == 270.0f) return CellTextBox(a).left < CellTextBox(b).left;
    return CellTextBox(a).top < CellTextBox(b).top;
  }

 protected:
  // One row per cell with text, in enumeration order, over the table's width.
  void FillTextColumn(Core::Item& table, TableObjectT& object, const Math::Matrix& transform, int rotation,
                      const LinkRecords& links) {
    std::vector<Core::Cell*> cells;
    table.CollectCells(cells);
    std::vector<std::shared_ptr<CellType>> rows;
    for (const Core::Cell* found : cells) {
      auto cell = std::make_shared<CellType>();
      CollectCellText(*cell, *found, transform, rotation, links);
      if (!cell->texts.empty()) rows.push_back(std::move(cell));
    }
    const Math::Rectangle& bounds = object.bounds;
    object.columnBoundaries = {bounds.left, bounds.right};
    object.rowBoundaries.clear();
    const double height = static_cast<double>(bounds.bottom) - bounds.top;
    for (std::size_t i = 0; i <= rows.size(); ++i) {
      object.rowBoundaries.push_back(
          static_cast<float>(bounds.top + (rows.empty() ? 0.0 : height * static_cast<double>(i) / rows.size())));
    }
    object.rowCount = static_cast<int>(rows.size());
    object.columnCount = 1;
    object.grid.clear();
    for (auto& cell : rows) object.grid.push_back({std::move(cell)});
  }

  // Inserts every cell's edges in output space; `remember` receives each mapped cell rectangle
  // with its found cell.
  static void CollectEdges(Core::Item& table, const Math::Matrix& transform, std::set<float>& ys, std::set<float>& xs,
                           const std::function<void(const Core::Cell&, const Math::Rectangle&)>& remember) {
    std::vector<Core::Cell*> cells;
    table.CollectCells(cells);
    for (const Core::Cell* found : cells) {
      Math::Rectangle rect = found->GetRect();
      transform.TransformRectangle(rect);
      ys.insert(rect.top);
      ys.insert(rect.bottom);
      xs.insert(rect.left);
      xs.insert(rect.right);
      if (remember) remember(*found, rect);
    }
  }

  static void SetBoundaries(TableObjectT& object, const std::set<float>& ys, const std::set<float>& xs) {
    object.rowBoundaries.assign(ys.begin(), ys.end());
    object.columnBoundaries.assign(xs.begin(), xs.end());
    object.rowCount = static_cast<int>(ys.size()) - 1;
    object.columnCount = static_cast<int>(xs.size()) - 1;
  }

  // Exact equality: boundaries are the very values the cells' edges map to.
  static std::size_t Position(const std::vector<float>& boundaries, float value) {
    const auto found = std::find(boundaries.begin(), boundaries.end(), value);
    return static_cast<std::size_t>(found - boundaries.begin());
  }

 private:
  TextMaker textMaker_;
};

}  // namespace Converter::Preprocessing
