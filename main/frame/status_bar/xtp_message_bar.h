#pragma once
// The frame's message bar bound to the message-bar command (2681): shown while the command is
// visible (the active view's missing-font warning), with its text in the current language. The
// close button clears the active view's warning and hides the command until the warning comes
// again.
// platform/ui's message bar window shows it (Qt 6 Widgets); the XTP name is kept.

#include <boost/signals2/connection.hpp>

#include "main/command/command_ids.h"
#include "main/command/controls/action_control.h"

namespace Platform::Ui {
class MessageBarWindow;
}

namespace Frame {

class XTPMessageBar : public Command::ActionControl {
 public:
  static constexpr int kText = 6510;

  // `window` (not owned) is the bar's window; it outlives this control.
  XTPMessageBar(std::shared_ptr<Command::Action> action, Platform::Ui::MessageBarWindow& window, int textId = kText);
  ~XTPMessageBar() override;

  void Enable() override;
  void Disable() override;
  void Check() override {}
  void Uncheck() override {}
  void Show() override;
  void Hide() override;
  // A text parameter replaces the message.
  void Refresh(const Command::ActionParams& params) override;

  // The close button: the view's warning goes and the command hides.
  void OnClose();

 private:
  void SetMessageFromText();

  Platform::Ui::MessageBarWindow& window_;
  int textId_;
  boost::signals2::scoped_connection languageListener_;
};

}  // namespace Frame
