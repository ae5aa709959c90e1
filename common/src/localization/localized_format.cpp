#include "common/localization/localized_format.h"

#include "common/localization/localization_manager.h"

namespace Common {

std::wstring FormatLocalizedText(const std::wstring& text, const std::vector<std::wstring>& arguments) {
  try {
    boost::wformat format = LocalizationManager::MakeFormat(text);
    for (const std::wstring& argument : arguments) format % argument;
    return format.str();
  } catch (const std::exception&) {
    return {};
  }
}

std::wstring LocalizedFormat(const std::wstring& key, const std::wstring& argument) {
  return FormatLocalizedText(LocalizationManager::Instance().GetString(key), {argument});
}

std::wstring LocalizedFormat2(const std::wstring& key, const std::wstring& first, const std::wstring& second) {
  return FormatLocalizedText(LocalizationManager::Instance().GetString(key), {first, second});
}

}  // namespace Common
