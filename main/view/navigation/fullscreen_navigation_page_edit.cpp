#include "main/view/navigation/fullscreen_navigation_page_edit.h"

#include <charconv>
#include <string>

#include "platform/ui/dialog.h"

namespace View {

void FullscreenNaviPageEdit::Bind(Platform::Ui::Dialog& dialog, int id) {
  dialog_ = &dialog;
  id_ = id;
  Platform::Ui::EditFilter filter;
  filter.onChar = [this](char32_t c, const Platform::Ui::EditState&) { return OnChar(c); };
  dialog.SetItemFilter(id, filter);
  dialog.SetItemFocusHandler(id, [this] { dialog_->SetItemText(id_, L""); });
}

boost::signals2::connection FullscreenNaviPageEdit::ConnectPageEntered(const std::function<void(int)>& handler) {
  return pageEntered_.connect(handler);
}

std::optional<int> FullscreenNaviPageEdit::ParsePage(std::wstring_view text) {
  std::string narrow;
  for (wchar_t c : text) {
    if (c != L'-' && (c < L'0' || c > L'9')) return std::nullopt;
    narrow += static_cast<char>(c);
  }
  int value = 0;
  const char* end = narrow.data() + narrow.size();
  const auto [stop, error] = std::from_chars(narrow.data(), end, value);
  // Too large for 32 bits is refused, never wrapped into another page.
  if (narrow.empty() || error != std::errc() || stop != end) return std::nullopt;
  return value;
}

bool FullscreenNaviPageEdit::OnChar(char32_t c) {
  if (c == U'\r') {
    if (const auto page = ParsePage(dialog_->ItemText(id_)); page && *page >= 0) pageEntered_(*page);
    return false;
  }
  // Digits and the editing keys go in; anything else typed is refused.
  return (c >= U'0' && c <= U'9') || c < 0x20;
}

}  // namespace View
