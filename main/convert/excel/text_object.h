#pragma once
// A cell text of the spreadsheet output: lines of styled runs and the box they take in output
// space, with the alignment that arranging the cell's texts gives it.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "common/math/rectangle.h"
#include "main/convert/excel/extracted_object.h"
#include "main/convert/preprocessing/text/text_run.h"

namespace Converter::ExcelConverter {

class TextObject : public ExtractedObject {
 public:
  std::vector<std::vector<Preprocessing::TextRun>> lines;
  Math::Rectangle box;
  // Degrees.
  float angle = 0;
  // The source block's mirrored flag.
  std::uint8_t flag = 0;
  int indent = 0;
  int verticalAlignment = 0;
  int horizontalAlignment = 3;
  std::uint8_t fontFlag = 0;
  // Written as a number instead of a string.
  bool numeric = false;
  // Height of each line in output space, parallel to `lines` where set; a blank line has 0.
  std::vector<float> lineHeights;

  // The line's height; a line without a recorded height shares the box's height with the others.
  float LineHeight(std::size_t line) const {
    if (line < lineHeights.size()) return lineHeights[line];
    if (lines.empty()) return 0;
    const float height = box.bottom > box.top ? box.bottom - box.top : box.top - box.bottom;
    return height / static_cast<float>(lines.size());
  }
};

}  // namespace Converter::ExcelConverter
