// A print job's title as the PDF's file name.

#include "services/recaster/title_file_name.h"

#include <gtest/gtest.h>

#include <string>

#include "common/text_conversion.h"

namespace title_file_name_test {
namespace {

TEST(TitleFileNameTest, ATitleOnlyEverNamesAFile) {
  const struct {
    const char* name;
    std::string title;
    std::wstring expected;
  } cases[] = {
      {"a plain title", "report.doc", L"report.doc"},
      {"an absolute path", "/root/notes.txt", L"_root_notes.txt"},
      {"a path up", "../x", L"_x"},
      {"only dots", "..", L""},
      {"a single dot", ".", L""},
      {"dots and blanks in front", " . .hidden", L"hidden"},
      {"blanks at the end", "name  ", L"name"},
      {"a backslash", "a\\b", L"a_b"},
      {"a newline and a tab", "a\nb\tc", L"a_b_c"},
      {"delete and a C1 control",
       "a\x7F"
       "b\xC2\x85"
       "c",
       L"a_b_c"},
      {"markup stays", "<b>&amp;", L"<b>&amp;"},
      {"empty", "", L""},
      {"non-ASCII", "R\xC3\xA9sum\xC3\xA9", L"R\u00e9sum\u00e9"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.expected, Recaster::TitleFileName(c.title));
  }
}

// The engine puts ".pdf" in place of a name's extension: a title keeps a document's extension
// for it, and has ".pdf" added where its last dot starts anything else, so that different titles
// stay different names.
TEST(TitleFileNameTest, OnlyADocumentsExtensionIsLeftForTheEngineToReplace) {
  const struct {
    std::string title;
    std::wstring expected;
  } cases[] = {
      {"Invoice 2026.01.15", L"Invoice 2026.01.15.pdf"},
      {"Invoice 2026.01.16", L"Invoice 2026.01.16.pdf"},
      {"Report v1.2 final", L"Report v1.2 final.pdf"},
      {"a.ps", L"a.ps"},
      {"b.pdf", L"b.pdf"},
      {"letter.odt", L"letter.odt"},
      {"Sheet.XLSX", L"Sheet.XLSX"},
      {"../../x", L"_.._x.pdf"},
      {"R\xC3\xA9sum\xC3\xA9 \xE5\xA0\xB1\xE5\x91\x8A\xE6\x9B\xB8", L"R\u00e9sum\u00e9 \u5831\u544a\u66f8"},
      {"no dot at all", L"no dot at all"},
      {"ends in a dot.", L"ends in a dot..pdf"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.title);
    EXPECT_EQ(c.expected, Recaster::TitleFileName(c.title));
  }
  // A long title cut to fit still takes ".pdf" within NAME_MAX.
  const std::string cut = Common::WideToUtf8(Recaster::TitleFileName(std::string(247, 'a') + ".2026.01.15"));
  EXPECT_EQ(std::string(247, 'a') + ".20.pdf", cut);
  EXPECT_LE(cut.size(), 255u);
}

// A name and ".pdf" fit in NAME_MAX (255 bytes), and a character is never cut in two.
TEST(TitleFileNameTest, ALongTitleIsCutToAFileNameOnACharacterBoundary) {
  const struct {
    const char* name;
    std::string title;
  } cases[] = {
      {"300 ASCII characters", std::string(300, 'a')},
      {"two-byte characters",
       [] {
         std::string text;
         for (int i = 0; i < 200; ++i) text += "\xC3\xA9";
         return text;
       }()},
      {"four-byte characters",
       [] {
         std::string text;
         for (int i = 0; i < 100; ++i) text += "\xF0\x9F\x98\x80";
         return text;
       }()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::wstring name = Recaster::TitleFileName(c.title);
    const std::string bytes = Common::WideToUtf8(name);
    EXPECT_LE(bytes.size() + 4, 255u);
    EXPECT_GE(bytes.size(), 247u);
    EXPECT_EQ(0u, c.title.rfind(bytes, 0)) << "not a prefix of the title";
    EXPECT_EQ(std::wstring::npos, name.find(L'\uFFFD'));
  }
}

}  // namespace
}  // namespace title_file_name_test
