#include "main/frame/status_bar/status_bar_find_edit.h"

#include "main/command/command_ids.h"

namespace Frame {

StatusBarFindEdit::StatusBarFindEdit(std::shared_ptr<Command::Action> action, int id, Platform::Ui::StatusBarHost& bar,
                                     int pane, const StatusBarContext& context, Services services)
    : XTActionEdit(std::move(action), id, bar, pane), context_(context), services_(std::move(services)) {
  SetLimit(kLimit);
}

int StatusBarFindEdit::Message(const char* key, bool okCancel) const {
  return services_.message ? services_.message(key, okCancel) : kOk;
}

bool StatusBarFindEdit::OnChar(wchar_t character) {
  switch (character) {
    case 27:
      if (context_.focusActiveView && context_.focusActiveView() && services_.afterEscape) services_.afterEscape();
      return true;
    case 22: OnPaste(); return true;
    case 9:
    case 43:
    case 144: return true;
    default: break;
  }
  const bool fullBefore = GetText().size() >= kLimit;
  XTActionEdit::OnChar(character);
  if (fullBefore && GetText().size() >= kLimit) Message(kInputWarning, false);
  return true;
}

void StatusBarFindEdit::OnPaste() {
  const std::wstring clipboard = services_.clipboardText ? services_.clipboardText() : std::wstring();
  if (clipboard.size() > kLimit) {
    Message(kPasteWarning, false);
    ReplaceSelection(clipboard);
    return;
  }
  const std::size_t unselected = GetText().size() - (GetSelectionEnd() - GetSelectionStart());
  if (clipboard.size() + unselected >= kLimit && Message(kPasteQuestion, true) != kOk) return;
  ReplaceSelection(clipboard);
}

Platform::Ui::Menu StatusBarFindEdit::EditMenu() {
  Platform::Ui::Menu menu;
  menu.Append(CommandId::kUndo, L"&Undo");
  menu.AppendSeparator();
  menu.Append(CommandId::kCut, L"Cu&t");
  menu.Append(CommandId::kCopy, L"&Copy");
  menu.Append(CommandId::kPaste, L"&Paste");
  menu.Append(57632, L"&Delete");
  menu.AppendSeparator();
  menu.Append(57642, L"Select &All");
  return menu;
}

void StatusBarFindEdit::ContextMenuPoint(int boxLeft, int boxTop, int& x, int& y) {
  if (x == -1 && y == -1) {
    x = boxLeft + 5;
    y = boxTop + 5;
  }
}

}  // namespace Frame
