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

void RecognizeLanguageAction::GetValue(ActionParams& out) {
  if (auto* value = dynamic_cast<Params<std::wstring>*>(&out)) value->value = language_;
}

void RecognizeLanguageAction::Execute(const ActionParams& params) {
  const auto* text = AsParams<CString>(params);
  if (text && !text->value.empty()) language_ = text->value;
}

void RecognizeLanguageAction::Update(const ActionParams&) { SetEnabled(GetRecognitionServices().isAvailable()); }

}  // namespace Commands
