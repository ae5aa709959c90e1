#include "core/document/history/fifo_multiple_action.h"

namespace Core {

void FIFOMultipleAction::Revert(Document* document) {
  for (const auto& step : steps_) step->Revert(document);
}

ActionLocation FIFOMultipleAction::GetRevertLocation() const {
  return steps_.empty() ? RollableAction::GetRevertLocation() : steps_.back()->GetRevertLocation();
}

}  // namespace Core
