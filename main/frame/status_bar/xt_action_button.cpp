/*
 * Creates a pane in the bar, turns the control's state calls into calls on that pane, and runs a
 * command on execution. The public constructor delegates to the protected one and then attaches.
 * Derived classes use the protected one directly and call Attach themselves, so virtual calls made
 * while attaching reach their own overrides.
 */
#include "main/frame/status_bar/xt_action_button.h"

#include "main/command/actions/action.h"

namespace Frame {

using Platform::Ui::StatusBarHost;

XTActionButton::XTActionButton(std::shared_ptr<Command::Action> action, int id, StatusBarHost& bar,
                               Command::ActionControl* executor)
    : XTActionButton(std::move(action), id, bar, StatusBarHost::PaneKind::Button) {
  executor_ = executor;
  Attach();
}

XTActionButton::XTActionButton(std::shared_ptr<Command::Action> action, int id, StatusBarHost& bar,
                               StatusBarHost::PaneKind kind)
    : Command::ActionControl(std::move(action)), bar_(bar), id_(id), pane_(bar.AddPane(id, kind)) {
  bar_.SetBorders(pane_, false);
  // The command id doubles as the icon id.
  bar_.SetIcon(pane_, id);
  bar_.SetText(pane_, L"");
  bar_.SetPadding(pane_, {});
  if (kind == StatusBarHost::PaneKind::Button) bar_.SetWidth(pane_, kDefaultWidth);
}

void XTActionButton::Enable() { bar_.SetEnabled(pane_, true); }
void XTActionButton::Disable() { bar_.SetEnabled(pane_, false); }
void XTActionButton::Check() { bar_.SetChecked(pane_, true); }
void XTActionButton::Uncheck() { bar_.SetChecked(pane_, false); }
void XTActionButton::Show() { bar_.SetHidden(pane_, false); }
void XTActionButton::Hide() { bar_.SetHidden(pane_, true); }

void XTActionButton::Execute() {
  // An executor takes precedence, and this control's own action is then not run.
  if (executor_) {
    executor_->Execute();
  } else if (const std::shared_ptr<Command::Action>& action = GetAction()) {
    action->Run(Command::EmptyParams);
  }
}

}  // namespace Frame
