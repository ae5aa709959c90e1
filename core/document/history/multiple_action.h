#pragma once
// Undoable steps applied first to last and reverted last to first, as one step.

#include <memory>
#include <vector>

#include "core/document/history/rollable_action.h"

namespace Core {

class MultipleAction : public RollableAction {
 public:
  MultipleAction() : RollableAction(1, -1) {}

  // Takes the step without applying it: callers either add steps they have already applied, or
  // apply the whole compound afterwards.
  void Add(std::unique_ptr<RollableAction> step);
  bool IsEmpty() const { return steps_.empty(); }
  std::size_t GetStepCount() const { return steps_.size(); }

  void Apply(Document* document) override;
  void Revert(Document* document) override;
  // The first step's, the last one reverted.
  ActionLocation GetRevertLocation() const override;
  // The last step's, the last one applied.
  ActionLocation GetApplyLocation() const override;

 protected:
  std::vector<std::unique_ptr<RollableAction>> steps_;
};

}  // namespace Core
