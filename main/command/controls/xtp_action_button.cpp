#include "main/command/controls/xtp_action_button.h"

#include "main/command/actions/action.h"
#include "main/command/actions/cstring.h"

namespace Command {

XTPActionButton::XTPActionButton(int id, ActionControl* source) : ActionControl(id), id_(id), source_(source) {
  Attach();
}

XTPActionButton::XTPActionButton(std::shared_ptr<Action> action, int id, ActionControl* source)
    : ActionControl(std::move(action)), id_(id), source_(source) {
  Attach();
}

void XTPActionButton::Execute() {
  const std::shared_ptr<Action>& action = GetAction();
  if (!action) return;
  if (!source_) {
    action->Run(EmptyParams);
    return;
  }
  Params<CString> text{CString()};
  source_->FillParams(text);
  action->Run(text);
}

void XTPActionButton::CopyState(const XTPActionButton& source) {
  id_ = source.id_;
  enabled_ = source.enabled_;
  checked_ = source.checked_;
  hidden_ = source.hidden_;
  beginGroup_ = source.beginGroup_;
  style_ = source.style_;
  width_ = source.width_;
  height_ = source.height_;
  iconId_ = source.iconId_;
  caption_ = source.caption_;
  tooltip_ = source.tooltip_;
  description_ = source.description_;
  source_ = source.source_;
  TakeAction(source.GetAction());
}

void XTPActionButton::Copy(const XTPActionButton& source) {
  CopyState(source);
  Attach();
}

std::unique_ptr<XTPActionButton> XTPActionButton::Clone() const {
  auto copy = std::make_unique<XTPActionButton>();
  copy->Copy(*this);
  return copy;
}

}  // namespace Command
