#include "core/document/history/action_history.h"

namespace Core {

ActionHistory::~ActionHistory() { Clear(); }

int ActionHistory::Push(std::unique_ptr<RollableAction> action) {
  if (!action) return current_;
  // The redo tail goes newest first.
  while (GetLast() > current_) actions_.pop_back();
  actions_.push_back(std::move(action));
  current_ = GetLast();
  ++pushes_;
  return current_;
}

std::unique_ptr<RollableAction> ActionHistory::TakeLast() {
  if (actions_.empty() || current_ != GetLast()) return nullptr;
  std::unique_ptr<RollableAction> last = std::move(actions_.back());
  actions_.pop_back();
  current_ = GetLast();
  return last;
}

ActionLocation ActionHistory::Undo(Document* document) {
  if (current_ == -1) return ActionLocation{};
  RollableAction& action = *actions_[static_cast<std::size_t>(current_)];
  action.Revert(document);
  --current_;
  return action.GetRevertLocation();
}

ActionLocation ActionHistory::Redo(Document* document) {
  if (current_ == GetLast()) return ActionLocation{};
  ++current_;
  RollableAction& action = *actions_[static_cast<std::size_t>(current_)];
  action.Apply(document);
  return action.GetApplyLocation();
}

int ActionHistory::Clear() {
  while (!actions_.empty()) actions_.pop_back();
  actions_.shrink_to_fit();
  current_ = -1;
  return current_;
}

}  // namespace Core
