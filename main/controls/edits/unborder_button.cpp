/*
 * Connects a command and a click handler to one push button of a dialog. Bind stores the dialog
 * and item id and then attaches to the command, whose state calls are passed on to that item. The
 * enabled and visible states live in the dialog, while the checked state and the style are kept
 * here.
 */
#include "main/controls/edits/unborder_button.h"

#include "main/command/actions/action.h"
#include "main/command/actions/action_params.h"
#include "platform/ui/dialog.h"

namespace Controls {

UnborderButton::UnborderButton(int commandId) : Command::ActionControl(commandId) {}

UnborderButton::~UnborderButton() = default;

void UnborderButton::Bind(Platform::Ui::Dialog& dialog, int id, int imageId, int imageSize) {
  dialog_ = &dialog;
  id_ = id;
  if (imageId != 0) dialog.SetItemImage(id, imageId, imageSize);
  // Applies a style chosen before the button had a window.
  dialog.SetItemFlat(id, theme_ == Theme::Flat);
  // The command pushes its state now that there is a window to show it.
  Attach();
}

unsigned UnborderButton::SetXButtonStyle(unsigned style, bool redraw) {
  const unsigned previous = style_;
  style_ = style;
  // The flat bit alone decides: 0x44 is flat, while 0x4 and 0 are both multi-line.
  theme_ = style & ButtonStyle::Flat ? Theme::Flat : Theme::Multiline;
  if (dialog_) {
    dialog_->SetItemFlat(id_, theme_ == Theme::Flat);
    if (redraw) dialog_->Invalidate();
  }
  return previous;
}

void UnborderButton::Enable() {
  if (dialog_) dialog_->EnableItem(id_, true);
}

void UnborderButton::Disable() {
  if (dialog_) dialog_->EnableItem(id_, false);
}

void UnborderButton::Check() {
  if (!dialog_) return;
  checked_ = true;
  dialog_->Invalidate();
}

void UnborderButton::Uncheck() {
  if (!dialog_) return;
  checked_ = false;
  dialog_->Invalidate();
}

void UnborderButton::Show() {
  if (dialog_) dialog_->ShowItem(id_, true);
}

void UnborderButton::Hide() {
  if (dialog_) dialog_->ShowItem(id_, false);
}

void UnborderButton::Execute() {
  // The action runs before the handler, so onClick sees the command's effects.
  if (const auto& action = GetAction()) action->Run(Command::ActionParams());
  if (onClick) onClick();
}

bool UnborderButton::OnButtonUp(bool inside) {
  if (!inside || !IsEnabled()) return false;
  Execute();
  return true;
}

// An unbound button counts as enabled, so OnButtonUp(true) runs it even without a window.
bool UnborderButton::IsEnabled() const { return !dialog_ || dialog_->IsItemEnabled(id_); }

bool UnborderButton::IsShown() const { return !dialog_ || dialog_->IsItemVisible(id_); }

}  // namespace Controls
