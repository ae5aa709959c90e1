#pragma once
// Turned text as word art: each line a text path on the plain-text word-art shape type (VML shape
// type 136), turned and sized to the line's upright box. The shape type is written once per output
// file, before its first word art.

#include <cstdint>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "common/math/rectangle.h"
#include "main/convert/preprocessing/text/link_object.h"
#include "main/convert/preprocessing/text/text_run.h"
#include "main/convert/word/vml/vml_attribute_builder.h"

namespace Converter {
class FontRepository;
}

namespace Converter::WordConverter {

// The runs of one word-art line, each written as a line of its own.
using WordArtRuns = std::vector<Preprocessing::TextRun>;

class WordArtExporter {
 public:
  static void GenerateWordArtShapeType(std::wostream& out);
  static void GenerateWordArt(VmlAttributeBuilder& shape, const std::wstring& text);
};

void WriteWordArt(std::wostream& out, const FontRepository* fonts, const WordArtRuns& runs, float rotation,
                  std::uint8_t flip, const Math::Rectangle& rect, int zIndex,
                  const std::shared_ptr<Preprocessing::LinkObject>& link);

}  // namespace Converter::WordConverter
