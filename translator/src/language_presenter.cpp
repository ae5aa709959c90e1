#include "language_presenter.h"

#include <cstring>
#include <rapidxml/rapidxml.hpp>
#include <vector>

#include "common/text_conversion.h"
#include "common/xml_nesting.h"
#include "kelo_translator_objects_resources.h"

namespace Translator::Detail {

namespace {

constexpr std::uint8_t ByteOrderMark[] = {0xEF, 0xBB, 0xBF};
constexpr int kMaxTableDepth = 16;

// A value as stored, converted to wide text that ends at its first NUL.
std::wstring Wide(const char* value, std::size_t size) {
  std::wstring text = Common::Utf8ToWide(std::string_view(value, size));
  text.resize(std::min(text.size(), text.find(L'\0')));
  return text;
}

void ReplaceAll(std::wstring& text, std::wstring_view from, wchar_t to) {
  std::size_t at = 0;
  while ((at = text.find(from, at)) != std::wstring::npos) {
    text.replace(at, from.size(), 1, to);
    ++at;
  }
}

// Each escape in its own pass over the whole text, line feed first.
void Unescape(std::wstring& text) {
  ReplaceAll(text, L"\\n", L'\n');
  ReplaceAll(text, L"\\r", L'\r');
  ReplaceAll(text, L"\\t", L'\t');
}

}  // namespace

LanguagePresenter::LanguagePresenter(std::span<const std::uint8_t> bytes) { Load(bytes); }

LanguagePresenter::LanguagePresenter(std::wstring_view name) {
  if (const auto bytes = TranslatorModule::ModuleResources().Find(L"BINARY", name)) Load(*bytes);
}

const std::wstring* LanguagePresenter::Find(const std::wstring& key) const {
  const auto found = entries_.find(key);
  return found == entries_.end() ? nullptr : &found->second;
}

void LanguagePresenter::Load(std::span<const std::uint8_t> bytes) {
  if (bytes.size() <= sizeof ByteOrderMark || std::memcmp(bytes.data(), ByteOrderMark, sizeof ByteOrderMark) != 0) {
    return;
  }
  // The parser works in place on a private, zero-terminated copy.
  std::vector<char> buffer(bytes.begin() + sizeof ByteOrderMark, bytes.end());
  buffer.push_back('\0');
  // rapidxml recurses once per level: a table nests two deep, markup far deeper is no table.
  if (!Common::XmlNestsWithin(std::string_view(buffer.data(), buffer.size() - 1), kMaxTableDepth)) return;
  rapidxml::xml_document<char> document;
  try {
    document.parse<rapidxml::parse_default>(buffer.data());
  } catch (const rapidxml::parse_error&) {
    return;
  }
  const rapidxml::xml_node<char>* root = document.first_node("root");
  if (!root) return;
  const rapidxml::xml_node<char>* entry = root->first_node("string");
  // From the first `string` on, every following element is an entry, whatever its name.
  for (; entry; entry = entry->next_sibling()) {
    if (entry->type() != rapidxml::node_element) continue;
    std::wstring key;
    std::wstring text;
    for (auto* attribute = entry->first_attribute(); attribute; attribute = attribute->next_attribute()) {
      const std::string_view name(attribute->name(), attribute->name_size());
      if (name == "source") {
        key = Wide(attribute->value(), attribute->value_size());
      } else if (name == "target") {
        text = Wide(attribute->value(), attribute->value_size());
      }
    }
    Unescape(text);
    if (!entries_.emplace(std::move(key), std::move(text)).second) return;
  }
}

}  // namespace Translator::Detail
