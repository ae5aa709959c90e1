#pragma once
// A combo box bound to its command's action: it runs the action with the text of its edit field
// (on Enter and when the field loses the focus) and shows the text the action sends. A text the
// user left as the action last showed it runs nothing: focusing the field and leaving it, or
// leaving it after Escape, changes nothing.
// A control kept as data that platform/ui's bars draw (Qt 6 Widgets); the XTP name is kept.

#include <memory>
#include <string>

#include "main/command/controls/xtp_action_button.h"

namespace Command {

class XTPActionCombo : public XTPActionButton {
 public:
  explicit XTPActionCombo(int id) : XTPActionButton(id) {}
  XTPActionCombo(std::shared_ptr<Action> action, int id) : XTPActionButton(std::move(action), id) {}
  XTPActionCombo() = default;

  void Execute() override;
  // A Params<CString> becomes the field's text.
  void Refresh(const ActionParams& params) override;
  void Copy(const XTPActionButton& source) override;
  std::unique_ptr<XTPActionButton> Clone() const override;

  const std::wstring& GetText() const { return text_; }
  // What the user typed; tells nobody (the field already shows it).
  void SetText(std::wstring text) { text_ = std::move(text); }
  // The field differs from the text the action last showed.
  bool IsEdited() const { return text_ != shown_; }
  // Gives up what was typed: the field shows the action's text again.
  void Revert();
  // The drop-down opens under the edit field, shifted right by the combo's label.
  bool GetDropDownUnderEdit() const { return dropDownUnderEdit_; }
  void SetDropDownUnderEdit(bool under) { dropDownUnderEdit_ = under; }
  // The user picks from the drop-down only; the field cannot be typed in.
  bool IsReadOnly() const { return readOnly_; }
  void SetReadOnly(bool readOnly) { readOnly_ = readOnly; }

 private:
  std::wstring text_;
  // The text the action last showed.
  std::wstring shown_;
  bool dropDownUnderEdit_ = false;
  bool readOnly_ = false;
};

}  // namespace Command
