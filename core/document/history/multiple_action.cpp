#include "core/document/history/multiple_action.h"

namespace Core {

void MultipleAction::Add(std::unique_ptr<RollableAction> step) {
  if (step) steps_.push_back(std::move(step));
}

void MultipleAction::Apply(Document* document) {
  for (const auto& step : steps_) step->Apply(document);
}

void MultipleAction::Revert(Document* document) {
  for (auto it = steps_.rbegin(); it != steps_.rend(); ++it) (*it)->Revert(document);
}

ActionLocation MultipleAction::GetRevertLocation() const {
  return steps_.empty() ? RollableAction::GetRevertLocation() : steps_.front()->GetRevertLocation();
}

ActionLocation MultipleAction::GetApplyLocation() const {
  return steps_.empty() ? RollableAction::GetApplyLocation() : steps_.back()->GetApplyLocation();
}

}  // namespace Core
