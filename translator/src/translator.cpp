#include "translator.h"

#include <utility>

namespace Translator {

namespace {

const std::wstring& EmptyText() {
  static const std::wstring empty;
  return empty;
}

// The answer of both code queries: one string that every call rewrites.
std::wstring& SharedCode() {
  static std::wstring code;
  return code;
}

}  // namespace

Translator::Translator(TableSource source)
    : source_(std::move(source)), tables_{{English, L"en"}, {French, L"fr"},   {German, L"de"},  {Spanish, L"es"},
                                          {Italian, L"it"}, {Japanese, L"ja"}, {Russian, L"ru"}, {Portuguese, L"pt"}} {
  fallback_ = LoadTable(tables_.at(English));
}

std::shared_ptr<Detail::LanguagePresenter> Translator::LoadTable(const std::wstring& name) const {
  if (source_) return std::make_shared<Detail::LanguagePresenter>(source_(name));
  return std::make_shared<Detail::LanguagePresenter>(std::wstring_view(name));
}

bool Translator::SetLanguage(LanguageEnum language) {
  if (!fallback_) return false;
  if (current_ && language == language_) return false;
  if (language == English) {
    current_.reset();
    language_ = English;
    return true;
  }
  const auto table = tables_.find(language);
  if (table == tables_.end()) return false;
  current_ = LoadTable(table->second);
  if (current_->Empty()) {
    // A table that fails to load leaves English in force.
    current_.reset();
    language_ = English;
    return true;
  }
  language_ = language;
  return true;
}

const std::wstring& Translator::Translate(const std::wstring& key) {
  if (current_) {
    const std::wstring* text = current_->Find(key);
    if (text && !text->empty()) return *text;
  }
  if (fallback_) {
    if (const std::wstring* text = fallback_->Find(key)) return *text;
  }
  return EmptyText();
}

const std::wstring& Translator::Translate(std::uint32_t id) {
  numberKey_ = std::to_wstring(id);
  return Translate(numberKey_);
}

const std::wstring& Translator::GetLanguageCode(LanguageEnum language) {
  // Out of range is a faulty caller's; it gets "en" rather than the end of the process.
  return GetLanguageCodeUnchecked(language);
}

const std::wstring& Translator::GetLanguageCodeUnchecked(LanguageEnum language) {
  std::wstring& code = SharedCode();
  switch (language) {
    case French: code = L"fr"; break;
    case German: code = L"de"; break;
    case Spanish: code = L"es"; break;
    case Italian: code = L"it"; break;
    case Japanese: code = L"ja"; break;
    case Russian: code = L"ru"; break;
    case Portuguese: code = L"pt"; break;
    case Chinese: code = L"zh"; break;
    default: code = L"en"; break;
  }
  return code;
}

}  // namespace Translator
