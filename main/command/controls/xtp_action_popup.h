#pragma once
// A command-bar button with a drop-down bar of further controls; clicking it opens the bar. A copy
// takes clones of the bar's controls, so a popup cloned into another bar shows the same menu.
// A control kept as data that platform/ui's bars draw (Qt 6 Widgets); the XTP name is kept.

#include <memory>
#include <vector>

#include "main/command/controls/xtp_action_button.h"

namespace Command {

class XTPActionPopup : public XTPActionButton {
 public:
  explicit XTPActionPopup(int id) : XTPActionButton(id) {}
  XTPActionPopup(std::shared_ptr<Action> action, int id) : XTPActionButton(std::move(action), id) {}
  XTPActionPopup() = default;

  // Appends a control to the drop-down bar; the control, or null when `control` is.
  XTPActionButton* AddBarControl(std::unique_ptr<XTPActionButton> control);
  const std::vector<std::unique_ptr<XTPActionButton>>& GetBarControls() const { return bar_; }
  // Icons of the bar's controls, in pixels (16 unless set).
  int GetBarIconSize() const { return barIconSize_; }
  void SetBarIconSize(int size) { barIconSize_ = size; }
  // The arrow opens the bar, the main part runs the action.
  virtual bool IsSplit() const { return false; }

  void Copy(const XTPActionButton& source) override;
  std::unique_ptr<XTPActionButton> Clone() const override;

 private:
  std::vector<std::unique_ptr<XTPActionButton>> bar_;
  int barIconSize_ = 16;
};

}  // namespace Command
