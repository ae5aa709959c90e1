#pragma once
// The loader of the localisation module, libTranslator.so beside the program.

#include <filesystem>

#include "common/dll/dll_module.h"
#include "common/localization/i_translator.h"

namespace Translator {

class TranslatorDllModule : public Common::DllModule {
 public:
  static constexpr char ModuleFileName[] = "libTranslator.so";

  // Loads ModuleFileName from `folder`, which must be absolute. Raises std::runtime_error whose
  // text is the module's path followed by " - not loaded!" when it cannot be loaded.
  explicit TranslatorDllModule(const std::filesystem::path& folder);

  // True when the module exports GetTranslator (looked up once, then kept).
  bool HasGetTranslator();

  // A new translator from the module; null when the module lacks the export.
  TranslatorPtr GetTranslator();

 private:
  GetTranslatorFunction getTranslator_ = nullptr;
};

}  // namespace Translator
