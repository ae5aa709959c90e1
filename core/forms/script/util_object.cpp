#include "core/forms/script/util_object.h"

#include <cmath>
#include <cstdio>
#include <functional>
#include <optional>

#include "core/forms/script/script_engine.h"
#include "core/forms/script/script_text.h"
#include "core/forms/script/stub_members.h"

namespace JavaScript {
namespace {

using Call = v8::FunctionCallbackInfo<v8::Value>;

constexpr int kLargestWidth = 100;

struct PrintfValue {
  std::int32_t integer = 0;
  double number = 0;
  std::wstring text;
};

bool IsConversion(wchar_t c) { return c == L'd' || c == L'f' || c == L's' || c == L'x'; }

// Digits only, at most kLargestWidth; a leading "-" when allowed. None for any other text.
std::optional<int> SmallNumber(const std::wstring& text, bool allowMinus) {
  std::size_t at = 0;
  const bool minus = allowMinus && !text.empty() && text[0] == L'-';
  if (minus) at = 1;
  if (at == text.size()) return std::nullopt;
  int value = 0;
  for (; at < text.size(); ++at) {
    if (text[at] < L'0' || text[at] > L'9') return std::nullopt;
    value = value * 10 + (text[at] - L'0');
    if (value > kLargestWidth) value = kLargestWidth;
  }
  return minus ? -value : value;
}

std::wstring Widen(const char* text) {
  std::wstring wide;
  for (; *text; ++text) wide.push_back(static_cast<unsigned char>(*text));
  return wide;
}

// The digits of a formatted number regrouped for a separator style: 0 "1,234.50", 1 "1234.50",
// 2 "1.234,50", 3 "1234,50". Texts that are not plain numbers (inf, nan) stay as they are.
std::wstring ApplySeparatorStyle(const std::wstring& number, int style) {
  if (style != 0 && style != 2 && style != 3) return number;
  const std::size_t start = !number.empty() && number[0] == L'-' ? 1 : 0;
  std::size_t end = number.find(L'.', start);
  if (end == std::wstring::npos) end = number.size();
  for (std::size_t i = start; i < end; ++i)
    if (number[i] < L'0' || number[i] > L'9') return number;
  const wchar_t group = style == 0 ? L',' : style == 2 ? L'.' : 0;
  const wchar_t decimal = style == 0 ? L'.' : L',';
  std::wstring result = number.substr(0, start);
  for (std::size_t i = start; i < end; ++i) {
    result.push_back(number[i]);
    const std::size_t left = end - i - 1;
    if (group && left > 0 && left % 3 == 0) result.push_back(group);
  }
  if (end < number.size()) {
    result.push_back(decimal);
    result.append(number, end + 1, std::wstring::npos);
  }
  return result;
}

std::wstring Pad(std::wstring text, int width) {
  const std::size_t size = static_cast<std::size_t>(width < 0 ? -width : width);
  if (text.size() >= size) return text;
  if (width < 0) return text + std::wstring(size - text.size(), L' ');
  return std::wstring(size - text.size(), L' ') + text;
}

// One conversion: the text after the "%" up to and including its letter.
std::wstring FormatConversion(const std::wstring& conversion, const PrintfValue& value) {
  std::size_t at = 0;
  int style = -1;
  if (at < conversion.size() && conversion[at] == L',') {
    style = at + 1 < conversion.size() && conversion[at + 1] >= L'0' && conversion[at + 1] <= L'9'
                ? conversion[at + 1] - L'0'
                : -1;
    at += 2;
  }
  if (at < conversion.size() &&
      (conversion[at] == L' ' || conversion[at] == L'#' || conversion[at] == L'+' || conversion[at] == L'0'))
    ++at;
  const wchar_t letter = conversion.back();
  const std::wstring body =
      at < conversion.size() - 1 ? conversion.substr(at, conversion.size() - 1 - at) : std::wstring();
  const std::size_t point = body.find(L'.');
  const int width = SmallNumber(body.substr(0, point), true).value_or(0);
  const int precision = point == std::wstring::npos ? 0 : SmallNumber(body.substr(point + 1), false).value_or(0);
  // Large enough for any double with kLargestWidth decimals.
  char buffer[512];
  switch (letter) {
    case L'd':
      std::snprintf(buffer, sizeof buffer, "%d", static_cast<int>(value.integer));
      return Pad(ApplySeparatorStyle(Widen(buffer), style), width);
    case L'x':
      std::snprintf(buffer, sizeof buffer, "%X", static_cast<unsigned>(value.integer));
      return Pad(Widen(buffer), width);
    case L'f':
      std::snprintf(buffer, sizeof buffer, "%.*f", precision, value.number);
      return Pad(ApplySeparatorStyle(Widen(buffer), style), width);
    default: return value.text;
  }
}

bool IsAsciiLetter(wchar_t c) { return (c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z'); }
bool IsDigit(wchar_t c) { return c >= L'0' && c <= L'9'; }

// The format walk: a "%" with no value left, or with no conversion letter after it, is dropped;
// "%%" gives one "%" while a value is left. `read` answers the next value for its letter. None
// once the result grows past `limit` characters.
std::optional<std::wstring> Walk(const std::wstring& format, std::size_t count, std::size_t limit,
                                 const std::function<PrintfValue(std::size_t, wchar_t)>& read) {
  std::wstring result;
  std::size_t next = 0;
  for (std::size_t at = 0; at < format.size(); ++at) {
    if (result.size() > limit) return std::nullopt;
    if (format[at] != L'%') {
      result.push_back(format[at]);
      continue;
    }
    if (next >= count) continue;
    std::size_t letter = at + 1;
    while (letter < format.size() && format[letter] != L'%' && !IsConversion(format[letter])) ++letter;
    if (letter == format.size()) continue;
    if (format[letter] == L'%') {
      result.push_back(L'%');
    } else {
      const PrintfValue value = read(next++, format[letter]);
      result += FormatConversion(format.substr(at + 1, letter - at), value);
    }
    at = letter;
  }
  if (result.size() > limit) return std::nullopt;
  return result;
}

// Each value is read as its conversion asks, in order: reading may run the script's own code.
void Printf(const Call& info) {
  v8::HandleScope scope(info.GetIsolate());
  v8::Isolate* isolate = info.GetIsolate();
  const auto context = isolate->GetCurrentContext();
  const auto count = static_cast<std::size_t>(info.Length() > 1 ? info.Length() - 1 : 0);
  ScriptEngine* engine = ScriptEngine::Get();
  if (!engine) return;
  const auto result =
      Walk(ToWide(isolate, info[0]), count, engine->GetTextLimit(), [&](std::size_t index, wchar_t letter) {
        const auto argument = info[static_cast<int>(index) + 1];
        PrintfValue value;
        if (letter == L'd' || letter == L'x')
          value.integer = argument->Int32Value(context).FromMaybe(0);
        else if (letter == L'f')
          value.number = argument->NumberValue(context).FromMaybe(std::nan(""));
        else
          value.text = ToWide(isolate, argument);
        return value;
      });
  // A text past the limit ends the script as any other the program cannot take.
  if (!result) return engine->StopRun();
  info.GetReturnValue().Set(ToScriptString(isolate, *result));
}

// The mask walk: "9" takes the next digit of the source, "*" the rest of it, ">", "<" and "="
// set the case, "\\" escapes, "?", "A" and "X" give nothing at all.
std::wstring PrintxText(const std::wstring& mask, const std::wstring& source) {
  enum { kKeep, kUpper, kLower } mode = kKeep;
  const auto cased = [&](wchar_t c) -> wchar_t {
    if (!IsAsciiLetter(c)) return c;
    if (mode == kUpper && c >= L'a') return static_cast<wchar_t>(c - L'a' + L'A');
    if (mode == kLower && c <= L'Z') return static_cast<wchar_t>(c - L'A' + L'a');
    return c;
  };
  std::wstring result;
  std::size_t from = 0;
  for (std::size_t at = 0; at < mask.size(); ++at) {
    wchar_t c = mask[at];
    if (c == L'*') return result + source.substr(std::min(from, source.size()));
    if (c == L'>') {
      mode = kUpper;
      continue;
    }
    if (c == L'<') {
      mode = kLower;
      continue;
    }
    if (c == L'=') {
      mode = kKeep;
      continue;
    }
    if (c == L'\\') {
      if (++at == mask.size()) break;
      c = mask[at];
    }
    if (c == L'9') {
      if (from >= source.size()) return {};
      wchar_t taken = source[from++];
      while (!IsDigit(taken) && from < source.size()) taken = source[from++];
      result.push_back(cased(taken));
    } else if (c == L'?' || c == L'A' || c == L'X') {
      return {};
    } else {
      result.push_back(cased(c));
    }
  }
  return result;
}

void Printx(const Call& info) {
  v8::HandleScope scope(info.GetIsolate());
  v8::Isolate* isolate = info.GetIsolate();
  info.GetReturnValue().Set(ToScriptString(isolate, PrintxText(ToWide(isolate, info[0]), ToWide(isolate, info[1]))));
}

// The first 24 characters of the date's text: day name, month, day, year and time.
void Printd(const Call& info) {
  v8::HandleScope scope(info.GetIsolate());
  v8::Isolate* isolate = info.GetIsolate();
  info.GetReturnValue().Set(ToScriptString(isolate, ToWide(isolate, info[1]).substr(0, 24)));
}

const char* const kStubMethods[] = {"crackURL",         "iconStreamFromIcon", "scand",     "spansToXML",
                                    "streamFromString", "stringFromStream",   "xmlToSpans"};

}  // namespace

v8::Local<v8::FunctionTemplate> CreateUtilTemplate(v8::Isolate* isolate) {
  v8::EscapableHandleScope scope(isolate);
  const auto util = v8::FunctionTemplate::New(isolate);
  util->SetClassName(ToScriptString(isolate, "Util"));
  const auto prototype = util->PrototypeTemplate();
  const struct {
    const char* name;
    v8::FunctionCallback callback;
  } methods[] = {{"printf", Printf}, {"printx", Printx}, {"printd", Printd}};
  for (const auto& method : methods)
    prototype->Set(ToScriptString(isolate, method.name), v8::FunctionTemplate::New(isolate, method.callback));
  AddStubMethods(isolate, prototype, kStubMethods);
  return scope.Escape(util);
}

}  // namespace JavaScript
