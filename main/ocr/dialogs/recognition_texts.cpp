#include "main/ocr/dialogs/recognition_texts.h"

#include "common/localization/localization_manager.h"

namespace OCR {

std::wstring RecognitionText(const std::wstring& key, const std::wstring& english) {
  const std::wstring& text = Common::LocalizationManager::Instance().GetString(key);
  return text.empty() ? english : text;
}

std::wstring RecognitionTextById(int id) { return Common::LocalizationManager::Instance().GetStringById(id); }

}  // namespace OCR
