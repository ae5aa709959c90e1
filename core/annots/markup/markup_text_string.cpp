/*
 * Encodes wide text as a PDF string object: a first scan settles on one byte per character or on
 * two-byte units for the whole text, never a mix.
 */
#include "core/annots/markup/markup_text_string.h"

#include <algorithm>
#include <string>

#include "core/objects/model/pdf_objects.h"

namespace Core {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

}  // namespace

std::unique_ptr<PDFObjectLiteral> MakeTextString(std::wstring_view text) {
  // Empty text passes as ASCII. The test for c >= 0 matters where wchar_t is signed.
  if (std::all_of(text.begin(), text.end(), [](wchar_t c) { return c >= 0 && c < 0x80; }))
    return std::make_unique<PDFObjectLiteral>(text);
  std::string bytes("\xFE\xFF");
  const auto put = [&bytes](char32_t unit) {
    bytes.push_back(static_cast<char>(unit >> 8));
    bytes.push_back(static_cast<char>(unit & 0xFF));
  };
  for (const wchar_t wide : text) {
    char32_t c = static_cast<char32_t>(wide);
    if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) c = kReplacement;
    // Surrogate pair: 0x1F600 less 0x10000 is 0xF600, giving 0xD83D and 0xDE00.
    if (c >= 0x10000) {
      c -= 0x10000;
      put(0xD800 + (c >> 10));
      put(0xDC00 + (c & 0x3FF));
    } else {
      put(c);
    }
  }
  return std::make_unique<PDFObjectLiteral>(std::move(bytes));
}

}  // namespace Core
