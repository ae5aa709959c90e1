#include "core/forms/script/script_text.h"

namespace JavaScript {

v8::Local<v8::String> ToScriptString(v8::Isolate* isolate, const std::wstring& text) {
  std::u16string units;
  units.reserve(text.size());
  for (const wchar_t c : text) {
    const auto code = static_cast<char32_t>(c);
    if (code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
      units.push_back(u'\uFFFD');
    } else if (code > 0xFFFF) {
      units.push_back(static_cast<char16_t>(0xD800 + ((code - 0x10000) >> 10)));
      units.push_back(static_cast<char16_t>(0xDC00 + ((code - 0x10000) & 0x3FF)));
    } else {
      units.push_back(static_cast<char16_t>(code));
    }
  }
  return v8::String::NewFromTwoByte(isolate, reinterpret_cast<const std::uint16_t*>(units.data()),
                                    v8::NewStringType::kNormal, static_cast<int>(units.size()))
      .FromMaybe(v8::String::Empty(isolate));
}

v8::Local<v8::String> ToScriptString(v8::Isolate* isolate, const char* text) {
  return v8::String::NewFromUtf8(isolate, text).FromMaybe(v8::String::Empty(isolate));
}

std::wstring ToWide(v8::Isolate* isolate, v8::Local<v8::Value> value) {
  if (value.IsEmpty()) return {};
  v8::TryCatch tryCatch(isolate);
  v8::Local<v8::String> string;
  if (!value->ToString(isolate->GetCurrentContext()).ToLocal(&string)) return {};
  const int length = string->Length();
  std::u16string units(static_cast<std::size_t>(length), u'\0');
  string->Write(isolate, reinterpret_cast<std::uint16_t*>(units.data()), 0, length, v8::String::NO_NULL_TERMINATION);
  std::wstring text;
  text.reserve(units.size());
  for (std::size_t i = 0; i < units.size(); ++i) {
    const char16_t unit = units[i];
    if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < units.size() && units[i + 1] >= 0xDC00 && units[i + 1] <= 0xDFFF) {
      text.push_back(static_cast<wchar_t>(0x10000 + ((unit - 0xD800) << 10) + (units[i + 1] - 0xDC00)));
      ++i;
    } else if (unit >= 0xD800 && unit <= 0xDFFF) {
      text.push_back(L'\uFFFD');
    } else {
      text.push_back(static_cast<wchar_t>(unit));
    }
  }
  return text;
}

}  // namespace JavaScript
