#pragma once
// A status-bar pane that shows the second text of the pair its action refreshes it with (the page
// count beside the page box), fitted to that text.

#include "main/command/controls/action_control.h"
#include "platform/ui/status_bar_host.h"

namespace Frame {

class XTActionLabel : public Command::ActionControl {
 public:
  XTActionLabel(std::shared_ptr<Command::Action> action, Platform::Ui::StatusBarHost& bar);

  // The pane it fills; its width, padding and style start at 0.
  void SetPane(int pane);
  int GetPane() const { return pane_; }

  void Enable() override {}
  void Disable() override {}
  void Check() override {}
  void Uncheck() override {}
  void Show() override {}
  void Hide() override {}
  void Refresh(const Command::ActionParams& params) override;

 private:
  Platform::Ui::StatusBarHost& bar_;
  int pane_ = -1;
};

}  // namespace Frame
