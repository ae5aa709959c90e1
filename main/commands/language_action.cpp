#include "main/commands/language_action.h"

#include "common/localization/localization_manager.h"

void LanguageAction::Execute(const ActionParams& params) {
  const auto* id = AsParams<unsigned int>(params);
  if (!id) return;
  // The caret's typing attributes follow the language once caret editing exists; until then the
  // switch is the whole of it.
  Common::LocalizationManager::Instance().SetLanguage(LanguageOf(id->value));
}
