#include "language_presenter.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace language_presenter_test {
namespace {

using Translator::Detail::LanguagePresenter;

std::span<const std::uint8_t> Bytes(const std::string& text) {
  return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

const std::string Bom = "\xEF\xBB\xBF";

std::string Repeat(const std::string& piece, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += piece;
  return out;
}

std::string Table(const std::string& entries) {
  return Bom + "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<root type=\"llxm\">\n" + entries + "</root>\n";
}

TEST(LanguagePresenterTest, StoredTablesReadAsTheirEntries) {
  struct Case {
    const char* name;
    std::string stored;
    std::map<std::wstring, std::wstring> expected;
  };
  const Case cases[] = {
      {"escapes in the text", Table("\t<string source=\"k\" target=\"a\\nb\\rc\\td\"/>\n"), {{L"k", L"a\nb\rc\td"}}},
      {"doubled backslash is no escape", Table("\t<string source=\"k\" target=\"a\\\\nb\"/>\n"), {{L"k", L"a\\\nb"}}},
      {"key is never unescaped", Table("\t<string source=\"a\\nb\" target=\"t\"/>\n"), {{L"a\\nb", L"t"}}},
      {"entities and character references",
       Table("\t<string source=\"&amp;&lt;\" target=\"&apos;&quot;&gt;&#x41;&#228;\"/>\n"),
       {{L"&<", L"'\">A\u00E4"}}},
      {"raw line break inside a key",
       Table("\t<string source=\"two\r\nlines\" target=\"t\"/>\n"),
       {{L"two\r\nlines", L"t"}}},
      {"UTF-8 texts", Table("\t<string source=\"2759\" target=\"インチ\"/>\n"), {{L"2759", L"インチ"}}},
      {"elements before the first string are skipped",
       Table("\t<other source=\"x\" target=\"y\"/>\n\t<string source=\"k\" target=\"t\"/>\n"),
       {{L"k", L"t"}}},
      {"after the first string every element is an entry",
       Table("\t<string source=\"k\" target=\"t\"/>\n\t<other/>\n\t<note source=\"n\" target=\"m\"/>\n"),
       {{L"k", L"t"}, {L"", L""}, {L"n", L"m"}}},
      {"missing target is an empty text", Table("\t<string source=\"k\"/>\n"), {{L"k", L""}}},
      {"other attributes are ignored, a repeated one's later value wins",
       Table("\t<string extra=\"x\" source=\"a\" target=\"t\" target=\"u\"/>\n"),
       {{L"a", L"u"}}},
      {"repeated key stops the reading",
       Table("\t<string source=\"a\" target=\"1\"/>\n\t<string source=\"b\" target=\"2\"/>\n"
             "\t<string source=\"a\" target=\"3\"/>\n\t<string source=\"c\" target=\"4\"/>\n"),
       {{L"a", L"1"}, {L"b", L"2"}}},
      {"comments are skipped", Table("\t<!-- a comment -->\n\t<string source=\"k\" target=\"t\"/>\n"), {{L"k", L"t"}}},
      {"three bytes", Bom, {}},
      {"no byte-order mark", "<?xml version=\"1.0\"?><root><string source=\"k\" target=\"t\"/></root>", {}},
      {"no root", Bom + "<table><string source=\"k\" target=\"t\"/></table>", {}},
      {"root without string", Table("\t<other source=\"k\" target=\"t\"/>\n"), {}},
      {"malformed XML", Bom + "<root><string source=\"k\" target=\"t\"></root>", {}},
      {"empty", "", {}},
      {"end tags in a comment and a value close nothing",
       Table("\t<!-- </root></root> -->\n\t<string source=\"</a>\" target=\"t\"/>\n"),
       {{L"</a>", L"t"}}},
      {"nested far deeper than a table, behind a comment of end tags",
       Table("<!--" + Repeat("</", 150000) + "-->" + Repeat("<string>", 150000)),
       {}},
  };
  for (const Case& c : cases) {
    const LanguagePresenter table(Bytes(c.stored));
    EXPECT_EQ(table.Size(), c.expected.size()) << c.name;
    for (const auto& [key, text] : c.expected) {
      const std::wstring* found = table.Find(key);
      ASSERT_NE(found, nullptr) << c.name;
      EXPECT_EQ(*found, text) << c.name;
    }
  }
}

TEST(LanguagePresenterTest, CompiledInTablesLoadByName) {
  EXPECT_EQ(*LanguagePresenter(std::wstring_view(L"de")).Find(L"2759"), L"Zoll");
  EXPECT_TRUE(LanguagePresenter(std::wstring_view(L"zh")).Empty());
}

}  // namespace
}  // namespace language_presenter_test
