#include "main/command/controls/action_control.h"

#include <utility>

#include "main/command/actions/action.h"
#include "main/command/actions/action_registry.h"

namespace Command {

ActionControl::ActionControl(int id) : action_(ActionRegistry::Get(id)) {}

ActionControl::ActionControl(std::shared_ptr<Action> action) : action_(std::move(action)) {}

ActionControl::~ActionControl() {
  if (action_) action_->RemoveControl(this);
}

void ActionControl::FillParams(ActionParams&) {}

void ActionControl::TakeAction(const std::shared_ptr<Action>& action) {
  if (action_ == action) return;
  if (action_) action_->RemoveControl(this);
  action_ = action;
}

void ActionControl::Attach() {
  if (!action_) return;
  // Once only, also for a copy made with the action it then copies.
  action_->RemoveControl(this);
  action_->Connect(this);
}

}  // namespace Command
