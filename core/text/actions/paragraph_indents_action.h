#pragma once
// Gives a paragraph other indents. Apply and revert are one exchange of the paragraph's four
// values with the four the step holds, so each run undoes the one before.

#include "core/document/history/rollable_action.h"
#include "core/text/text_position.h"
#include "core/textmodel/paragraph_format.h"

namespace Core {

class ParagraphIndentsAction : public RollableAction {
 public:
  ParagraphIndentsAction(const TextPosition& position, const ParagraphIndents& indents);

  void Apply(Document* document) override { Exchange(document); }
  void Revert(Document* document) override { Exchange(document); }

 private:
  void Exchange(Document* document);

  TextPosition position_;
  ParagraphIndents indents_;
};

}  // namespace Core
