/*
 * Picks the interface font face from a language number; the parameterless form passes in the
 * localization manager's current language.
 */
#include "main/dialogs/skin/ui_font_provider.h"

#include "common/localization/localization_manager.h"

namespace Dialogs {

std::wstring UIFontProvider::GetFaceName(int language) {
  return language == Japanese || language == Chinese ? L"Meiryo UI" : L"Tahoma";
}

std::wstring UIFontProvider::GetCurrentFaceName() {
  return GetFaceName(Common::LocalizationManager::Instance().GetCurrentLanguage());
}

}  // namespace Dialogs
