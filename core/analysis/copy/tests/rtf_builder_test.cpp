// The RTF writer's bytes, table by table: the header and the two tables, runs cut at the first and
// last selected character, sizes in half points, the signed \u escapes, the font names' escapes,
// and the helpers of the bold mark-up.

#include "core/analysis/copy/rtf_builder.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/content/text/phrase.h"
#include "core/text/page_container.h"
#include "core/text/tests/text_fixture.h"
#include "core/text/text_position.h"
#include "testing/open_document.h"
#include "testing/scratch_folder.h"

namespace Core {
namespace rtf_builder_test {
namespace {

// Helvetica 10 in black: "ab" and "cd" are phrases of their own, each word one phrase.
class RTFBuilderTest : public ::testing::Test {
 protected:
  // Lays out one line of three words and keeps the phrase of each; the fourth index picks the
  // word. A fatal failure here keeps the test body from running, so the tests use phrases_[0] to
  // phrases_[2] unchecked.
  void SetUp() override {
    TextTest::WritePdf(folder_ / "text.pdf", {{{72, 700, {"ab cd ef"}}}});
    document_ = std::make_unique<KeloTest::OpenDocument>(TextTest::Services());
    ASSERT_TRUE(document_->Load(folder_ / "text.pdf"));
    container_ = std::make_unique<PageContainer>(*document_);
    for (int word = 0; word < 3; ++word) {
      phrases_.push_back(TextPosition(container_.get(), {0, 0, 0, word, 0, 0}).GetPhrase());
      ASSERT_NE(phrases_.back(), nullptr);
    }
  }
  // The document's header and the tables of the one font and colour.
  static std::string Document(const std::string& body) {
    // Colour entry 0 is the empty one before the first semicolon, so the only real colour is \cf1,
    // while fonts count from \f0.
    return "{\\rtf1\\ansi\\uc1{\\fonttbl{\\f0 Helvetica;}}{\\colortbl;\\red0\\green0\\blue0;}" + body + "}";
  }

  // Members go in reverse order: the container before the document it was built over, and the
  // folder with the file last. phrases_ does not own what it points to.
  KeloTest::ScratchFolder folder_;
  std::unique_ptr<KeloTest::OpenDocument> document_;
  std::unique_ptr<PageContainer> container_;
  std::vector<CPhrase*> phrases_;
};

TEST_F(RTFBuilderTest, RunsAreCutAtTheSelectedCharacters) {
  CPhrase* ab = phrases_[0];
  CPhrase* cd = phrases_[1];
  CPhrase* ef = phrases_[2];
  // The flag of an entry marks a paragraph break. start and end name a phrase and a character
  // index, and the end character is itself part of the copy.
  struct Case {
    const char* name;
    std::vector<RTFBuilder::PhraseEntry> entries;
    Symbol start;
    Symbol end;
    std::string body;
  };
  const std::string a = "\\u0097?", b = "\\u0098?", c = "\\u0099?", d = "\\u0100?", e = "\\u0101?", f = "\\u0102?";
  // From {ab, 1} to {ef, 0} the first run loses "a" and the last keeps only "e". If start is not
  // in the first phrase, that run is an empty group; if end is not in the last phrase, that run is
  // written whole. An entry flagged as a break gives \par alone, without its text.
  const std::vector<Case> cases = {
      {"within one phrase", {{ab, false}}, {ab, 1}, {ab, 1}, "{\\f0\\fs20\\cf1 " + b + "}"},
      {"three phrases",
       {{ab, false}, {cd, false}, {ef, false}},
       {ab, 1},
       {ef, 0},
       "{\\f0\\fs20\\cf1 " + b + "}{\\f0\\fs20\\cf1 " + c + d + "}{\\f0\\fs20\\cf1 " + e + "}"},
      {"the start outside the first phrase",
       {{ab, false}, {cd, false}},
       {cd, 0},
       {cd, 0},
       "{\\f0\\fs20\\cf1 }{\\f0\\fs20\\cf1 " + c + "}"},
      {"a paragraph break", {{ab, true}, {cd, false}}, {ab, 0}, {cd, 1}, "\\par{\\f0\\fs20\\cf1 " + c + d + "}"},
      {"the end outside the last phrase",
       {{ab, false}, {cd, false}},
       {ab, 0},
       {ef, 0},
       "{\\f0\\fs20\\cf1 " + a + b + "}{\\f0\\fs20\\cf1 " + c + d + "}"},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    RTFBuilder builder(test.entries.front().phrase, test.entries.back().phrase, test.start, test.end);
    EXPECT_EQ(builder.BuildRTF(test.entries), Document(test.body));
  }
  // The indices are asked for before BuildRTF has filled the tables.
  RTFBuilder empty(nullptr, nullptr, {}, {});
  EXPECT_EQ(empty.GetFontIndex(*ab), -1) << "not in the tables yet";
  EXPECT_EQ(empty.GetColorIndex(*ab), -1);
  EXPECT_EQ(empty.BuildRTF({}), "{\\rtf1\\ansi\\uc1{\\fonttbl}{\\colortbl;}}");
}

TEST_F(RTFBuilderTest, ACharacterWithoutValueIsZeroAtTheEndsAndASpaceInTheMiddle) {
  CPhrase* ab = phrases_[0];
  CPhrase* cd = phrases_[1];
  CPhrase* ef = phrases_[2];
  // The first character of each phrase is taken out and put back with value 0, so every index
  // stays as it was.
  for (CPhrase* phrase : phrases_) {
    TextChar zero = phrase->RemoveChar(0);
    zero.unicode = 0;
    phrase->InsertChar(0, zero);
  }
  RTFBuilder builder(ab, ef, {ab, 0}, {ef, 0});
  EXPECT_EQ(builder.BuildRTF({{ab, false}, {cd, false}, {ef, false}}),
            Document("{\\f0\\fs20\\cf1 \\u0000?\\u0098?}{\\f0\\fs20\\cf1 \\u0032?\\u0100?}{\\f0\\fs20\\cf1 \\u0000?}"));
}

TEST_F(RTFBuilderTest, SizesAreHalfPointsRoundedHalfAway) {
  // 12.25 pt is 24.5 half points and becomes 25, where rounding half to even would give 24. 0.2 pt
  // is 0.4 half points and becomes 0.
  CPhrase* ab = phrases_[0];
  const std::vector<std::pair<float, std::string>> cases = {
      {0.25f, "\\fs1"}, {0.2f, "\\fs0"}, {12.25f, "\\fs25"}, {10.5f, "\\fs21"}};
  for (const auto& [size, word] : cases) {
    SCOPED_TRACE(size);
    ab->SetEffectiveFontSize(size);
    RTFBuilder builder(ab, ab, {ab, 0}, {ab, 0});
    // WriteRun is called here without BuildRTF, so the tables must be filled first for \f0 and
    // \cf1 to be found.
    builder.CollectFontsAndColors({{ab, false}});
    EXPECT_EQ(builder.WriteRun(*ab, false), "{\\f0" + word + "\\cf1 \\u0097?}");
  }
}

TEST(RTFBuilderTables, FontsAndColorsAreKeptOnceAndEscaped) {
  RTFBuilder builder(nullptr, nullptr, {}, {});
  EXPECT_EQ(builder.AddFont("Arial"), 0);
  EXPECT_EQ(builder.AddFont("Arial,Bold"), 1);
  EXPECT_EQ(builder.AddFont("Arial"), 0);
  // In a font name the semicolon would end the table entry and braces or a backslash would be read
  // as RTF, so each gets a backslash.
  EXPECT_EQ(builder.AddFont("A;{b}\\c"), 2);
  // The name is UTF-8: the two bytes are one character, U+00E9, written as the single escape 233.
  EXPECT_EQ(builder.AddFont("Caf\xc3\xa9"), 3);
  // Colours are 0xAARRGGBB: 0x10, 0x20 and 0x30 come out as 16, 32 and 48. The first one added is
  // number 1.
  EXPECT_EQ(builder.AddColor(0xFF102030u), 1);
  EXPECT_EQ(builder.AddColor(0x00102030u), 1) << "alpha is not compared";
  EXPECT_EQ(builder.AddColor(0xFFFF0000u), 2);
  EXPECT_EQ(builder.WriteFontTable(),
            "{\\fonttbl{\\f0 Arial;}{\\f1 Arial,Bold;}{\\f2 A\\;\\{b\\}\\\\c;}{\\f3 Caf\\u0233?;}}");
  EXPECT_EQ(builder.WriteColorTable(), "{\\colortbl;\\red16\\green32\\blue48;\\red255\\green0\\blue0;}");
}

TEST(RTFBuilderTables, UnicodeEscapesAreSigned) {
  // RTF takes the number as signed 16 bit, so units from 0x8000 up have 65536 subtracted: 0xD83D
  // is 55357 and becomes -10179. A character beyond the basic plane is written as its two
  // surrogates, each with its own fallback.
  const std::vector<std::pair<std::u16string, std::string>> cases = {
      {u"A", "\\u0065?"},
      {u" ", "\\u0032?"},
      {u"{\\}", "\\u0123?\\u0092?\\u0125?"},
      {u"\u4E2D", "\\u20013?"},
      {u"\u8000", "\\u-32768?"},
      {u"\uFFFF", "\\u-0001?"},
      {u"\U0001F600", "\\u-10179?\\u-8704?"},
  };
  for (const auto& [units, escaped] : cases) EXPECT_EQ(RTFBuilder::EscapeUnicode(units), escaped);
}

TEST(RTFBuilderMarkup, ThreePartsAndEscapes) {
  struct Case {
    std::wstring source;
    std::wstring before, bold, after;
  };
  // A backslash is dropped only before a brace or another backslash, so "\n" keeps it. An escaped
  // brace neither opens nor closes the bold part, and a bold part without a closing brace runs to
  // the end. After the first bold part the rest is returned as it stands, further mark-up
  // included.
  const std::vector<Case> cases = {
      {L"a{\\b b}c", L"a", L"b", L"c"},
      {L"x\\{y", L"x{y", L"", L""},
      {L"plain text", L"plain text", L"", L""},
      {L"a{\\b rest", L"a", L"rest", L""},
      {L"{\\b \\}x\\\\}{\\b y}", L"", L"}x\\", L"{\\b y}"},
      {L"a\\nb", L"a\\nb", L"", L""},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(std::string(test.source.begin(), test.source.end()));
    const RTFBuilder::StringOfThreeParts parts(test.source, L"{\\b ", L"}");
    EXPECT_EQ(std::get<0>(parts), test.before);
    EXPECT_EQ(std::get<1>(parts), test.bold);
    EXPECT_EQ(std::get<2>(parts), test.after);
  }
  std::wstring out = L"<";
  // The escaped text is appended, so the "<" already in the string stays; substr(1) below takes it
  // off again.
  RTFBuilder::EscapeMarkup(std::wstring(L"a{b}\\c"), out);
  EXPECT_EQ(out, L"<a\\{b\\}\\\\c");
  // What is escaped reads back as it was.
  const RTFBuilder::StringOfThreeParts back(L"{\\b " + out.substr(1) + L"}", L"{\\b ", L"}");
  EXPECT_EQ(std::get<1>(back), L"a{b}\\c");
}

}  // namespace
}  // namespace rtf_builder_test
}  // namespace Core
