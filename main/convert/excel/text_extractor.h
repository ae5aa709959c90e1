#pragma once
// How a cell's text sits in the workbook: several texts of a cell merged into one, the alignment
// and indent read from where the text sits inside the cell, blank lines where no alignment gives
// the vertical position, and small numbers (day numbers, counts) marked numeric.

#include <memory>
#include <string>
#include <vector>

#include "common/math/rectangle.h"
#include "main/convert/excel/text_object.h"

namespace Converter::ExcelConverter {

class TextExtractor {
 public:
  using Texts = std::vector<std::shared_ptr<TextObject>>;

  // Left edges within this of each other count as one edge (centimetres).
  static constexpr float kEdgeTolerance = 0.2f;

  // Leaves at most one text object in `texts`, aligned in `cell`.
  static void AnalyseCellText(Texts& texts, const Math::Rectangle& cell);

  static int ChooseCommonAlignment(const Texts& texts);
  static void MergeTextObjects(Texts& texts);
  static void AlignHorizontally(TextObject& text, const Math::Rectangle& cell, int alignment);
  static bool SetIndent(TextObject& text, const Math::Rectangle& cell, int alignment);
  // False when the text keeps the top alignment only for want of a better one.
  static bool AlignVertically(TextObject& text, const Math::Rectangle& cell);
  static void AddBlankLinesAbove(TextObject& text, const Math::Rectangle& cell);
  static bool IsSmallNumber(const TextObject& text);
  // The whole text as a classic-locale number; false for anything else, blanks included.
  static bool ParseNumber(const std::wstring& text, float& value);
};

}  // namespace Converter::ExcelConverter
