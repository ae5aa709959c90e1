#include "main/ribbon/bar/ribbon_control_text.h"

#include <exception>

#include "common/localization/localization_manager.h"
#include "common/product_name.h"
#include "main/command/command_ids.h"

namespace Ribbon {

std::wstring RibbonControlText::Of(int id) {
  const Common::LocalizationManager& texts = Common::LocalizationManager::Instance();
  if (id == CommandId::kDefaultPageSize) return texts.GetString(L"IDC_PAGE_SETUP_PAGE_SIZE");
  const std::wstring& text = texts.GetStringById(id);
  if (id == CommandId::kWelcomer || id == CommandId::kOnlineHelp || id == CommandId::kShowWelcomer) {
    try {
      return (Common::LocalizationManager::MakeFormat(text) % Common::kProductNameW).str();
    } catch (const std::exception&) {
      // A damaged placeholder shows the text as it is.
      return text;
    }
  }
  return text;
}

RibbonControlTexts RibbonControlText::Split(const std::wstring& text, int id, bool actionEdit) {
  RibbonControlTexts texts;
  if (text.empty()) {
    texts.caption = texts.tooltip = texts.description = std::wstring();
    return texts;
  }
  // Runs between line breaks; empty runs are skipped, as the class library's tokenizer does.
  std::wstring first, second;
  int found = 0;
  std::size_t at = 0;
  while (found < 2 && at < text.size()) {
    const std::size_t start = text.find_first_not_of(L'\n', at);
    if (start == std::wstring::npos) break;
    const std::size_t end = text.find(L'\n', start);
    (found == 0 ? first : second) = text.substr(start, end == std::wstring::npos ? std::wstring::npos : end - start);
    ++found;
    at = end == std::wstring::npos ? text.size() : end;
  }
  if (id != CommandId::kOcrDownloadLabel) texts.description = first;
  std::wstring caption = second;
  if (caption.empty() && text.back() != L'\n') caption = first;
  if (!(actionEdit && id == CommandId::kGoToPage)) texts.caption = caption;
  if (id != CommandId::kOcrDownloadLabel) texts.tooltip = caption;
  return texts;
}

}  // namespace Ribbon
