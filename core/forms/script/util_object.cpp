#include "core/forms/script/util_object.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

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

// A date's parts in local time, as the script sees them through its own getters.
struct DateParts {
  int year = 0, month = 0, day = 0, weekday = 0, hours = 0, minutes = 0, seconds = 0;
};

std::optional<DateParts> PartsOf(v8::Isolate* isolate, v8::Local<v8::Value> value) {
  if (!value->IsDate()) return std::nullopt;
  const auto context = isolate->GetCurrentContext();
  const auto date = value.As<v8::Object>();
  const auto part = [&](const char* getter) -> std::optional<int> {
    v8::Local<v8::Value> method;
    v8::Local<v8::Value> result;
    if (!date->Get(context, ToScriptString(isolate, getter)).ToLocal(&method) || !method->IsFunction() ||
        !method.As<v8::Function>()->Call(context, date, 0, nullptr).ToLocal(&result) || !result->IsNumber()) {
      return std::nullopt;
    }
    const double number = result.As<v8::Number>()->Value();
    if (!std::isfinite(number)) return std::nullopt;  // an invalid date
    return static_cast<int>(number);
  };
  DateParts parts;
  const std::pair<const char*, int*> getters[] = {{"getFullYear", &parts.year},  {"getMonth", &parts.month},
                                                  {"getDate", &parts.day},       {"getDay", &parts.weekday},
                                                  {"getHours", &parts.hours},    {"getMinutes", &parts.minutes},
                                                  {"getSeconds", &parts.seconds}};
  for (const auto& [getter, field] : getters) {
    const auto got = part(getter);
    if (!got) return std::nullopt;
    *field = *got;
  }
  return parts;
}

std::wstring Padded(int value, std::size_t digits) {
  std::wstring text = std::to_wstring(value < 0 ? -value : value);
  if (text.size() < digits) text.insert(0, digits - text.size(), L'0');
  return value < 0 ? L"-" + text : text;
}

// The codes of a printd format: the longest run of one letter that names a part (mmmm, yy, HH,
// tt, ...); a backslash takes the next character as it is; anything else is copied.
std::wstring FormatDate(const std::wstring& format, const DateParts& d) {
  static const wchar_t* const kMonths[] = {L"January", L"February", L"March",     L"April",   L"May",      L"June",
                                           L"July",    L"August",   L"September", L"October", L"November", L"December"};
  static const wchar_t* const kDays[] = {L"Sunday",   L"Monday", L"Tuesday", L"Wednesday",
                                         L"Thursday", L"Friday", L"Saturday"};
  const std::wstring month = kMonths[((d.month % 12) + 12) % 12];
  const std::wstring weekday = kDays[((d.weekday % 7) + 7) % 7];
  const int hours12 = d.hours % 12 == 0 ? 12 : d.hours % 12;
  std::wstring out;
  for (std::size_t at = 0; at < format.size();) {
    const wchar_t c = format[at];
    if (c == L'\\') {
      if (at + 1 < format.size()) out += format[at + 1];
      at += 2;
      continue;
    }
    // No code is longer than four letters: a longer run is not measured past them, so a format of
    // millions of one letter is read once.
    const bool code = std::wstring_view(L"mdyHhMst").find(c) != std::wstring_view::npos;
    const std::size_t longest = code ? 4 : format.size();
    std::size_t run = 1;
    while (at + run < format.size() && run < longest && format[at + run] == c) ++run;
    std::size_t used = run;
    switch (c) {
      case L'm':
        used = std::min<std::size_t>(run, 4);
        out += used == 4 ? month : used == 3 ? month.substr(0, 3) : Padded(d.month + 1, used);
        break;
      case L'd':
        used = std::min<std::size_t>(run, 4);
        out += used == 4 ? weekday : used == 3 ? weekday.substr(0, 3) : Padded(d.day, used);
        break;
      case L'y':
        if (run >= 4) {
          used = 4;
          out += Padded(d.year, 4);
        } else if (run >= 2) {
          used = 2;
          out += Padded(((d.year % 100) + 100) % 100, 2);
        } else {
          out += c;
        }
        break;
      case L'H':
        used = std::min<std::size_t>(run, 2);
        out += Padded(d.hours, used);
        break;
      case L'h':
        used = std::min<std::size_t>(run, 2);
        out += Padded(hours12, used);
        break;
      case L'M':
        used = std::min<std::size_t>(run, 2);
        out += Padded(d.minutes, used);
        break;
      case L's':
        used = std::min<std::size_t>(run, 2);
        out += Padded(d.seconds, used);
        break;
      case L't':
        used = std::min<std::size_t>(run, 2);
        out += d.hours < 12 ? (used == 2 ? L"am" : L"a") : (used == 2 ? L"pm" : L"p");
        break;
      default: out.append(run, c); break;
    }
    at += used;
  }
  return out;
}

// A date in the format's codes, or in one of the three numbered forms (0: "D:YYYYMMDDHHmmSS",
// 1: "YYYY.MM.DD HH:mm:SS", 2: "YYYY/MM/DD HH:mm:SS"). Anything but a valid date answers the
// first 24 characters of its text, as before (a missing date gives "undefined").
void Printd(const Call& info) {
  v8::HandleScope scope(info.GetIsolate());
  v8::Isolate* isolate = info.GetIsolate();
  const auto parts = PartsOf(isolate, info[1]);
  if (!parts) {
    info.GetReturnValue().Set(ToScriptString(isolate, ToWide(isolate, info[1]).substr(0, 24)));
    return;
  }
  std::wstring format;
  if (info[0]->IsNumber()) {
    static const wchar_t* const kNumbered[] = {L"D:yyyymmddHHMMss", L"yyyy.mm.dd HH:MM:ss", L"yyyy/mm/dd HH:MM:ss"};
    const double which = info[0].As<v8::Number>()->Value();
    format = which >= 0 && which < 3 ? kNumbered[static_cast<int>(which)] : kNumbered[0];
    // "D:" is the literal prefix of the first form, not codes.
    if (format.starts_with(L"D:")) {
      info.GetReturnValue().Set(ToScriptString(isolate, L"D:" + FormatDate(format.substr(2), *parts)));
      return;
    }
  } else {
    format = ToWide(isolate, info[0]);
  }
  info.GetReturnValue().Set(ToScriptString(isolate, FormatDate(format, *parts)));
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
