#pragma once
// An undo step for edits that move text out from under the caret (text edits, a header or footer
// made from page content): applied or reverted, it detaches the document's caret, so that no
// selection is left shown over text that has moved and the calling thread binds the caret anew
// before using it.

#include "core/document/history/rollable_action.h"

namespace Core {

class ResetCaretAction : public RollableAction {
 public:
  ResetCaretAction() : RollableAction(0, -1) {}

  void Apply(Document* document) override;
  void Revert(Document* document) override;
};

}  // namespace Core
