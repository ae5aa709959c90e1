#pragma once
// The status bar's quick-find box: at most 1,024 characters, with a warning ("Quick Find") when
// typing or pasting would pass that; Escape gives the document the focus, Tab, "+" and 144 never
// reach the text. Its context menu is the standard edit menu.

#include <functional>
#include <string>

#include "main/command/command_ids.h"
#include "main/frame/status_bar/status_bar_context.h"
#include "main/frame/status_bar/xt_action_edit.h"
#include "platform/ui/menu.h"

namespace Frame {

class StatusBarFindEdit : public XTActionEdit {
 public:
  static constexpr std::size_t kLimit = 1024;
  static constexpr const char* kInputWarning = "IDS_STATUS_BAR_FIND_EDIT_INPUT_WARNING";
  static constexpr const char* kPasteWarning = "IDS_STATUS_BAR_FIND_EDIT_PASTE_WARNING";
  static constexpr const char* kPasteQuestion = "IDS_STATUS_BAR_FIND_EDIT_PASTE_WARNING2";
  // Dialog results.
  static constexpr int kOk = 1;
  static constexpr int kCancel = 2;

  // The messages and the clipboard as the box uses them.
  struct Services {
    // Shows the text of `key` with the caption "Quick Find"; with `okCancel` the buttons OK and
    // Cancel, else OK alone. The id of the button pressed.
    std::function<int(const std::string& key, bool okCancel)> message;
    std::function<std::wstring()> clipboardText;
    // After Escape: the notification and the refresh that the commands expect.
    std::function<void()> afterEscape;
  };

  StatusBarFindEdit(std::shared_ptr<Command::Action> action, int id, Platform::Ui::StatusBarHost& bar, int pane,
                    const StatusBarContext& context, Services services);

  // A typed character (WM_CHAR); true when the box took it.
  bool OnChar(wchar_t character) override;
  void OnPaste();
  // The edit menu (resource 9317's second pop-up), as data.
  static Platform::Ui::Menu EditMenu();
  // The menu's point: at the box plus 5, 5 when opened from the keyboard (-1, -1).
  static void ContextMenuPoint(int boxLeft, int boxTop, int& x, int& y);

 private:
  int Message(const char* key, bool okCancel) const;

  const StatusBarContext& context_;
  Services services_;
};

}  // namespace Frame
