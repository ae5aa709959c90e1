#include "main/dialogs/skin/dialog_text.h"

#include "common/localization/localization_manager.h"

namespace Dialogs {

std::wstring DialogText(const std::wstring& key, const wchar_t* english) {
  const std::wstring& text = Common::LocalizationManager::Instance().GetString(key);
  return text.empty() ? std::wstring(english) : text;
}

std::wstring DialogTextById(int id, const wchar_t* english) {
  const std::wstring& text = Common::LocalizationManager::Instance().GetStringById(id);
  return text.empty() ? std::wstring(english) : text;
}

std::wstring DialogShortText(const std::wstring& key, const wchar_t* english) {
  std::wstring text = Common::LocalizationManager::Instance().LoadString(key);
  return text.empty() ? std::wstring(english) : text;
}

}  // namespace Dialogs
