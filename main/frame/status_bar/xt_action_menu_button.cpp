/*
 * Builds a popup menu from the owned items each time it opens, so their current hidden, enabled
 * and checked states apply. The choice is mapped back to an item, which then executes itself.
 * Refreshes keep the pane's text and icon in step with the action and the items.
 */
#include "main/frame/status_bar/xt_action_menu_button.h"

#include "main/command/actions/action.h"
#include "main/command/actions/cstring.h"
#include "platform/ui/menu.h"
#include "platform/ui/modal.h"

namespace Frame {

XTActionMenuButton::XTActionMenuButton(std::shared_ptr<Command::Action> action, int id,
                                       Platform::Ui::StatusBarHost& bar)
    : XTActionButton(std::move(action), id, bar, Platform::Ui::StatusBarHost::PaneKind::MenuButton) {
  Attach();
}

// A text id of 0 leaves the caption out of the menu, whatever the text.
void XTActionMenuButton::SetCaptionLabel(int textId, std::wstring text) {
  labelId_ = textId;
  labelText_ = std::move(text);
}

void XTActionMenuButton::AddControl(std::unique_ptr<Command::XTPActionButton> control) {
  if (control) items_.push_back(std::move(control));
}

int XTActionMenuButton::OpenMenu() {
  // Items of one action share its command id; the menu tells them apart by position.
  Platform::Ui::Menu menu;
  if (labelId_ != 0) menu.Append(-1, labelText_, false);
  bool any = false;
  for (std::size_t i = 0; i < items_.size(); ++i) {
    const Command::XTPActionButton& item = *items_[i];
    if (item.IsHidden()) continue;
    if (item.BeginsGroup()) menu.AppendSeparator();
    // Ids are the item's index plus one, which keeps 0 free for a dismissed menu. Hidden items
    // still use up their number: with the second of three hidden, the entries are 1 and 3, and 3
    // finds items_[2].
    menu.Append(static_cast<int>(i) + 1, item.GetCaption(), item.IsEnabled(), item.IsChecked());
    any = true;
  }
  // A caption alone does not open a menu.
  if (!any) return 0;
  int x = 0;
  int y = 0;
  bar_.GetMenuPoint(GetPane(), x, y);
  const int chosen = Platform::Ui::Modal::PopupMenu(menu, x, y);
  if (chosen <= 0 || chosen > static_cast<int>(items_.size())) return 0;
  Command::XTPActionButton& item = *items_[static_cast<std::size_t>(chosen - 1)];
  item.Execute();
  return item.GetId();
}

void XTActionMenuButton::Refresh(const Command::ActionParams& params) {
  if (const auto* text = Command::AsParams<Command::CString>(params)) bar_.SetText(GetPane(), text->value);
  // The icon is worked out on every refresh, even when the parameters carry no string.
  int icon = GetId();
  for (const auto& item : items_) {
    if (item->IsChecked()) {
      icon = item->GetId();
      break;
    }
  }
  bar_.SetIcon(GetPane(), icon);
}

}  // namespace Frame
