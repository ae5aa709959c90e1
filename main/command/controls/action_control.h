#pragma once
// What an action sees of a control bound to it: the look of its state, a run with the control's
// own parameter and a refresh with typed values. Widgets implement it in the GUI layer; the
// command core knows no widget. A control that holds its action detaches from it when destroyed.

#include <memory>

namespace Command {

class Action;
struct ActionParams;

class ActionControl {
 public:
  // Unbound until a copy gives it an action.
  ActionControl() = default;
  // The action registered under the id (none for an unknown id); not attached yet.
  explicit ActionControl(int id);
  explicit ActionControl(std::shared_ptr<Action> action);
  virtual ~ActionControl();
  ActionControl(const ActionControl&) = delete;
  ActionControl& operator=(const ActionControl&) = delete;

  virtual void Enable() = 0;
  virtual void Disable() = 0;
  virtual void Check() = 0;
  virtual void Uncheck() = 0;
  virtual void Show() = 0;
  virtual void Hide() = 0;
  // Runs the bound action with this control's parameter.
  virtual void Execute() {}
  // Whether this is a command-bar control of the ribbon (copied into the custom tab).
  virtual bool IsCommandBarControl() const { return false; }
  virtual void Refresh(const ActionParams& params) = 0;
  // Writes the control's current value into `params` when it is of a type the control serves.
  virtual void FillParams(ActionParams& params);

  const std::shared_ptr<Action>& GetAction() const { return action_; }

 protected:
  // Takes another control's action (a copy), releasing the previous one.
  void TakeAction(const std::shared_ptr<Action>& action);
  // Attaches this finished control: the action pushes its state at once.
  void Attach();

 private:
  std::shared_ptr<Action> action_;
};

}  // namespace Command
