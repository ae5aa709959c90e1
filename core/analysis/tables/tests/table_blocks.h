#pragma once
// Text blocks of a given frame for the table tests: no words, one paragraph of the height.

#include "core/textmodel/paragraph.h"
#include "core/textmodel/text_block.h"

namespace Core::AnalysisTest {

// A block whose frame has its top-left corner at (left, top) and is turned by `angle` about the
// page origin, mirrored when asked.
inline TextBlock FramedBlock(float left, float top, float width, float height, float angle = 0, bool mirrored = false) {
  TextBlock block(Math::Point(left, top), width, angle, mirrored);
  Paragraph paragraph{ParagraphFormat{}};
  paragraph.SetHeight(height);
  block.AppendParagraph(paragraph);
  return block;
}

}  // namespace Core::AnalysisTest
