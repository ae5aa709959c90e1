#pragma once
// A status-bar button pane that opens a menu of command-bar buttons (the fit, layout and zoom
// menus). The pane shows the icon of the first checked item, its own when none is checked, and
// the text its action refreshes it with.

#include <memory>
#include <string>
#include <vector>

#include "main/command/controls/xtp_action_button.h"
#include "main/frame/status_bar/xt_action_button.h"

namespace Frame {

class XTActionMenuButton : public XTActionButton {
 public:
  XTActionMenuButton(std::shared_ptr<Command::Action> action, int id, Platform::Ui::StatusBarHost& bar);

  // A disabled item at the top of the menu.
  void SetCaptionLabel(int textId, std::wstring text);
  void AddControl(std::unique_ptr<Command::XTPActionButton> control);
  const std::vector<std::unique_ptr<Command::XTPActionButton>>& GetControls() const { return items_; }
  int GetCaptionLabelId() const { return labelId_; }
  void SetCaptionLabelText(std::wstring text) { labelText_ = std::move(text); }

  // Opens the menu under the pane; the chosen item runs its action. The chosen item's command id,
  // 0 when the menu was dismissed.
  int OpenMenu();
  void Execute() override { OpenMenu(); }
  void Refresh(const Command::ActionParams& params) override;

 private:
  int labelId_ = 0;
  std::wstring labelText_;
  std::vector<std::unique_ptr<Command::XTPActionButton>> items_;
};

}  // namespace Frame
