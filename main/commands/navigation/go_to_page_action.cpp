#include "main/commands/navigation/go_to_page_action.h"

#include <cwctype>
#include <limits>
#include <string>
#include <utility>

#include "main/command/actions/cstring.h"
#include "main/command/actions/frame_accessors.h"
#include "main/command/command_ids.h"
#include "main/command/localization_port.h"
#include "main/command/view_navigation_port.h"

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

void GoToPageAction::Execute(const Command::ActionParams& params) {
  Command::ViewNavigationPort* view = Command::GetActiveView<Command::ViewNavigationPort>();
  if (!view) return;
  std::optional<int> page;
  if (const auto* text = Command::AsParams<Command::CString>(params)) {
    page = ParsePageNumber(text->value);
  } else if (const auto* number = Command::AsParams<int>(params)) {
    page = number->value;
  }
  if (page) {
    view->GoToPage(*page);
    view->UpdateCaret();
  }
  RefreshDependents(Command::Params<int>(view->GetCentralPage()));
  Refresh(Command::EmptyParams);
}

void GoToPageAction::Update(const Command::ActionParams&) {
  Command::Params<std::pair<Command::CString, Command::CString>> texts({Command::CString(), Command::CString()});
  if (Command::ViewNavigationPort* view = Command::GetActiveView<Command::ViewNavigationPort>()) {
    SetEnabled(!(view->IsAtFirstPage() && view->IsAtLastPage()));
    const std::vector<int> shown = view->GetShownPages();
    std::wstring page;
    if (shown.empty()) {
      page = std::to_wstring(view->GetCentralPage());
    } else {
      page = std::to_wstring(shown.front());
      if (shown.size() > 1) page += L"-" + std::to_wstring(shown[1]);
    }
    Command::LocalizationPort* localization = Command::GetLocalization();
    const std::wstring of = localization ? localization->GetString("IDS_OF") : std::wstring(L"IDS_OF");
    texts.value = {Command::CString(page), Command::CString(L" " + of + L" " + std::to_wstring(view->GetPageCount()))};
  } else {
    Disable();
  }
  NotifyControls(texts);
}

}  // namespace Commands
