#pragma once
// An edit field of a command bar bound to its command's action, with an optional label behind
// it (the page count behind the page number). It runs the action with its text and lends the
// text to a button that has it as its source. A refresh with a pair of texts sets the field and
// the label; the field then takes the width of the label's number, at least kMinimumWidth pixels,
// twice that number's width in the page-flipping layout.
// A control kept as data that platform/ui's bars draw (Qt 6 Widgets); the XTP name is kept.

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "main/command/controls/xtp_action_button.h"

namespace Command {

class XTPActionEdit : public XTPActionButton {
 public:
  static constexpr int kMinimumWidth = 40;
  static constexpr int kFlipperLayout = 4;
  // Single line, centred: the label's text format.
  static constexpr unsigned kLabelFormat = 33;

  explicit XTPActionEdit(int id) : XTPActionButton(id) {}
  XTPActionEdit(std::shared_ptr<Action> action, int id) : XTPActionButton(std::move(action), id) {}
  XTPActionEdit() = default;

  // The width that a label gives the field: the part from its first digit to its end measured,
  // doubled in the flipper layout, and never below the minimum.
  static int LabelFieldWidth(std::wstring_view label, int layout,
                             const std::function<int(const std::wstring&)>& measure);

  void Execute() override;
  void FillParams(ActionParams& params) override;
  // A Params<std::pair<CString, CString>>: the field's text and the label.
  void Refresh(const ActionParams& params) override;
  void Copy(const XTPActionButton& source) override;
  std::unique_ptr<XTPActionButton> Clone() const override;

  const std::wstring& GetText() const { return text_; }
  // What the user typed; tells nobody (the field already shows it).
  void SetText(std::wstring text) { text_ = std::move(text); }
  // Gives up what was typed: the field shows the action's text again.
  void Revert();
  const std::wstring& GetLabel() const { return label_; }
  void SetShowLabel(bool show) { showLabel_ = show; }
  bool HasLabel() const { return showLabel_ && !label_.empty(); }
  unsigned GetLabelFormat() const { return labelFormat_; }
  // The text is right-aligned in the field.
  bool IsRightAligned() const { return rightAligned_; }
  void SetRightAligned(bool right) { rightAligned_ = right; }

  // Measures text in the field's font; none measures every text as 0 wide.
  std::function<int(const std::wstring&)> measureText;

 private:
  std::wstring text_;
  // The text the action last showed.
  std::wstring shown_;
  std::wstring label_;
  bool showLabel_ = false;
  bool rightAligned_ = false;
  unsigned labelFormat_ = kLabelFormat;
};

}  // namespace Command
