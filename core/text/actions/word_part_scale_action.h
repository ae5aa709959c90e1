#pragma once
// Scales one word part, or in a word's separator slot the separator: its phrase's matrix
// uniformly, its rise and its spacing (a separator's extra width).

#include "common/math/matrix.h"
#include "core/document/history/rollable_action.h"
#include "core/text/text_position.h"

namespace Core {

class WordPartScaleAction : public RollableAction {
 public:
  WordPartScaleAction(const TextPosition& position, float factor);

  void Apply(Document* document) override { Run(document, true); }
  void Revert(Document* document) override { Run(document, false); }

 private:
  void Run(Document* document, bool apply);

  TextPosition position_;
  float factor_;
  Math::Matrix oldMatrix_;
  float oldRise_ = 0;
  float oldSpacing_ = 0;
};

}  // namespace Core
