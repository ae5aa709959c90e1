// Row texts with one bold run: how they split, and the RTF reader that the row tips go through.

#include <gtest/gtest.h>

#include <cwchar>

#include "main/controls/edits/rtf_reader.h"
#include "main/controls/trees/tree_markup.h"

namespace tree_markup_test {
namespace {

using Platform::Ui::TipTextRun;

// The expected parts are the text before, the bold text, the text after and whether there was a
// bold run.
TEST(TreeMarkupTest, SplitsAroundTheFirstBoldRun) {
  struct Case {
    const wchar_t* text;
    Controls::TreeMarkup parts;
  };
  // Only the first run is split off; a later one stays in the last part as written. A run that is
  // never closed reaches to the end. Escaped braces are plain text, and a backslash before any
  // other letter, as in \q, is kept.
  const Case cases[] = {
      {L"plain", {L"plain", L"", L"", false}},
      {L"a {\\b b}", {L"a ", L"b", L"", true}},
      {L"x {\\b y} z {\\b w}", {L"x ", L"y", L" z {\\b w}", true}},
      {L"open {\\b never closed", {L"open ", L"never closed", L"", true}},
      {L"\\{\\b not bold\\}", {L"{\\b not bold}", L"", L"", false}},
      {L"a\\\\b \\q", {L"a\\b \\q", L"", L"", false}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Controls::TreeMarkup::Split(c.text), c.parts) << std::string(c.text, c.text + wcslen(c.text)).c_str();
  }
  EXPECT_EQ(Controls::TreeMarkup::Split(L"a {\\b b} c").Plain(), L"a b c");
}

TEST(RtfReaderTest, ReadsStylesColoursAndEscapes) {
  struct Case {
    const char* name;
    const char* rtf;
    std::vector<TipTextRun> runs;
  };
  const Case cases[] = {
      {"bold group", "{\\rtf1 a {\\b b}}", {{L"a ", false}, {L"b", true}}},
      {"unicode escapes with fallback", "{\\rtf1\\f0\\u0065?\\u0066?}", {{L"AB"}}},
      {"escaped braces and backslash", "{\\rtf1 \\{x\\}\\\\}", {{L"{x}\\"}}},
      {"colour table and \\cf",
       "{\\rtf1{\\colortbl;\\red255\\green0\\blue0;}\\cf1 red}",
       {{L"red", false, false, true, 0xFF0000}}},
      {"italic off again", "{\\rtf1\\i a\\i0 b}", {{L"a", false, true}, {L"b"}}},
      {"hex byte", "{\\rtf1 caf\\'e9}", {{L"caf\u00e9"}}},
      {"skipped destinations", "{\\rtf1{\\fonttbl{\\f0 Arial;}}{\\*\\generator x;}t}", {{L"t"}}},
      {"not rtf", "plain text", {}},
      {"no characters", "{\\rtf1\\b}", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(Controls::ReadRtf(c.rtf), c.runs) << c.name;
}

TEST(RtfReaderTest, HostileNestingEndsTheReadInsteadOfTheStack) {
  std::string rtf = "{\\rtf1 a";
  // None of these braces is closed. A reader that called itself for each one would run out of
  // stack; this one must stop and still return the "a" read before them.
  rtf += std::string(100000, '{');
  EXPECT_EQ(Controls::ReadRtf(rtf), (std::vector<TipTextRun>{{L"a"}}));
}

}  // namespace
}  // namespace tree_markup_test
