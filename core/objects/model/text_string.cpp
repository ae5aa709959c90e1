#include "core/objects/model/text_string.h"

#include <array>
#include <cstdint>

#include "common/text_conversion.h"
#include "core/objects/model/pdf_object_string.h"

namespace Core {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

// PDFDocEncoding to Unicode. Bytes the encoding leaves undefined (0x7F, 0x9F, 0xAD) read as
// U+0000; 0x16 reads as U+0016 (the published table once gave U+0017, a misprint since
// corrected), so every defined byte comes back unchanged when the text is written again.
constexpr std::array<char16_t, 256> MakeDecodeTable() {
  std::array<char16_t, 256> table{};
  for (unsigned byte = 0; byte < 256; ++byte) table[byte] = static_cast<char16_t>(byte);
  constexpr char16_t kAccents[8] = {0x02D8, 0x02C7, 0x02C6, 0x02D9, 0x02DD, 0x02DB, 0x02DA, 0x02DC};
  for (unsigned i = 0; i < 8; ++i) table[0x18 + i] = kAccents[i];
  constexpr char16_t kHigh[31] = {
      0x2022, 0x2020, 0x2021, 0x2026, 0x2014, 0x2013, 0x0192, 0x2044,  // 0x80
      0x2039, 0x203A, 0x2212, 0x2030, 0x201E, 0x201C, 0x201D, 0x2018,  // 0x88
      0x2019, 0x201A, 0x2122, 0xFB01, 0xFB02, 0x0141, 0x0152, 0x0160,  // 0x90
      0x0178, 0x017D, 0x0131, 0x0142, 0x0153, 0x0161, 0x017E,  // 0x98
  };
  for (unsigned i = 0; i < 31; ++i) table[0x80 + i] = kHigh[i];
  table[0x7F] = 0;
  table[0x9F] = 0;
  table[0xAD] = 0;
  table[0xA0] = 0x20AC;
  return table;
}

constexpr std::array<char16_t, 256> kPdfDocToUnicode = MakeDecodeTable();

bool StartsWith(std::string_view bytes, std::string_view prefix) { return bytes.substr(0, prefix.size()) == prefix; }

}  // namespace

int PdfDocEncodingByte(char32_t c) {
  if (c < 0x100 && kPdfDocToUnicode[c] == c) return static_cast<int>(c);
  if (c < 0x100) return -1;
  for (unsigned byte = 0x18; byte < 0x100; ++byte) {
    if (kPdfDocToUnicode[byte] == c) return static_cast<int>(byte);
  }
  return -1;
}

std::wstring DecodeTextString(std::string_view bytes) {
  if (bytes.size() >= 2 && StartsWith(bytes, "\xFE\xFF")) {
    const std::string_view units = bytes.substr(2, (bytes.size() - 2) & ~std::size_t{1});
    return Common::FromUtf16BE(units);
  }
  if (bytes.size() >= 2 && StartsWith(bytes, "\xFF\xFE")) {
    std::string swapped(bytes.substr(2, (bytes.size() - 2) & ~std::size_t{1}));
    for (std::size_t i = 0; i + 1 < swapped.size(); i += 2) std::swap(swapped[i], swapped[i + 1]);
    return Common::FromUtf16BE(swapped);
  }
  std::wstring text;
  text.reserve(bytes.size());
  for (const char byte : bytes)
    text.push_back(static_cast<wchar_t>(kPdfDocToUnicode[static_cast<unsigned char>(byte)]));
  return text;
}

std::string EncodeTextString(std::wstring_view text) {
  std::string bytes;
  bytes.reserve(text.size());
  bool fits = true;
  for (const wchar_t c : text) {
    const int byte = PdfDocEncodingByte(static_cast<char32_t>(c));
    if (byte < 0) {
      fits = false;
      break;
    }
    bytes.push_back(static_cast<char>(byte));
  }
  // Single bytes that open with a byte-order mark would read back as UTF-16 (or, for readers
  // of newer files, as UTF-8), so such text is written as UTF-16 too.
  if (fits && !StartsWith(bytes, "\xFE\xFF") && !StartsWith(bytes, "\xFF\xFE") && !StartsWith(bytes, "\xEF\xBB\xBF")) {
    return bytes;
  }
  bytes.assign("\xFE\xFF");
  auto putUnit = [&bytes](char32_t unit) {
    bytes.push_back(static_cast<char>(unit >> 8));
    bytes.push_back(static_cast<char>(unit & 0xFF));
  };
  for (const wchar_t wide : text) {
    char32_t c = static_cast<char32_t>(wide);
    if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) c = kReplacement;
    if (c >= 0x10000) {
      c -= 0x10000;
      putUnit(0xD800 + (c >> 10));
      putUnit(0xDC00 + (c & 0x3FF));
    } else {
      putUnit(c);
    }
  }
  return bytes;
}

std::wstring PDFObjectString::GetUnicodeText() const { return DecodeTextString(bytes_); }

void PDFObjectString::SetUnicodeText(std::wstring_view text) { bytes_ = EncodeTextString(text); }

PDFObjectLiteral::PDFObjectLiteral(std::wstring_view text) : PDFObjectString(EPOT_Literal, EncodeTextString(text)) {}

}  // namespace Core
