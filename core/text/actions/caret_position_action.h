#pragma once
// Puts the caret where an edit found it (revert) or left it (apply): the calling thread's binding,
// the anchor and the position. The selection highlight is left to CaretSelectionAction.

#include "core/document/history/rollable_action.h"
#include "core/text/actions/caret_state.h"

namespace Core {

class CaretPositionAction : public RollableAction {
 public:
  // The caret must outlive the action.
  CaretPositionAction(CCaret& caret, const CaretState& before, const CaretState& after)
      : RollableAction(1, -1), caret_(caret), before_(before), after_(after) {}

  void Apply(Document*) override {
    mode_ = 0;
    Place(after_);
  }
  void Revert(Document*) override {
    mode_ = 1;
    Place(before_);
  }

 private:
  void Place(const CaretState& state) {
    if (caret_.GetBoundContainer() != state.container) caret_.SetBoundContainer(state.container);
    caret_.SetAnchor(state.anchor);
    caret_.SetPosition(state.position);
  }

  CCaret& caret_;
  const CaretState before_;
  const CaretState after_;
};

}  // namespace Core
