/*
 * Pins down how text is made fit for XML, in wide and in UTF-8 form, through tables of input and
 * expected output. EscapeXml only replaces the five special characters, while EscapeXmlText also
 * drops what XML cannot hold and treats control characters by the chosen policy.
 */
#include "platform/xml_text.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <string>

namespace xml_text_test {
namespace {

using Platform::XmlControls;

// Appends code values that a literal cannot spell, such as lone surrogates. 0x110000 survives the
// cast only where wchar_t has 32 bits.
std::wstring With(std::wstring text, std::initializer_list<std::uint32_t> codes) {
  for (const std::uint32_t code : codes) text.push_back(static_cast<wchar_t>(code));
  return text;
}

TEST(XmlTextTest, EscapeXmlWritesTheFiveSpecialsAsEntitiesAndKeepsTheRest) {
  struct Case {
    std::wstring text;
    std::wstring escaped;
  };
  // An entity already in the text is escaped again: the ampersand of &amp; gives &amp;amp;. The
  // last row shows that invalid values pass through.
  const Case cases[] = {
      {L"", L""},
      {L"plain text", L"plain text"},
      {L"a < b & \"c\"", L"a &lt; b &amp; &quot;c&quot;"},
      {L"&amp;", L"&amp;amp;"},
      {L"it's <x>", L"it&apos;s &lt;x&gt;"},
      {L"\u00E9&\u65E5", L"\u00E9&amp;\u65E5"},
      {With(L"a", {0x1, 0xD800}), With(L"a", {0x1, 0xD800})},
  };
  for (const auto& c : cases) EXPECT_EQ(Platform::EscapeXml(c.text), c.escaped) << c.text;
}

TEST(XmlTextTest, CharactersXmlCannotHoldAreLeftOutAndControlsKeptOrBlanked) {
  struct Case {
    std::wstring text;
    XmlControls controls;
    std::wstring escaped;
  };
  // With kBlank each control becomes one space, so 0x0, 0x1 and 0x1F give three. Surrogates and
  // non-characters vanish under both policies: of six codes only 0x10FFFF remains.
  const Case cases[] = {
      {L"Caf\u00E9 <\u0414\u043E\u043A> & 'x'", XmlControls::kKept,
       L"Caf\u00E9 &lt;\u0414\u043E\u043A&gt; &amp; &apos;x&apos;"},
      {L"a\tb\nc\rd", XmlControls::kKept, L"a\tb\nc\rd"},
      {L"a\tb\nc\rd", XmlControls::kBlank, L"a b c d"},
      {With(L"a", {0x0, 0x1, 0x1F}) + L"b", XmlControls::kKept, L"ab"},
      {With(L"a", {0x0, 0x1, 0x1F}) + L"b", XmlControls::kBlank, L"a   b"},
      // Lone surrogates, the two non-characters and values past the last code point.
      {With(L"\"", {0xD800, 0xDFFF, 0xFFFE, 0xFFFF, 0x110000, 0x10FFFF}), XmlControls::kKept,
       With(L"&quot;", {0x10FFFF})},
      {With(L"\"", {0xD800, 0xDFFF, 0xFFFE, 0xFFFF, 0x110000, 0x10FFFF}), XmlControls::kBlank,
       With(L"&quot;", {0x10FFFF})},
      // The last characters before and first after each gap stay.
      {With(L"", {0xD7FF, 0xE000, 0xFFFD, 0x10000, 0x7F}), XmlControls::kKept,
       With(L"", {0xD7FF, 0xE000, 0xFFFD, 0x10000, 0x7F})},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Platform::EscapeXmlText(c.text, c.controls), c.escaped) << static_cast<int>(c.controls);
  }
}

TEST(XmlTextTest, Utf8TextFollowsTheSamePolicy) {
  struct Case {
    std::string text;
    std::string escaped;
  };
  // Without a policy argument the tab stays and other controls go, as with kKept. The split
  // literal keeps the c out of the hex escape before it.
  const Case cases[] = {
      {"", ""},
      {"Caf\xC3\xA9 & <\xD0\x94\xD0\xBE\xD0\xBA> \"q\"",
       "Caf\xC3\xA9 &amp; &lt;\xD0\x94\xD0\xBE\xD0\xBA&gt; &quot;q&quot;"},
      {"a\tb\x01\x1F"
       "c",
       "a\tbc"},
      // U+FFFE, U+FFFF, an encoded surrogate, a stray continuation byte and a cut-off sequence.
      {"x\xEF\xBF\xBE\xEF\xBF\xBF\xED\xA0\x80\x80y\xE6\x97", "xy"},
      {"\xF0\x9F\x93\x84 \xE6\x97\xA5", "\xF0\x9F\x93\x84 \xE6\x97\xA5"},
  };
  for (const auto& c : cases) EXPECT_EQ(Platform::EscapeXmlText(c.text), c.escaped) << c.text;
}

}  // namespace
}  // namespace xml_text_test
