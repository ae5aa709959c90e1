#include "panekit/common/string_helper.h"

#include "common/text_conversion.h"

namespace Common {
namespace {
constexpr unsigned int Ansi = 0;
constexpr unsigned int Utf8 = 65001;
constexpr unsigned int Utf16LE = 1200;
}  // namespace

std::string StringHelper::ToString(const std::wstring& text, unsigned int codePage) {
  if (codePage == Ansi || codePage == Utf8) return WideToUtf8(text);
  if (codePage == Utf16LE) {
    std::string bytes;
    for (wchar_t c : text) {
      auto unit = static_cast<char32_t>(c);
      auto put = [&bytes](char32_t u) {
        bytes += static_cast<char>(u & 0xFF);
        bytes += static_cast<char>((u >> 8) & 0xFF);
      };
      if (unit >= 0x10000 && unit <= 0x10FFFF) {
        unit -= 0x10000;
        put(0xD800 + (unit >> 10));
        put(0xDC00 + (unit & 0x3FF));
      } else {
        put(unit > 0x10FFFF ? 0xFFFD : unit);
      }
    }
    return bytes;
  }
  return {};
}

std::wstring StringHelper::ToWString(const std::string& text, unsigned int codePage) {
  if (codePage == Ansi || codePage == Utf8) return Utf8ToWide(text);
  if (codePage == Utf16LE) {
    // Big-endian decoding of the bytes with each pair swapped.
    std::string swapped(text);
    for (std::size_t i = 0; i + 1 < swapped.size(); i += 2) std::swap(swapped[i], swapped[i + 1]);
    return FromUtf16BE(swapped);
  }
  return {};
}

}  // namespace Common
