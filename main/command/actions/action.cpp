#include "main/command/actions/action.h"

#include <algorithm>

#include "main/command/actions/action_registry.h"
#include "main/command/controls/action_control.h"

namespace Command {

void Action::GetValue(ActionParams&) {}

void Action::Connect(ActionControl* control) {
  AddControl(control);
  if (enabled_) {
    control->Enable();
  } else {
    control->Disable();
  }
  if (checked_) {
    control->Check();
  } else {
    control->Uncheck();
  }
  if (visible_) {
    control->Show();
  } else {
    control->Hide();
  }
}

void Action::AddControl(ActionControl* control) { controls_.push_back(control); }

void Action::RemoveControl(ActionControl* control) { std::erase(controls_, control); }

void Action::BeforeExecute(const ActionParams&) {}

void Action::RefreshDependents(const ActionParams& params) {
  for (const ActionRegistryEntry* entry : dependents_) {
    const std::shared_ptr<Action> action = entry->second;
    if (!action) continue;
    action->BeforeUpdate(params);
    action->Update(params);
    action->NotifyControls(params);
  }
}

void Action::BeforeUpdate(const ActionParams&) {}

void Action::NotifyControls(const ActionParams& params) {
  // A control may unbind itself while refreshed: walk a copy.
  const std::vector<ActionControl*> controls = controls_;
  for (ActionControl* control : controls) control->Refresh(params);
}

void Action::Run(const ActionParams& params) {
  BeforeExecute(params);
  if (enabled_) Execute(params);
  RefreshDependents(EmptyParams);
}

void Action::Refresh(const ActionParams& params) {
  BeforeUpdate(params);
  Update(params);
  NotifyControls(params);
}

void Action::SendEnabled() {
  for (ActionControl* control : controls_) {
    if (enabled_) {
      control->Enable();
    } else {
      control->Disable();
    }
  }
}

void Action::SendChecked() {
  for (ActionControl* control : controls_) {
    if (checked_) {
      control->Check();
    } else {
      control->Uncheck();
    }
  }
}

void Action::SendVisible() {
  for (ActionControl* control : controls_) {
    if (visible_) {
      control->Show();
    } else {
      control->Hide();
    }
  }
}

void Action::Enable() {
  if (enabled_) return;
  enabled_ = true;
  SendEnabled();
}

void Action::Disable() {
  enabled_ = false;
  SendEnabled();
}

void Action::SetEnabled(bool enabled) {
  enabled_ = enabled;
  SendEnabled();
}

void Action::Check() {
  if (checked_) return;
  checked_ = true;
  SendChecked();
}

void Action::Uncheck() {
  if (!checked_) return;
  checked_ = false;
  SendChecked();
}

void Action::SetChecked(bool checked) {
  if (checked == checked_) return;
  checked_ = checked;
  SendChecked();
}

void Action::ToggleChecked() {
  checked_ = !checked_;
  SendChecked();
}

void Action::SetVisible(bool visible) {
  if (visible == visible_) return;
  visible_ = visible;
  SendVisible();
}

void Action::Hide() {
  if (!visible_) return;
  visible_ = false;
  SendVisible();
}

ActionControl* Action::FindControl() const {
  const auto found =
      std::find_if(controls_.begin(), controls_.end(), [](ActionControl* c) { return c->IsCommandBarControl(); });
  return found == controls_.end() ? nullptr : *found;
}

void Action::Subscribe(int group, int id) { dependents_.push_back(&ActionRegistry::FindEntry(group, id)); }

}  // namespace Command
