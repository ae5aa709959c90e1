/*
 * Converts between the program's wide strings and V8 strings, with U+FFFD in place of what the
 * receiving side cannot hold. Both ToWide forms use the value's own string conversion, which can
 * run script code. The form without a limit converts first, compares the length with the engine's
 * limit, and then hands the finished string to the limited form for copying.
 */
#include "core/forms/script/script_text.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "core/forms/script/script_engine.h"

namespace JavaScript {
namespace {

constexpr int kPieceUnits = 4096;

bool IsLead(std::uint16_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool IsTrail(std::uint16_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

}  // namespace

v8::Local<v8::String> ToScriptString(v8::Isolate* isolate, const std::wstring& text) {
  std::u16string units;
  units.reserve(text.size());
  for (const wchar_t c : text) {
    const auto code = static_cast<char32_t>(c);
    // Surrogate codes and values above the Unicode range have no valid UTF-16 form, so each
    // becomes one U+FFFD and the rest of the text survives.
    if (code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
      units.push_back(u'\uFFFD');
    } else if (code > 0xFFFF) {
      // U+1F600 less 0x10000 is 0xF600: its upper ten bits, 0x3D, give 0xD83D and its lower ten,
      // 0x200, give 0xDE00.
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

std::optional<std::wstring> ToWide(v8::Isolate* isolate, v8::Local<v8::Value> value, std::size_t limit) {
  if (value.IsEmpty()) return std::wstring();
  v8::TryCatch tryCatch(isolate);
  v8::Local<v8::String> string;
  if (!value->ToString(isolate->GetCurrentContext()).ToLocal(&string)) return std::nullopt;
  const int length = string->Length();
  if (static_cast<std::size_t>(length) > limit) return std::nullopt;
  const ScriptEngine* engine = ScriptEngine::Get();
  std::wstring text;
  text.reserve(static_cast<std::size_t>(length));
  // Read in pieces, so that no second copy of a long text is made; a piece never ends between the
  // two halves of a surrogate pair.
  std::array<std::uint16_t, kPieceUnits> units;
  for (int start = 0; start < length;) {
    if (engine && engine->IsOutOfBudget()) return std::nullopt;
    int count = std::min(kPieceUnits, length - start);
    string->Write(isolate, units.data(), start, count, v8::String::NO_NULL_TERMINATION);
    // With 5000 units and a lead at index 4095, this piece shrinks to 4095 units and the next one
    // starts at the lead. A piece of one unit is not shrunk, so the loop always advances.
    if (start + count < length && count > 1 && IsLead(units[count - 1])) --count;
    for (int i = 0; i < count; ++i) {
      const std::uint16_t unit = units[i];
      if (IsLead(unit) && i + 1 < count && IsTrail(units[i + 1])) {
        text.push_back(static_cast<wchar_t>(0x10000 + ((unit - 0xD800) << 10) + (units[i + 1] - 0xDC00)));
        ++i;
      } else if (IsLead(unit) || IsTrail(unit)) {
        text.push_back(L'\uFFFD');
      } else {
        text.push_back(static_cast<wchar_t>(unit));
      }
    }
    start += count;
  }
  return text;
}

std::wstring ToWide(v8::Isolate* isolate, v8::Local<v8::Value> value) {
  ScriptEngine* engine = ScriptEngine::Get();
  const std::size_t limit = engine ? engine->GetTextLimit() : EngineLimits{}.heapBytes / sizeof(wchar_t);
  if (value.IsEmpty()) return {};
  v8::Local<v8::String> string;
  {
    v8::TryCatch tryCatch(isolate);
    if (!value->ToString(isolate->GetCurrentContext()).ToLocal(&string)) return {};
  }
  // Tested here because the limited form answers nullopt both for a long text and for a failed
  // conversion, and only the long text stops the run.
  if (static_cast<std::size_t>(string->Length()) > limit) {
    if (engine) engine->StopRun();
    return {};
  }
  // The value is a string by now, so converting it again runs no script code. A budget that runs
  // out during the copy gives an empty text.
  return ToWide(isolate, string, limit).value_or(std::wstring());
}

}  // namespace JavaScript
