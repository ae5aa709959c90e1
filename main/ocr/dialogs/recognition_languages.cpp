#include "main/ocr/dialogs/recognition_languages.h"

#include <map>

#include "common/localization/i_translator.h"
#include "common/localization/localization_manager.h"
#include "main/command/actions/action.h"
#include "main/command/actions/action_registry.h"
#include "main/command/command_ids.h"
#include "main/ocr/engine/abby_ocr_impl.h"

namespace OCR {

namespace {}  // namespace

std::wstring GetRecognitionLanguageName() {
  std::wstring name;
  if (Command::ActionRegistry::Contains(CommandId::kRecognizeLanguage)) {
    if (const auto action = Command::ActionRegistry::Get(CommandId::kRecognizeLanguage)) {
      Command::Params<std::wstring> value{std::wstring()};
      action->GetValue(value);
      if (!value.value.empty()) name = ABBYOCRImpl::Instance().FindLanguageName(value.value);
    }
  }
  if (name.empty()) name = Common::LocalizationManager::Instance().GetCurrentLanguageName();
  return name;
}

std::int32_t GetOcrMessagesLanguage() {
  static const std::map<int, std::int32_t> codes = {
      {Translator::French, 3}, {Translator::German, 2}, {Translator::Spanish, 5}, {Translator::Italian, 6}};
  const auto found = codes.find(Common::LocalizationManager::Instance().GetCurrentLanguage());
  return found == codes.end() ? 0 : found->second;
}

}  // namespace OCR
