#include "main/commands/navigation/go_to_page_action.h"

#include <cwctype>
#include <limits>
#include <string>
#include <utility>

#include "main/command/actions/cstring.h"
#include "main/command/actions/frame_accessors.h"
#include "main/command/command_ids.h"
#include "main/command/document_view_port.h"
#include "main/command/localization_port.h"

namespace Commands {

std::optional<int> ParsePageNumber(std::wstring_view text) {
  std::size_t at = 0;
  while (at < text.size() && std::iswspace(static_cast<wint_t>(text[at]))) ++at;
  bool negative = false;
  if (at < text.size() && (text[at] == L'+' || text[at] == L'-')) negative = text[at++] == L'-';
  long long value = 0;
  constexpr long long kLimit = static_cast<long long>(std::numeric_limits<int>::max()) + 1;
  for (; at < text.size() && text[at] >= L'0' && text[at] <= L'9'; ++at) {
    value = value * 10 + (text[at] - L'0');
    if (value > kLimit) return std::nullopt;
  }
  if (negative) value = -value;
  if (value > std::numeric_limits<int>::max() || value < std::numeric_limits<int>::min()) return std::nullopt;
  return static_cast<int>(value);
}

GoToPageAction::GoToPageAction() {
  SubscribeTo({CommandId::kGoToPrevPage, CommandId::kGoToNextPage, CommandId::kGoToHomePage, CommandId::kGoToEndPage});
}

void GoToPageAction::Execute(const ActionParams& params) {
  DocumentViewPort* view = GetActiveDocumentView();
  if (!view) return;
  std::optional<int> page;
  if (const auto* text = AsParams<CString>(params)) {
    page = ParsePageNumber(text->value);
  } else if (const auto* number = AsParams<int>(params)) {
    page = number->value;
  }
  if (page) {
    view->GoToPage(*page);
    view->UpdateCaret();
  }
  RefreshDependents(Params<int>(view->GetCentralPage()));
  Refresh(EmptyParams);
}

void GoToPageAction::Update(const ActionParams&) {
  Params<std::pair<CString, CString>> texts({CString(), CString()});
  if (DocumentViewPort* view = GetActiveDocumentView()) {
    SetEnabled(!(view->IsAtFirstPage() && view->IsAtLastPage()));
    const std::vector<int> shown = view->GetShownPages();
    std::wstring page;
    if (shown.empty()) {
      page = std::to_wstring(view->GetCentralPage());
    } else {
      page = std::to_wstring(shown.front());
      if (shown.size() > 1) page += L"-" + std::to_wstring(shown[1]);
    }
    LocalizationPort* localization = GetLocalization();
    const std::wstring of = localization ? localization->GetString("IDS_OF") : std::wstring(L"IDS_OF");
    texts.value = {CString(page), CString(L" " + of + L" " + std::to_wstring(view->GetPageCount()))};
  } else {
    Disable();
  }
  NotifyControls(texts);
}

}  // namespace Commands
