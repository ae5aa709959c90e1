#pragma once
// A status-bar button pane bound to the action of its command id: the pane shows the action's
// state, and a click runs the action (or the executor's run, when another control executes for
// it, as the find box does for its search button).

#include "main/command/controls/action_control.h"
#include "platform/ui/status_bar_host.h"

namespace Frame {

class XTActionButton : public Command::ActionControl {
 public:
  static constexpr int kDefaultWidth = 22;

  // Adds the pane after the last one, then attaches. `executor` is not owned and may be null.
  XTActionButton(std::shared_ptr<Command::Action> action, int id, Platform::Ui::StatusBarHost& bar,
                 Command::ActionControl* executor = nullptr);

  void Enable() override;
  void Disable() override;
  void Check() override;
  void Uncheck() override;
  void Show() override;
  void Hide() override;
  void Execute() override;
  void Refresh(const Command::ActionParams&) override {}

  int GetPane() const { return pane_; }
  int GetId() const { return id_; }

 protected:
  XTActionButton(std::shared_ptr<Command::Action> action, int id, Platform::Ui::StatusBarHost& bar,
                 Platform::Ui::StatusBarHost::PaneKind kind);

  Platform::Ui::StatusBarHost& bar_;

 private:
  int id_;
  int pane_;
  Command::ActionControl* executor_ = nullptr;
};

}  // namespace Frame
