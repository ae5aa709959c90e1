#pragma once
// Scales a paragraph's indents, and its line spacing when that is an exact advance (a multiple
// of the line height scales with the text by itself).

#include "core/document/history/rollable_action.h"
#include "core/text/text_position.h"
#include "core/textmodel/paragraph_format.h"

namespace Core {

class ParagraphScaleAction : public RollableAction {
 public:
  ParagraphScaleAction(const TextPosition& position, float factor);

  void Apply(Document* document) override;
  void Revert(Document* document) override;

 private:
  TextPosition position_;
  float factor_;
  ParagraphIndents oldIndents_;
  std::int32_t oldSpacingMode_ = ELSM_Multiple;
  float oldSpacing_ = 1.0f;
};

}  // namespace Core
