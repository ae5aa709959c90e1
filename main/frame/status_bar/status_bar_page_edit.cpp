#include "main/frame/status_bar/status_bar_page_edit.h"

#include "main/command/actions/action.h"
#include "main/command/actions/cstring.h"

namespace Frame {

StatusBarPageEdit::StatusBarPageEdit(std::shared_ptr<Command::Action> action, int id, Platform::Ui::StatusBarHost& bar,
                                     int pane, const StatusBarContext& context)
    : XTActionEdit(std::move(action), id, bar, pane), context_(context) {}

std::wstring StatusBarPageEdit::CountFromFirstDigit(const std::wstring& text) {
  const std::size_t digit = text.find_first_of(L"0123456789");
  return digit == std::wstring::npos ? std::wstring() : text.substr(digit);
}

void StatusBarPageEdit::Refresh(const Command::ActionParams& params) {
  const auto* texts = Command::AsParams<std::pair<Command::CString, Command::CString>>(params);
  if (!texts) {
    XTActionEdit::Refresh(params);
    return;
  }
  const std::wstring count = CountFromFirstDigit(texts->value.second);
  int width = bar_.MeasureText(count);
  const int layout = context_.activeLayout ? context_.activeLayout() : -1;
  if (layout == kFlipperLayout && count != L"1") width *= 2;
  const int extra = context_.scaleToScreenX ? context_.scaleToScreenX(kExtraWidth) : kExtraWidth;
  bar_.SetWidth(GetPane(), width + extra);
  SetText(texts->value.first);
}

bool StatusBarPageEdit::OnKeyDown(int key) {
  const bool taken = XTActionEdit::OnKeyDown(key);
  if (key == kEnter && context_.focusActiveView) context_.focusActiveView();
  return taken;
}

void StatusBarPageEdit::OnKillFocus() {
  if (const std::shared_ptr<Command::Action>& action = GetAction()) action->Refresh(Command::EmptyParams);
}

}  // namespace Frame
