#pragma once
// The Word output's table grid. A found cell that covers several rows is written as a vertical
// merge: its first grid row holds the cell with its text (merge mark 1) and each lower row a
// continuation cell without text (merge mark 2) that carries the side borders, the last one also
// the bottom. A cell text turned by a quarter turn records where it sits across the cell (its
// placement code, kept as its first line's alignment), so that the turned paragraph is aligned to
// the edge it lies against or centred.

#include <memory>

#include "common/math/matrix.h"
#include "common/math/rectangle.h"
#include "main/convert/preprocessing/tables/table_extractor.h"
#include "main/convert/word/objects/table_object.h"
#include "main/convert/word/objects/text_object.h"

namespace Converter::WordConverter {

class TextObjectBuilder;

// Placement codes of a turned cell text.
enum CellTextPlacement { kPlacementNone = 0, kPlacementAtEdge = 1, kPlacementMiddle = 2 };

// Where the text box lies across the cell, both in page space (y upwards), for a text turned by
// `angle` whole degrees.
int ClassifyCellText(const Math::Rectangle& cell, const Math::Rectangle& text, int angle);

class TableExtractor : public Preprocessing::TableExtractor<TableObject, TextObject> {
 public:
  using Cell = TableObject::CellType;

  using Preprocessing::TableExtractor<TableObject, TextObject>::TableExtractor;

  void FillCell(TableObject& object, const Core::Cell& found, const Preprocessing::CellIndices& indices,
                const Math::Matrix& transform, int rotation) override;
  void OnCellText(const Core::Cell& found, const Core::TextBlock& block,
                  const std::shared_ptr<TextObject>& text) override;

  // The found border's side (0 left, 1 top, 2 right, 3 bottom) that becomes the cell's side
  // `side` on a page turned by `rotation` degrees; a rotation that is no quarter turn reads as 0.
  static int SourceSide(int side, int rotation);
  static void SetCellBorder(const Core::CellBorder& border, Cell& cell, int side, const Math::Matrix& transform,
                            int rotation);

  // The text maker over the Word text step: only text objects that can stand in a cell. The
  // builder is borrowed and must outlive the maker.
  static TextMaker MakeTextMaker(TextObjectBuilder& builder);
};

}  // namespace Converter::WordConverter
