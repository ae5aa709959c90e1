/*
 * Keeps the text and selection of an edit and writes each text change through to its pane. Typed
 * characters and deletions end in ReplaceSelection, which enforces the limit and leaves a
 * collapsed caret. Enter hands the text to the action, and a refresh carrying a string replaces it
 * through SetText.
 */
#include "main/frame/status_bar/xt_action_edit.h"

#include <algorithm>

#include "main/command/actions/action.h"
#include "main/command/actions/cstring.h"

namespace Frame {

XTActionEdit::XTActionEdit(std::shared_ptr<Command::Action> action, int id, Platform::Ui::StatusBarHost& bar, int pane)
    : Command::ActionControl(std::move(action)), bar_(bar), id_(id), pane_(pane) {
  bar_.SetPadding(pane_, {});
  Attach();
}

void XTActionEdit::Enable() { bar_.SetEnabled(pane_, true); }
void XTActionEdit::Disable() { bar_.SetEnabled(pane_, false); }

// Goes through the virtual OnKeyDown, so an override of Enter applies here too.
void XTActionEdit::Execute() { OnKeyDown(kEnter); }

void XTActionEdit::Refresh(const Command::ActionParams& params) {
  if (const auto* text = Command::AsParams<Command::CString>(params)) SetText(text->value);
}

bool XTActionEdit::OnKeyDown(int key) {
  if (key == kEscape) return true;
  if (key == kEnter) {
    if (const std::shared_ptr<Command::Action>& action = GetAction())
      action->Run(Command::Params<Command::CString>(Command::CString(text_)));
    return true;
  }
  return false;
}

bool XTActionEdit::OnChar(wchar_t character) {
  if (character == 8) {
    std::size_t start = selStart_;
    // With no selection, Backspace widens it one character to the left: caret 3 in "abcd" selects
    // [2, 3) and leaves "abd". At position 0 nothing is removed, yet the key still counts as
    // handled.
    if (start == selEnd_ && start > 0) --start;
    selStart_ = start;
    ReplaceSelection(L"");
  } else if (character >= 32) {
    ReplaceSelection(std::wstring(1, character));
  } else {
    // Tab and the like move the focus as usual.
    return false;
  }
  return true;
}

void XTActionEdit::SetText(std::wstring text) {
  if (text.size() > limit_) text.resize(limit_);
  text_ = std::move(text);
  selStart_ = selEnd_ = text_.size();
  bar_.SetText(pane_, text_);
}

void XTActionEdit::SetSelection(std::size_t start, std::size_t end) {
  // Accepts the ends in either order and clamps them: (9, 2) on five characters gives [2, 5).
  // ReplaceSelection relies on start <= end <= size.
  selStart_ = std::min({start, end, text_.size()});
  selEnd_ = std::min(std::max(start, end), text_.size());
}

void XTActionEdit::DeleteForward() {
  if (selStart_ == selEnd_ && selEnd_ < text_.size()) ++selEnd_;
  ReplaceSelection(L"");
}

bool XTActionEdit::ReplaceSelection(const std::wstring& text) {
  const std::size_t kept = text_.size() - (selEnd_ - selStart_);
  // The selected characters free their room first: with limit 5, "abcde" and [1, 3) selected, 3
  // are kept and "xyz" goes in as "xy". The comparison prevents unsigned wraparound when the limit
  // was lowered below the kept length.
  const std::size_t room = limit_ > kept ? limit_ - kept : 0;
  const std::wstring inserted = text.substr(0, std::min(room, text.size()));
  // Empty input is a deletion and passes; text that finds no room leaves text and selection
  // untouched.
  if (inserted.empty() && !text.empty()) return false;
  text_.replace(selStart_, selEnd_ - selStart_, inserted);
  selStart_ = selEnd_ = selStart_ + inserted.size();
  bar_.SetText(pane_, text_);
  return true;
}

}  // namespace Frame
