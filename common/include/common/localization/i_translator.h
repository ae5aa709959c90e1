#pragma once
// The interface of the localisation module's translator: the module (libTranslator.so) implements
// it and exports GetTranslator; the localisation manager loads the module and holds one translator.

#include <boost/intrusive_ptr.hpp>
#include <cstdint>
#include <string>

#include "common/intrusive.h"

namespace Translator {

enum LanguageEnum : std::int32_t {
  English = 0,
  French = 1,
  German = 2,
  Spanish = 3,
  Italian = 4,
  Japanese = 5,
  Russian = 6,
  Portuguese = 7,
  Chinese = 8,  // has a code but no table: it never becomes the active language
  First = English,
  Last = Chinese,
};

class ITranslator : public Common::IIntrusive {
 public:
  // Makes `language` active. False, and nothing changed, for a language without a table or one
  // already active; English always succeeds. A table that fails to load leaves English active
  // and still answers true.
  virtual bool SetLanguage(LanguageEnum language) = 0;

  // The key's text in the active language; when that is missing or empty, the English text;
  // else an empty string. Valid until the language changes or the translator goes.
  virtual const std::wstring& Translate(const std::wstring& key) = 0;

  // The same with the number's decimal text as the key.
  virtual const std::wstring& Translate(std::uint32_t id) = 0;

  // "en", "fr", "de", "es", "it", "ja", "ru", "pt", "zh" for 0 to 8; "en" for any other value.
  // The answer lives in one string shared by both code queries, which the next call rewrites.
  virtual const std::wstring& GetLanguageCode(LanguageEnum language) = 0;
  virtual const std::wstring& GetLanguageCodeUnchecked(LanguageEnum language) = 0;

 protected:
  ~ITranslator() override = default;
};

using TranslatorPtr = boost::intrusive_ptr<ITranslator>;

// The module's export "GetTranslator": a new translator with English active, holding one
// reference that the caller takes over. Never null.
using GetTranslatorFunction = ITranslator* (*)();
inline constexpr char GetTranslatorExport[] = "GetTranslator";

}  // namespace Translator
