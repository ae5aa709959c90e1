#include "common/text_conversion.h"

#include <boost/locale/utf.hpp>
#include <climits>
#include <cwchar>

namespace Common {

namespace {
namespace utf = boost::locale::utf;

constexpr wchar_t Replacement = 0xFFFD;

std::string_view UpToNul(std::string_view text) { return text.substr(0, text.find('\0')); }
std::wstring_view UpToNul(std::wstring_view text) { return text.substr(0, text.find(L'\0')); }

using Codecvt = std::codecvt<wchar_t, char, std::mbstate_t>;

bool IsSurrogate(std::uint32_t unit) { return unit >= 0xD800 && unit <= 0xDFFF; }
}  // namespace

std::wstring AnsiToWide(std::string_view narrow) {
  narrow = UpToNul(narrow);
  const auto& codecvt = std::use_facet<Codecvt>(std::locale());
  std::wstring wide;
  wide.reserve(narrow.size());
  const char* from = narrow.data();
  const char* const end = from + narrow.size();
  std::mbstate_t state{};
  wchar_t buffer[256];
  while (from < end) {
    const char* fromNext = from;
    wchar_t* toNext = buffer;
    auto result = codecvt.in(state, from, end, fromNext, buffer, buffer + std::size(buffer), toNext);
    wide.append(buffer, toNext);
    if (result == Codecvt::ok || result == Codecvt::noconv) {
      if (result == Codecvt::noconv) {
        for (const char* p = from; p < end; ++p) wide.push_back(static_cast<unsigned char>(*p));
      }
      break;
    }
    if (fromNext == from && toNext == buffer) {
      // error or an incomplete sequence at the end: replace one byte and go on after it.
      wide.push_back(Replacement);
      ++fromNext;
      state = std::mbstate_t{};
    }
    from = fromNext;
  }
  return wide;
}

std::string WideToAnsi(std::wstring_view wide) {
  wide = UpToNul(wide);
  const auto& codecvt = std::use_facet<Codecvt>(std::locale());
  std::string narrow;
  narrow.reserve(wide.size());
  std::mbstate_t state{};
  char buffer[MB_LEN_MAX * 2];
  // One character at a time, so that a character the encoding lacks is replaced alone.
  for (std::size_t i = 0; i < wide.size(); ++i) {
    const wchar_t* fromNext = nullptr;
    char* toNext = buffer;
    std::mbstate_t before = state;
    auto result =
        codecvt.out(state, wide.data() + i, wide.data() + i + 1, fromNext, buffer, buffer + sizeof(buffer), toNext);
    if (result == Codecvt::noconv) {
      narrow.push_back(static_cast<char>(wide[i]));
    } else if (result == Codecvt::ok && fromNext == wide.data() + i + 1) {
      narrow.append(buffer, toNext);
    } else {
      narrow.push_back('?');
      state = before;
    }
  }
  return narrow;
}

std::string WideToUtf8(std::wstring_view wide) {
  std::string utf8;
  utf8.reserve(wide.size());
  auto out = std::back_inserter(utf8);
  for (wchar_t c : wide) {
    auto codePoint = static_cast<utf::code_point>(c);
    if (!utf::is_valid_codepoint(codePoint)) codePoint = Replacement;
    out = utf::utf_traits<char>::encode(codePoint, out);
  }
  return utf8;
}

std::wstring Utf8ToWide(std::string_view utf8) {
  std::wstring wide;
  wide.reserve(utf8.size());
  const char* p = utf8.data();
  const char* const end = p + utf8.size();
  while (p < end) {
    const char* start = p;
    utf::code_point codePoint = utf::utf_traits<char>::decode(p, end);
    if (codePoint == utf::illegal || codePoint == utf::incomplete) {
      // Replace the first byte only and read on from the next one, which may start a good sequence.
      wide.push_back(Replacement);
      p = start + 1;
      continue;
    }
    wide.push_back(static_cast<wchar_t>(codePoint));
  }
  return wide;
}

std::wstring Widen(std::string_view narrow, const std::locale& locale) {
  const auto& ctype = std::use_facet<std::ctype<wchar_t>>(locale);
  std::wstring wide;
  wide.reserve(narrow.size());
  for (char c : narrow) wide.push_back(ctype.widen(c));
  return wide;
}

std::string Narrow(std::wstring_view wide, char defaultChar, const std::locale& locale) {
  const auto& ctype = std::use_facet<std::ctype<wchar_t>>(locale);
  std::string narrow;
  narrow.reserve(wide.size());
  for (wchar_t c : wide) narrow.push_back(ctype.narrow(c, defaultChar));
  return narrow;
}

std::wstring FromUtf16BE(std::string_view bytes) {
  std::wstring text;
  text.reserve(bytes.size() / 2 + 1);
  auto unitAt = [&](std::size_t i) -> std::uint32_t {
    const auto high = static_cast<unsigned char>(bytes[i]);
    const auto low = i + 1 < bytes.size() ? static_cast<unsigned char>(bytes[i + 1]) : 0u;
    return (static_cast<std::uint32_t>(high) << 8) | low;
  };
  for (std::size_t i = 0; i < bytes.size(); i += 2) {
    const std::uint32_t unit = unitAt(i);
    if (!IsSurrogate(unit)) {
      text.push_back(static_cast<wchar_t>(unit));
      continue;
    }
    if (unit <= 0xDBFF && i + 3 < bytes.size()) {
      const std::uint32_t next = unitAt(i + 2);
      if (next >= 0xDC00 && next <= 0xDFFF) {
        text.push_back(static_cast<wchar_t>(0x10000 + ((unit - 0xD800) << 10) + (next - 0xDC00)));
        i += 2;
        continue;
      }
    }
    text.push_back(Replacement);
  }
  return text;
}

}  // namespace Common
