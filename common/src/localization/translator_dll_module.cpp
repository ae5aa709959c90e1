#include "common/localization/translator_dll_module.h"

#include <stdexcept>

namespace Translator {

TranslatorDllModule::TranslatorDllModule(const std::filesystem::path& folder) {
  const std::filesystem::path file = folder / ModuleFileName;
  if (!Load(file)) throw std::runtime_error(file.string() + " - not loaded!");
}

bool TranslatorDllModule::HasGetTranslator() {
  if (!getTranslator_) getTranslator_ = Entry<GetTranslatorFunction>(GetTranslatorExport);
  return getTranslator_ != nullptr;
}

TranslatorPtr TranslatorDllModule::GetTranslator() {
  if (!HasGetTranslator()) return {};
  // The module hands over the reference it took for us.
  return TranslatorPtr(getTranslator_(), false);
}

}  // namespace Translator
