#include "common/xml_escape.h"

#include <gtest/gtest.h>

namespace xml_escape_test {
namespace {

TEST(EscapeXmlTest, EscapesTheFiveSpecialCharacters) {
  struct Case {
    const wchar_t* text;
    const wchar_t* escaped;
  };
  const Case cases[] = {
      {L"", L""},
      {L"plain text", L"plain text"},
      {L"a < b & \"c\"", L"a &lt; b &amp; &quot;c&quot;"},
      {L"&amp;", L"&amp;amp;"},
      {L"it's <x>", L"it&apos;s &lt;x&gt;"},
      {L"\u00E9&\u65E5", L"\u00E9&amp;\u65E5"},
  };
  for (const auto& c : cases) EXPECT_EQ(Common::EscapeXml(c.text), c.escaped) << c.text;
}

}  // namespace
}  // namespace xml_escape_test
