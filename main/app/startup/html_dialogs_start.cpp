#include "main/app/startup/html_dialogs_start.h"

#include <exception>

#include "common/localization/localization_manager.h"
#include "kelo_workspace_resources.h"
#include "webpane/i_webpane_factory.h"

namespace HtmlDialogsStart {

namespace {

bool dialogsStarted = false;

}  // namespace

bool Start() {
  try {
    Webpane::IWebpaneFactory* factory = GetDialogFactory();
    factory->Init(&WorkspacePages::ModuleResources(), L"FlatBlue");
    dialogsStarted = true;
  } catch (const std::exception&) {
    // The program runs on without them: nothing else depends on the dialogs.
    dialogsStarted = false;
  }
  if (dialogsStarted) FollowLanguage();
  return dialogsStarted;
}

void FollowLanguage() {
  if (!dialogsStarted) return;
  const Common::LocalizationManager& languages = Common::LocalizationManager::Instance();
  try {
    GetDialogFactory()->SetLocaleId(languages.GetLanguageCode(languages.GetCurrentLanguage()));
  } catch (const std::exception&) {
    // The dialogs keep the language they had.
  }
}

}  // namespace HtmlDialogsStart
