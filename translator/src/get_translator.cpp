// The module's only export.

#include "common/intrusive.h"
#include "translator.h"

extern "C" __attribute__((visibility("default"))) Translator::ITranslator* GetTranslator() {
  Translator::ITranslator* translator = new Common::DerivedIntrusive<Translator::Translator>();
  // The reference that the caller takes over.
  translator->AddRef();
  return translator;
}

// The loader looks the export up by this type.
static_assert(std::is_same_v<decltype(&GetTranslator), Translator::GetTranslatorFunction>);
