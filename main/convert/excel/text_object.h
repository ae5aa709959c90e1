#pragma once
// A cell text of the spreadsheet output: lines of styled runs and the box they take in output
// space, with the alignment that arranging the cell's texts gives it.

#include <cstdint>
#include <vector>

#include "common/math/rectangle.h"
#include "main/convert/excel/extracted_object.h"
#include "main/convert/preprocessing/text_run.h"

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
};

}  // namespace Converter::ExcelConverter
