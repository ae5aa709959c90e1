#pragma once
// One user command: its enabled, checked and visible state, the controls that show it, the work
// it does and the commands to refresh after it ran. Used on the GUI thread only.

#include <memory>
#include <utility>
#include <vector>

#include "main/command/actions/action_key.h"
#include "main/command/actions/action_params.h"

namespace Command {

class Action;
class ActionControl;

// A registry entry: its key and the action it holds (none until the registry fills it). Entries
// never move while the registry lives, so actions keep pointers to them.
using ActionRegistryEntry = std::pair<const ActionKey, std::shared_ptr<Action>>;

class Action {
 public:
  Action() = default;
  virtual ~Action() = default;
  Action(const Action&) = delete;
  Action& operator=(const Action&) = delete;

  // Writes the command's current value into `out` when it is a Params of a type it serves.
  virtual void GetValue(ActionParams& out);
  // Binds the control and pushes the current state to it.
  virtual void Connect(ActionControl* control);
  virtual void AddControl(ActionControl* control);
  // Removes every occurrence of the control.
  virtual void RemoveControl(ActionControl* control);
  // Runs before the enabled test of Run, so it runs for a disabled command too.
  virtual void BeforeExecute(const ActionParams& params);
  virtual void Execute(const ActionParams& params) = 0;
  virtual void RefreshDependents(const ActionParams& params);
  virtual void BeforeUpdate(const ActionParams& params);
  virtual void Update(const ActionParams& params) = 0;
  virtual void NotifyControls(const ActionParams& params);

  void Run(const ActionParams& params);
  void Refresh(const ActionParams& params);

  bool IsEnabled() const { return enabled_; }
  bool IsChecked() const { return checked_; }
  bool IsVisible() const { return visible_; }

  void Enable();
  void Disable();
  void SetEnabled(bool enabled);
  void Check();
  void Uncheck();
  void SetChecked(bool checked);
  void ToggleChecked();
  void SetVisible(bool visible);
  void Hide();

  ActionControl* FindControl() const;
  const std::vector<ActionControl*>& GetControls() const { return controls_; }
  const std::vector<const ActionRegistryEntry*>& GetDependents() const { return dependents_; }

 protected:
  // Names a command to refresh after this one ran; the entry is made when it is not registered yet.
  void Subscribe(int group, int id);

 private:
  void SendEnabled();
  void SendChecked();
  void SendVisible();

  bool enabled_ = false;
  bool checked_ = false;
  bool visible_ = true;
  std::vector<ActionControl*> controls_;
  std::vector<const ActionRegistryEntry*> dependents_;
};

}  // namespace Command
