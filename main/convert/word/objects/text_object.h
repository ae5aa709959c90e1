#pragma once
// Text of the Word page that reads with the page, or at a quarter turn: it may flow as paragraphs
// of the main text, and otherwise floats as a text box of its lines. Text turned by exactly a
// quarter turn never flows.

#include "main/convert/preprocessing/text/text_object.h"
#include "main/convert/word/objects/extracted_object.h"

namespace Converter::WordConverter {

class TextObject : public Preprocessing::TextObject, public ExtractedObject {
 public:
  explicit TextObject(const Placement& placement);

  bool IsFlowText() const override { return flowText_; }
  void ClearFlowText() override { flowText_ = false; }
  void Write(GlobalContext& context, int layer) override;
  Math::Rectangle GetBounds() const override { return bounds; }
  // Segments the builder laid out over all lines.
  int GetSegmentCount() const { return segmentCount_; }
  void SetSegmentCount(int count) { segmentCount_ = count; }

 private:
  bool flowText_ = true;
  int segmentCount_ = 0;
};

}  // namespace Converter::WordConverter
