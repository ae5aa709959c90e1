#pragma once
// Shows (mode 1) or hides (mode 0) the caret's selection on apply, the opposite on revert, and
// records where the caret stands for the view to scroll to: the middle of the symbol at the
// caret's position, on its page. A caret without a position leaves the last place recorded
// ({-1, none} before any).

#include "common/math/point.h"
#include "core/document/history/rollable_action.h"

namespace Core {

class CCaret;

class CaretSelectionAction : public RollableAction {
 public:
  // The caret must outlive the action.
  CaretSelectionAction(CCaret& caret, int mode);

  void Apply(Document*) override { Run(mode_ == 1); }
  void Revert(Document*) override { Run(mode_ != 1); }
  ActionLocation GetRevertLocation() const override { return {page_, location_}; }
  ActionLocation GetApplyLocation() const override { return {page_, location_}; }

 private:
  void Run(bool shown);

  CCaret& caret_;
  Math::Point location_;
};

}  // namespace Core
