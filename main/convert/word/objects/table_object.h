#pragma once
// A table of the Word page: the grid of its cells and their texts. Tables always float, as a text
// box at the table's bounds holding the table's markup; a grid of more than 63 column boundaries
// exceeds what the word processor's tables hold and is left out.

#include <functional>
#include <memory>
#include <string>

#include "main/convert/preprocessing/tables/table_object.h"
#include "main/convert/word/objects/extracted_object.h"
#include "main/convert/word/objects/text_object.h"

namespace Converter::WordConverter {

class TableObject : public ExtractedObject,
                    public Preprocessing::TableObject<TableObject, TextObject>,
                    public std::enable_shared_from_this<TableObject> {
 public:
  // The table's WordprocessingML at the given offsets (centimetres).
  using MarkupWriter = std::function<std::wstring(GlobalContext&, TableObject&, float, float)>;
  static constexpr std::size_t kMaxColumnBoundaries = 63;

  explicit TableObject(const Math::Rectangle& tableBounds)
      : Preprocessing::TableObject<TableObject, TextObject>(tableBounds) {}

  void Write(GlobalContext& context, int layer) override;
  Math::Rectangle GetBounds() const override { return bounds; }

  // Another writer of the markup in place of GenerateTable.
  void SetMarkupWriter(MarkupWriter writer) { markup_ = std::move(writer); }

 private:
  MarkupWriter markup_;
};

}  // namespace Converter::WordConverter
