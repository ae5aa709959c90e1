// A stand-in of the localisation module: a few English texts, and in any other language the same
// texts behind the language's code, so tests can tell which language answered.

#include <map>
#include <string>

#include "common/localization/i_translator.h"

namespace {

// Lives on the heap and is owned through its reference count, which starts at 0, so whoever
// creates one must call AddRef first. The private destructor leaves Release as the way to end it.
class FakeTranslator final : public Translator::ITranslator {
 public:
  void AddRef() override { ++count_; }
  void Release() override {
    if (--count_ == 0) delete this;
  }

  bool SetLanguage(Translator::LanguageEnum language) override {
    // The language already set is refused too, so true means that the language really changed.
    if (language == language_ || language < Translator::English || language > Translator::Portuguese) return false;
    language_ = language;
    return true;
  }

  // The result refers to a member that the next call overwrites, so callers copy what they want to
  // keep. An unknown key gives an empty text.
  const std::wstring& Translate(const std::wstring& key) override {
    static const std::map<std::wstring, std::wstring> texts = {
        {L"IDS_PLAIN", L"Plain text"},       {L"IDS_PROMPT", L"Prompt part\nShort part\nmore"},
        {L"IDS_TRAILING", L"Prompt only\n"}, {L"IDS_FORMAT", L"Page %1%"},
        {L"7", L"Seven prompt\nSeven"},
    };
    const auto found = texts.find(key);
    if (found == texts.end()) {
      answer_.clear();
    } else {
      answer_ = language_ == Translator::English ? found->second : GetLanguageCode(language_) + L":" + found->second;
    }
    return answer_;
  }

  // Numbers share the table with the names: id 7 is looked up as "7".
  const std::wstring& Translate(std::uint32_t id) override { return Translate(std::to_wstring(id)); }

  const std::wstring& GetLanguageCode(Translator::LanguageEnum language) override {
    static const wchar_t* const codes[] = {L"en", L"fr", L"de", L"es", L"it", L"ja", L"ru", L"pt", L"zh"};
    // Values outside 0 to 8 fall back to "en" instead of reading past the table.
    code_ = language >= 0 && language <= 8 ? codes[language] : L"en";
    return code_;
  }
  const std::wstring& GetLanguageCodeUnchecked(Translator::LanguageEnum language) override {
    return GetLanguageCode(language);
  }

 private:
  ~FakeTranslator() override = default;

  int count_ = 0;
  Translator::LanguageEnum language_ = Translator::English;
  std::wstring answer_;
  std::wstring code_;
};

}  // namespace

#ifdef KELO_FAKE_EXPORT
// C linkage keeps the name unmangled, so it can be looked up by name in the loaded library. The
// caller receives one reference and gives it back with Release.
extern "C" __attribute__((visibility("default"))) Translator::ITranslator* GetTranslator() {
  auto* translator = new FakeTranslator();
  translator->AddRef();
  return translator;
}
#else
// Exports something, but not the translator.
extern "C" __attribute__((visibility("default"))) int NotTheTranslator() { return 0; }
#endif
