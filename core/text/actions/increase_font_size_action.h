#pragma once
// Steps the font size of the phrase at a position one rung of the ladder (NextFontSize) up or
// down; both sizes are fixed when the step is made.

#include "common/math/matrix.h"
#include "core/document/history/rollable_action.h"
#include "core/text/text_position.h"

namespace Core {

class IncreaseFontSizeAction : public RollableAction {
 public:
  IncreaseFontSizeAction(const TextPosition& position, bool increase);

  void Apply(Document* document) override { Run(document, true); }
  void Revert(Document* document) override { Run(document, false); }
  float GetOldSize() const { return oldSize_; }
  float GetNewSize() const { return newSize_; }

 private:
  void Run(Document* document, bool apply);

  TextPosition position_;
  float newSize_ = 0;
  float oldSize_ = 0;
  // The phrase's matrix before the last apply: revert puts it back as it was, where setting the
  // old size again would scale it back only to float precision.
  Math::Matrix oldMatrix_;
};

}  // namespace Core
