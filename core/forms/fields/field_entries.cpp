#include "core/forms/fields/field_entries.h"

#include <algorithm>

#include "core/objects/model/pdf_objects.h"

namespace Core::FieldEntries {

const PDFObject* Resolved(const PDFObjectDictionary& dictionary, std::string_view key, IObjectSource* file) {
  const PDFObject* entry = dictionary.Get(key);
  return entry ? entry->Resolve(file) : nullptr;
}

std::optional<std::wstring> Text(const PDFObjectDictionary& dictionary, std::string_view key, IObjectSource* file) {
  const PDFObject* value = Resolved(dictionary, key, file);
  if (!value || (value->GetType() != EPOT_Literal && value->GetType() != EPOT_HexString)) return std::nullopt;
  return static_cast<const PDFObjectString&>(*value).GetUnicodeText();
}

std::optional<std::string> Bytes(const PDFObjectDictionary& dictionary, std::string_view key, IObjectSource* file,
                                 bool literalOnly) {
  const PDFObject* value = Resolved(dictionary, key, file);
  if (!value) return std::nullopt;
  if (value->GetType() != EPOT_Literal && (literalOnly || value->GetType() != EPOT_HexString)) return std::nullopt;
  return static_cast<const PDFObjectString&>(*value).GetBytes();
}

std::optional<std::int64_t> Integer(const PDFObjectDictionary& dictionary, std::string_view key, IObjectSource* file) {
  const PDFObject* entry = dictionary.Get(key);
  const PDFObjectNumber* number = entry ? entry->ToNumber(file) : nullptr;
  if (!number) return std::nullopt;
  return number->AsInteger();
}

std::optional<std::string> Name(const PDFObjectDictionary& dictionary, std::string_view key, IObjectSource* file) {
  const PDFObject* value = Resolved(dictionary, key, file);
  if (!value || value->GetType() != EPOT_Name) return std::nullopt;
  return static_cast<const PDFObjectName&>(*value).GetName();
}

std::unique_ptr<PDFObjectLiteral> TextString(std::wstring_view text) {
  std::string bytes;
  const bool ascii = std::all_of(text.begin(), text.end(), [](wchar_t c) { return c >= 0 && c < 0x80; });
  if (ascii) {
    bytes.assign(text.begin(), text.end());
    return std::make_unique<PDFObjectLiteral>(std::move(bytes));
  }
  bytes = "\xFE\xFF";
  const auto unit = [&](std::uint32_t value) {
    bytes.push_back(static_cast<char>(value >> 8));
    bytes.push_back(static_cast<char>(value & 0xFF));
  };
  for (const wchar_t c : text) {
    auto code = static_cast<std::uint32_t>(c);
    if (code > 0x10FFFF || (code >= 0xD800 && code < 0xE000)) code = 0xFFFD;
    if (code >= 0x10000) {
      code -= 0x10000;
      unit(0xD800 + (code >> 10));
      unit(0xDC00 + (code & 0x3FF));
    } else {
      unit(code);
    }
  }
  return std::make_unique<PDFObjectLiteral>(std::move(bytes));
}

}  // namespace Core::FieldEntries
