/*
 * Forwards each call straight to the program's message, command, sound and localization services
 * and holds no state, so a single object can serve all documents.
 */
#include "main/document/program/program_script_app_host.h"

#include "common/localization/localization_manager.h"
#include "main/command/actions/action_registry.h"
#include "main/dialogs/messages/message_dialog.h"
#include "platform/ui/beep.h"

namespace Documents {

int ProgramScriptAppHost::ShowButtons(const std::wstring& title, const std::wstring& message,
                                      const std::vector<int>& buttons) {
  Message::Buttons list;
  // Ids are handed over one by one in the script's order; an empty vector leaves the list as
  // constructed.
  for (const int id : buttons) Message::MakeButtons(list, id);
  return Message::ShowButtons(title, message, list, Message::Icon::None);
}

void ProgramScriptAppHost::Beep(JavaScript::BeepKind) { Platform::Ui::Beep(); }

void ProgramScriptAppHost::RunCommand(int id) {
  // An id the registry does not answer for is dropped without an error to the script.
  if (Command::ActionRegistry::Get(id)) Command::ActionRegistry::Run(id);
}

std::wstring ProgramScriptAppHost::GetText(const std::wstring& key) {
  return Common::LocalizationManager::Instance().GetString(key);
}

}  // namespace Documents
