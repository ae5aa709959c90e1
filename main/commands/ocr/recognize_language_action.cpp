/*
 * Holds one language name that the constructor takes from the interface language, Execute replaces
 * and GetValue hands out.
 */
#include "main/commands/ocr/recognize_language_action.h"

#include "common/localization/i_translator.h"
#include "common/localization/localization_manager.h"
#include "main/command/actions/cstring.h"
#include "main/commands/ocr/recognition_services.h"

namespace Commands {

RecognizeLanguageAction::RecognizeLanguageAction() {
  const auto& localization = Common::LocalizationManager::Instance();
  if (localization.GetCurrentLanguage() != Translator::Chinese) language_ = localization.GetCurrentLanguageName();
}

void RecognizeLanguageAction::GetValue(Command::ActionParams& out) {
  // A parameter of another type is left as it was, so the caller's initial value survives.
  if (auto* value = dynamic_cast<Command::Params<std::wstring>*>(&out)) value->value = language_;
}

void RecognizeLanguageAction::Execute(const Command::ActionParams& params) {
  const auto* text = Command::AsParams<Command::CString>(params);
  // Empty text is ignored: once a name is set, Execute can replace it but not clear it.
  if (text && !text->value.empty()) language_ = text->value;
}

void RecognizeLanguageAction::Update(const Command::ActionParams&) {
  SetEnabled(GetRecognitionServices().isAvailable());
}

}  // namespace Commands
