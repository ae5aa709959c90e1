#include "common/text_conversion.h"

#include <gtest/gtest.h>

#include <locale>
#include <optional>

namespace text_conversion_test {
namespace {

using namespace std::string_literals;

class GlobalLocale {
 public:
  explicit GlobalLocale(const std::locale& locale) : old_(std::locale::global(locale)) {}
  ~GlobalLocale() { std::locale::global(old_); }

 private:
  std::locale old_;
};

std::optional<std::locale> Utf8Locale() {
  try {
    return std::locale("C.UTF-8");
  } catch (const std::runtime_error&) {
    return std::nullopt;
  }
}

TEST(TextConversionTest, Utf8RoundTrips) {
  struct Case {
    std::wstring wide;
    std::string utf8;
  };
  const Case cases[] = {
      {L"", ""},
      {L"abc", "abc"},
      {L"caf\u00E9", "caf\xC3\xA9"},
      {L"\u20AC 5", "\xE2\x82\xAC 5"},
      {L"\U0001F600", "\xF0\x9F\x98\x80"},
      {L"a\0b"s, "a\0b"s},
      {L"\uFFFF\U0010FFFF", "\xEF\xBF\xBF\xF4\x8F\xBF\xBF"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Common::WideToUtf8(c.wide), c.utf8);
    EXPECT_EQ(Common::Utf8ToWide(c.utf8), c.wide);
  }
  EXPECT_EQ(Common::Utf8ToWide("abc").size(), 3u);
}

TEST(TextConversionTest, MalformedInputBecomesReplacementCharacters) {
  struct Case {
    std::string utf8;
    std::wstring wide;
  };
  const Case cases[] = {
      {"\xC3"
       "A",
       L"\uFFFD"
       "A"},  // lead byte without its trail keeps the next letter
      {"ab\xE2\x82", L"ab\uFFFD\uFFFD"},  // cut off at the end
      {"\xC0\xAF", L"\uFFFD\uFFFD"},  // overlong "/"
      {"\xED\xA0\x80", L"\uFFFD\uFFFD\uFFFD"},  // an encoded surrogate
      {"\xFF", L"\uFFFD"},
  };
  for (const auto& c : cases) EXPECT_EQ(Common::Utf8ToWide(c.utf8), c.wide) << c.utf8;

  std::wstring loneSurrogate = L"a";
  loneSurrogate.push_back(static_cast<wchar_t>(0xD800));
  loneSurrogate.push_back(static_cast<wchar_t>(0x110000));
  EXPECT_EQ(Common::WideToUtf8(loneSurrogate), "a\xEF\xBF\xBD\xEF\xBF\xBD");
}

TEST(TextConversionTest, FromUtf16BEJoinsSurrogatePairs) {
  struct Case {
    std::string bytes;
    std::wstring wide;
  };
  const Case cases[] = {
      {"", L""},
      {"\x00\x41\x42"s, L"A\u4200"},  // odd last byte is the high byte
      {"\x00\x41\x00\x42"s, L"AB"},
      {"\xD8\x3D\xDE\x00"s, L"\U0001F600"},
      {"\xD8\x3D\x00\x41"s,
       L"\uFFFD"
       "A"},  // high surrogate without its low half
      {"\xDC\x00"s, L"\uFFFD"},  // low surrogate alone
      {"\xD8\x3D"s, L"\uFFFD"},  // cut off after the high half
      {"\x30\xC6\x00\x00"s, L"\u30C6\0"s},
  };
  for (const auto& c : cases) EXPECT_EQ(Common::FromUtf16BE(c.bytes), c.wide);
}

TEST(TextConversionTest, LocaleTextInUtf8Locale) {
  auto utf8 = Utf8Locale();
  if (!utf8) GTEST_SKIP() << "the C.UTF-8 locale is not installed";
  GlobalLocale scope(*utf8);
  const std::wstring japanese = L"\u65E5\u672C\u8A9E\u306E\u30C6\u30AD\u30B9\u30C8";
  const std::string narrow = Common::WideToAnsi(japanese);
  EXPECT_EQ(narrow, Common::WideToUtf8(japanese));
  EXPECT_EQ(Common::AnsiToWide(narrow), japanese);
  EXPECT_EQ(Common::AnsiToWide("ok\xFF!"), L"ok\uFFFD!");
}

TEST(TextConversionTest, LocaleTextInClassicLocale) {
  GlobalLocale scope(std::locale::classic());
  EXPECT_EQ(Common::WideToAnsi(L"a\u00E9\u65E5z"), "a??z");
  EXPECT_EQ(Common::AnsiToWide("a\xE9z"), L"a\uFFFDz");
  // Both directions end at the first NUL.
  EXPECT_EQ(Common::AnsiToWide("ab\0cd"s), L"ab");
  EXPECT_EQ(Common::WideToAnsi(L"ab\0cd"s), "ab");
  EXPECT_EQ(Common::AnsiToWide(""), L"");
}

TEST(TextConversionTest, WidenAndNarrowGoCharacterByCharacter) {
  const std::locale classic = std::locale::classic();
  EXPECT_EQ(Common::Widen("Kelo 5", classic), L"Kelo 5");
  EXPECT_EQ(Common::Narrow(L"a\u00E9\u20ACb", '?', classic), "a??b");
  EXPECT_EQ(Common::Narrow(L"x\u4E00", '#', classic), "x#");
}

}  // namespace
}  // namespace text_conversion_test
