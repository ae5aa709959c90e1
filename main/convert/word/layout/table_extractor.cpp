/*
 * Supplies the Word side of the shared table extraction: how a found cell spreads over grid slots
 * and where a turned text lies across its cell. FillCell changes the cell the grid already holds
 * and puts continuation cells into the slots below a tall one. OnCellText measures the text in
 * page space, lets ClassifyCellText judge the gaps above and below it, and stores the code in the
 * first line's alignment. Border sides go through the shared Preprocessing helpers, which take the
 * page's turn into account.
 */
#include "main/convert/word/layout/table_extractor.h"

#include <algorithm>
#include <cmath>
#include <cwctype>
#include <string>

#include "common/math/tetragon.h"
#include "core/analysis/tables/cell.h"
#include "core/content/text/phrase.h"
#include "core/textmodel/text_block.h"
#include "main/convert/word/layout/text_object_builder.h"

namespace Converter::WordConverter {

namespace {

// Whole degrees, halves away from zero, as the cell writer turns the same text.
int WordCellTextDegrees(float angle) {
  // lround has no defined result for NaN or infinity, so these read as 0, an angle for which
  // ClassifyCellText can still answer middle but not edge. Otherwise 89.5 gives 90 and -89.5 gives
  // -90.
  if (!std::isfinite(angle)) return 0;
  return static_cast<int>(std::lround(angle));
}

// The block-frame box of the block's phrases that are not only blanks, turned into page space
// (y upwards): its height there is the text's extent across the cell's rows.
Math::Rectangle WordCellTextPageBox(const Core::TextBlock& block) {
  Math::Rectangle box;
  // The first phrase box seeds the union, so the default rectangle never takes part in it.
  bool first = true;
  for (Core::PhraseIterator at = block.GetPhraseIterator(); !(at == block.GetPhraseEndIterator()) && !at.AtEnd();
       at.Next()) {
    const Core::CPhrase* phrase = at.Current();
    if (phrase == nullptr) continue;
    const std::wstring text = phrase->GetText();
    // all_of is true for an empty string, so a phrase without characters is skipped like a blank
    // one.
    if (std::all_of(text.begin(), text.end(), [](wchar_t c) { return std::iswspace(static_cast<wint_t>(c)) != 0; }))
      continue;
    Math::Rectangle rect = phrase->GetPlacementRect();
    rect.Normalize();
    if (first) {
      box = rect;
    } else {
      box.Union(rect);
    }
    first = false;
  }
  if (first) return {};
  Math::Rectangle onPage = block.MapRectangle(box).GetBound();
  onPage.Normalize();
  return onPage;
}

}  // namespace

int ClassifyCellText(const Math::Rectangle& cell, const Math::Rectangle& text, int angle) {
  Math::Rectangle r = cell;
  Math::Rectangle x = text;
  r.Normalize();
  x.Normalize();
  const float above = r.top - x.top;
  const float below = x.bottom - r.bottom;
  const float hi = std::max(above, below);
  const float lo = std::min(above, below);
  const float h = x.top - x.bottom;
  // The gaps count as equal when the smaller is at least three quarters of the larger. In a cell
  // from 0 to 100, a text from 40 to 60 has gaps of 40 and 40.
  if (lo >= 0.75f * hi) return kPlacementMiddle;
  // A small text may sit less evenly if both gaps exceed one and a half times its height. A text
  // from 60 to 64 in that cell has gaps of 36 and 40 + 20 = 60: 36 is below 45 but at least 30, so
  // it is in the middle.
  if (lo / 1.5f > h && hi / 1.5f > h && lo >= 0.5f * hi) return kPlacementMiddle;
  // 270 reads as -90 and -270 as 90, as the cell's text direction does.
  if (angle == -90 || angle == 270) return 2 * above <= below && above <= h / 2 ? kPlacementAtEdge : kPlacementNone;
  // The mirror of the case above, with the gap below as the near one. It must be at most half the
  // far gap and half the text's height; a text reaching past the edge has a negative gap and still
  // passes.
  if (angle == 90 || angle == -270) return 2 * below <= above && below <= h / 2 ? kPlacementAtEdge : kPlacementNone;
  return kPlacementNone;
}

int TableExtractor::SourceSide(int side, int rotation) { return Preprocessing::TurnedSourceSide(side, rotation); }

void TableExtractor::SetCellBorder(const Core::CellBorder& border, Cell& cell, int side, const Math::Matrix& transform,
                                   int rotation) {
  Preprocessing::SetTurnedCellSide(border, cell, side, transform, rotation);
}

void TableExtractor::FillCell(TableObject& object, const Core::Cell& found, const Preprocessing::CellIndices& indices,
                              const Math::Matrix& transform, int rotation) {
  // This guard also keeps the clamps below valid: std::clamp needs its low limit not above its
  // high one, and firstRow + 1 is at most the row count only when firstRow lies inside the grid.
  if (indices.firstRow >= object.grid.size() || indices.firstColumn >= object.grid[indices.firstRow].size()) return;
  const std::shared_ptr<Cell>& first = object.grid[indices.firstRow][indices.firstColumn];
  if (!first) return;
  // An edge that is not among the boundaries (or lies before the start) is taken as the grid's
  // edge or one row or column on: the cell never reaches outside the grid.
  const std::size_t rowEnd = std::clamp(indices.lastRow, indices.firstRow + 1, object.grid.size());
  const std::size_t columnEnd =
      std::clamp(indices.lastColumn, indices.firstColumn + 1, object.grid[indices.firstRow].size());
  // The last indices are ends, one past the last slot. With two rows, first 0 and last 3 clamp to
  // an end of 2, so two rows; a last of 0 clamps to 1, so one row.
  const int rows = static_cast<int>(rowEnd - indices.firstRow);
  const int columns = static_cast<int>(columnEnd - indices.firstColumn);
  const auto border = found.GetBorder();
  const Core::CellBackground& background = found.GetBackground();
  const auto fill = [&background](Cell& cell) {
    cell.hasBackground = background.present ? 1 : 0;
    cell.backgroundColour = static_cast<std::int32_t>(background.colour & 0xFFFFFFu);
  };

  if (border) {
    SetCellBorder(*border, *first, Preprocessing::kLeftSide, transform, rotation);
    SetCellBorder(*border, *first, Preprocessing::kRightSide, transform, rotation);
    SetCellBorder(*border, *first, Preprocessing::kTopSide, transform, rotation);
    // In a taller cell the bottom belongs to the last continuation cell, so it is left off here.
    if (rows == 1) SetCellBorder(*border, *first, Preprocessing::kBottomSide, transform, rotation);
  }
  first->rowSpan = rows;
  first->columnSpan = columns;
  if (rows > 1) {
    first->mergeMark = 1;
    for (std::size_t row = indices.firstRow + 1; row < rowEnd; ++row) {
      auto below = std::make_shared<Cell>();
      below->columnSpan = columns;
      below->mergeMark = 2;
      fill(*below);
      if (border) {
        SetCellBorder(*border, *below, Preprocessing::kLeftSide, transform, rotation);
        SetCellBorder(*border, *below, Preprocessing::kRightSide, transform, rotation);
        if (row + 1 == rowEnd) SetCellBorder(*border, *below, Preprocessing::kBottomSide, transform, rotation);
      }
      // Replaces whatever cell stood in the slot. A row too short to have this column gets no
      // continuation cell.
      if (indices.firstColumn < object.grid[row].size()) object.grid[row][indices.firstColumn] = std::move(below);
    }
  }
  fill(*first);
}

void TableExtractor::OnCellText(const Core::Cell& found, const Core::TextBlock& block,
                                const std::shared_ptr<TextObject>& text) {
  if (!text || text->lines.empty() || text->rotation == 0.0f) return;
  Preprocessing::TextLine& line = text->lines.front();
  if (line.spans.size() >= 2) return;
  const Math::Rectangle box = WordCellTextPageBox(block);
  if (box.IsEmpty()) return;
  // The code overwrites the alignment even when it is kPlacementNone, so a turned text that
  // reaches this point does not keep its earlier value.
  line.alignment = ClassifyCellText(found.GetRect(), box, WordCellTextDegrees(text->rotation));
}

// The builder may also return a RotatedTextObject; the cast turns that into null, and OnCellText
// accepts a null text.
TableExtractor::TextMaker TableExtractor::MakeTextMaker(TextObjectBuilder& builder) {
  return [&builder](const Core::TextBlock& block, const Core::PhraseIterator& begin, const Core::PhraseIterator& end,
                    const Math::Matrix& transform, int rotation,
                    const Preprocessing::LinkRecords& links) -> std::shared_ptr<TextObject> {
    // Text at any angle but a quarter turn cannot stand in a cell; the cell analysis keeps it out.
    return std::dynamic_pointer_cast<TextObject>(
        builder.BuildTextObject(TextRange{block, begin, end}, transform, rotation, links));
  };
}

}  // namespace Converter::WordConverter
