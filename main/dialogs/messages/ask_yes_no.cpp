#include "main/dialogs/messages/ask_yes_no.h"

#include "common/localization/localization_manager.h"
#include "main/dialogs/messages/message_buttons.h"
#include "main/dialogs/messages/message_dialog.h"
#include "main/dialogs/skin/skin_dialog.h"

namespace Message {

bool AskYesNo(int yesCaption, const std::wstring& noCaption, int title, const std::wstring& text) {
  const Common::LocalizationManager& texts = Common::LocalizationManager::Instance();
  Buttons buttons;
  buttons.Add(texts.GetStringById(yesCaption), Id::Yes);
  buttons.Add(noCaption, Id::No);
  return ShowButtons(texts.LoadStringById(title), text, buttons, Icon::Question, Dialogs::SkinDialog::MainWindow()) ==
         Id::Yes;
}

bool AskYesNoById(int yesCaption, const std::wstring& noCaption, int title, int text) {
  return AskYesNo(yesCaption, noCaption, title, Common::LocalizationManager::Instance().GetStringById(text));
}

}  // namespace Message
