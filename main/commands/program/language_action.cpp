#include "main/commands/program/language_action.h"

#include "common/localization/localization_manager.h"
#include "main/command/frame_port.h"

namespace Commands {

void LanguageAction::Execute(const Command::ActionParams& params) {
  const auto* id = Command::AsParams<unsigned int>(params);
  if (!id) return;
  Common::LocalizationManager& texts = Common::LocalizationManager::Instance();
  texts.SetLanguage(LanguageOf(id->value));
  // Also when the language stayed: new text starts in the language's default font again.
  if (Command::FramePort* frame = Command::GetMainFrame()) frame->ResetTypingAttributes(texts.GetCurrentLanguage());
}

}  // namespace Commands
