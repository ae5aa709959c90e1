#pragma once
// Scales a text block: its width by the factor, and the size of the caret's typing attributes by
// the same factor, so that text typed next matches the scaled text (the phrases themselves are
// scaled by the paragraph and word-part steps that go with this one).

#include "core/document/history/rollable_action.h"
#include "core/text/text_position.h"

namespace Core {

class TextBlockScaleAction : public RollableAction {
 public:
  // Raises std::invalid_argument for a factor that is not above 0: revert divides by it.
  TextBlockScaleAction(const TextPosition& position, float factor);

  void Apply(Document* document) override;
  void Revert(Document* document) override;

 private:
  void ScaleTypingSize(Document* document, bool apply) const;

  TextPosition position_;
  float factor_;
  float oldWidth_ = 0;
};

}  // namespace Core
