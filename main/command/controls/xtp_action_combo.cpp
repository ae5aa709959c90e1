#include "main/command/controls/xtp_action_combo.h"

#include "main/command/actions/action.h"
#include "main/command/actions/cstring.h"

namespace Command {

void XTPActionCombo::Execute() {
  if (!IsEdited()) return;
  if (const std::shared_ptr<Action>& action = GetAction()) action->Run(Params<CString>(CString(text_)));
}

void XTPActionCombo::Refresh(const ActionParams& params) {
  const auto* text = AsParams<CString>(params);
  if (!text) return;
  text_ = text->value;
  shown_ = text_;
  Changed();
}

void XTPActionCombo::Revert() {
  text_ = shown_;
  Changed();
}

void XTPActionCombo::Copy(const XTPActionButton& source) {
  CopyState(source);
  if (const auto* combo = dynamic_cast<const XTPActionCombo*>(&source)) {
    text_ = combo->text_;
    shown_ = combo->shown_;
    dropDownUnderEdit_ = combo->dropDownUnderEdit_;
    readOnly_ = combo->readOnly_;
  }
  Attach();
}

std::unique_ptr<XTPActionButton> XTPActionCombo::Clone() const {
  auto copy = std::make_unique<XTPActionCombo>(GetAction(), GetId());
  copy->Copy(*this);
  return copy;
}

}  // namespace Command
