/*
 * Checks the conversion between PDF text strings, stored as bytes, and wide Unicode text. Tables
 * cover decoding and encoding separately, a round trip then runs both directions against each
 * other, and a last test goes through the string objects that call the same functions. Decoding
 * picks the form from the leading byte-order mark, so encoding must not produce single bytes that
 * begin like one. Many rows guard that border.
 */
#include "core/objects/model/text_string.h"

#include <gtest/gtest.h>

#include <string>

#include "core/objects/model/pdf_object_string.h"

namespace text_string_test {
namespace {

using Core::DecodeTextString;
using Core::EncodeTextString;

// Byte lists avoid two traps of string literals: a zero would end the text, and a hex escape would
// swallow hex digits that follow it.
std::string Bytes(std::initializer_list<unsigned> values) {
  std::string bytes;
  for (const unsigned value : values) bytes.push_back(static_cast<char>(value));
  return bytes;
}

TEST(TextStringTest, DecodesByteOrderMarksAndPdfDocEncoding) {
  struct Case {
    std::string bytes;
    std::wstring text;
  };
  // The surrogate rows give 0x1F600 from 0xD83D and 0xDE00: 0x10000 + (0x3D << 10) + 0x200. A half
  // without its partner becomes U+FFFD, and the character after it is kept.
  const Case cases[] = {
      {"", L""},
      {Bytes({0xFE, 0xFF}), L""},
      {Bytes({0xFE, 0xFF, 0x00, 0x41}), L"A"},
      {Bytes({0xFE, 0xFF, 0x00, 0x41, 0x4E}), L"A"},  // an odd last byte is dropped
      {Bytes({0xFF, 0xFE, 0x41, 0x00}), L"A"},
      {Bytes({0xFF, 0xFE, 0x2D, 0x4E, 0x42}), L"\x4E2D"},
      {Bytes({0xFE, 0xFF, 0xD8, 0x3D, 0xDE, 0x00}), L"\U0001F600"},  // surrogate pair, big-endian
      {Bytes({0xFF, 0xFE, 0x3D, 0xD8, 0x00, 0xDE}), L"\U0001F600"},  // and little-endian
      {Bytes({0xFE, 0xFF, 0xD8, 0x3D, 0x00, 0x41}),
       L"\xFFFD"
       L"A"},  // a lone high surrogate
      {Bytes({0xFE, 0xFF, 0xDE, 0x00}), L"\xFFFD"},  // a lone low surrogate
      {Bytes({0xFE}), L"\xFE"},  // one byte is no mark
      {"Ab", L"Ab"},
      {Bytes({0x16}), L"\x16"},
      {Bytes({0x17}), L"\x17"},
      {Bytes({0x18, 0x1F}), L"\x02D8\x02DC"},
      {Bytes({0x80, 0x8A, 0x93, 0x9E}), L"\x2022\x2212\xFB01\x017E"},
      {Bytes({0xA0}), L"\x20AC"},
      {Bytes({0x7F, 0x9F, 0xAD}), std::wstring(3, L'\0')},
      {Bytes({0xA1, 0xE9, 0xFF}), L"\xA1\xE9\xFF"},
  };
  for (const auto& c : cases) EXPECT_EQ(DecodeTextString(c.bytes), c.text) << testing::PrintToString(c.bytes);
}

TEST(TextStringTest, EncodesPdfDocEncodingWhenEveryCharacterFitsElseUtf16) {
  struct Case {
    std::wstring text;
    std::string bytes;
  };
  // One character without a single byte switches the whole text to UTF-16, so "A" before U+4E2D is
  // written as 00 41. U+00A0 and U+0080 need this too, since bytes 0xA0 and 0x80 stand for the
  // euro sign and the bullet.
  const Case cases[] = {
      {L"", ""},
      {L"Ab", "Ab"},
      {L"caf\xE9", "caf\xE9"},
      {L"\x20AC\x2022\x0142", Bytes({0xA0, 0x80, 0x9B})},
      {std::wstring(L"a\0b", 3), std::string("a\0b", 3)},  // a NUL does not end the text
      {L"\x4E2D", Bytes({0xFE, 0xFF, 0x4E, 0x2D})},
      {L"A\x4E2D", Bytes({0xFE, 0xFF, 0x00, 0x41, 0x4E, 0x2D})},
      {L"\U0001F600", Bytes({0xFE, 0xFF, 0xD8, 0x3D, 0xDE, 0x00})},
      {L"\xA0", Bytes({0xFE, 0xFF, 0x00, 0xA0})},  // no-break space has no PDFDocEncoding byte
      {L"\x80", Bytes({0xFE, 0xFF, 0x00, 0x80})},
      // Single bytes that would read back as a byte-order mark.
      {L"\xFE\xFF", Bytes({0xFE, 0xFF, 0x00, 0xFE, 0x00, 0xFF})},
      {L"\xFF\xFEx", Bytes({0xFE, 0xFF, 0x00, 0xFF, 0x00, 0xFE, 0x00, 0x78})},
      {L"\xEF\xBB\xBF", Bytes({0xFE, 0xFF, 0x00, 0xEF, 0x00, 0xBB, 0x00, 0xBF})},
      // Values that are no Unicode scalar.
      {std::wstring(1, static_cast<wchar_t>(0xD800)), Bytes({0xFE, 0xFF, 0xFF, 0xFD})},
      {std::wstring(1, static_cast<wchar_t>(0x110000)), Bytes({0xFE, 0xFF, 0xFF, 0xFD})},
  };
  for (const auto& c : cases) EXPECT_EQ(EncodeTextString(c.text), c.bytes) << testing::PrintToString(c.text);
}

TEST(TextStringTest, EveryDefinedPdfDocByteAndAnyTextRoundTrip) {
  std::string all;
  for (unsigned byte = 0; byte < 256; ++byte) {
    // These bytes decode to U+0000 and would come back as 0x00, so they cannot round trip.
    if (byte == 0x7F || byte == 0x9F || byte == 0xAD) continue;  // undefined in PDFDocEncoding
    all.push_back(static_cast<char>(byte));
  }
  // The string opens with 00 01 and not with a byte-order mark, so both directions use the
  // single-byte form. FE FF at its end has no effect.
  EXPECT_EQ(EncodeTextString(DecodeTextString(all)), all);

  // The texts take both paths: the minus and euro row fits single bytes (0x8A and 0xA0), while
  // U+017A, the Japanese text and the clef force UTF-16.
  const std::wstring texts[] = {L"plain",    L"\x0141\xF3\x64\x017A", L"\x65E5\x672C\x8A9E", L"\U0001D11E clef",
                                L"\xFE\xFF", L"\x2212 minus \x20AC"};
  for (const auto& text : texts) EXPECT_EQ(DecodeTextString(EncodeTextString(text)), text);
}

TEST(TextStringTest, StringObjectsReadAndWriteText) {
  Core::PDFObjectLiteral literal(std::wstring_view(L"\x4E2D"));
  EXPECT_EQ(literal.GetBytes(), Bytes({0xFE, 0xFF, 0x4E, 0x2D}));
  EXPECT_EQ(literal.GetUnicodeText(), L"\x4E2D");

  Core::PDFObjectHexString hex(Bytes({0xFF, 0xFE, 0x41, 0x00}));
  EXPECT_EQ(hex.GetUnicodeText(), L"A");
  // The new text replaces the bytes completely; the little-endian form held before is not kept,
  // and "Ab" is stored as two plain bytes.
  hex.SetUnicodeText(L"Ab");
  EXPECT_EQ(hex.GetBytes(), "Ab");
}

}  // namespace
}  // namespace text_string_test
