/*
 * Checks FontCMapLexer by writing its tokens as one line of text and comparing that with an
 * expected line. Tokens drains a lexer up to kCMapEof and has Describe render each token, so one
 * comparison covers kind, value and order. Text reaches the lexer either as a byte span in memory
 * or through a MemoryInputBuffer, and the table cases and the long input must read the same both
 * ways. The limit tests run the same loop on lexemes at the length bound and one past it.
 */
#include "core/fonts/cmaps/font_cmap_lexer.h"

#include <gtest/gtest.h>

#include <span>
#include <string>
#include <vector>

#include "core/objects/base/core_exception.h"
#include "core/objects/syntax/memory_input_buffer.h"

namespace Core {
namespace font_cmap_lexer_test {
namespace {

// Takes the value from the lexer's current state, so it has to run before the next call of Next. A
// token without a case prints as "#" and its code, which shows up as a mismatch in the compared
// text.
std::string Describe(FontCMapLexer& lexer, int token) {
  switch (token) {
    case kCMapNumber: return "N" + std::to_string(lexer.GetNumber());
    case kCMapName: return "/" + lexer.GetText();
    case kCMapString: return "(" + lexer.GetText() + ")";
    case kCMapHexString: return "<" + lexer.GetText() + ">";
    case kCMapArrayOpen: return "[";
    case kCMapArrayClose: return "]";
    case kCMapDictOpen: return "<<";
    case kCMapDictClose: return ">>";
    case kCMapBeginCMap: return "begincmap";
    case kCMapEndCMap: return "endcmap";
    case kCMapBeginBfChar: return "beginbfchar";
    case kCMapEndBfChar: return "endbfchar";
    case kCMapBeginCodespaceRange: return "begincodespacerange";
    case kCMapUseCMap: return "usecmap";
    case kCMapDef: return "def";
    case kCMapBegin: return "begin";
    case kCMapEnd: return "end";
    case kCMapDict: return "dict";
    case kCMapDup: return "dup";
    default: return "#" + std::to_string(token);
  }
}

// Every token up to the end, space-separated.
std::string Tokens(FontCMapLexer& lexer) {
  std::string out;
  // An exception from Next is not caught here; the limit tests rely on it reaching them.
  for (int token = lexer.Next(); token != kCMapEof; token = lexer.Next()) {
    if (!out.empty()) out += ' ';
    out += Describe(lexer, token);
  }
  return out;
}

// The span points into the string and owns nothing, so the text must outlive its use. The tests
// keep it in a local variable declared before the lexer.
std::span<const std::uint8_t> Bytes(const std::string& text) {
  return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

struct LexCase {
  const char* name;
  std::string text;  // read after "begincmap "
  std::string tokens;
};

class FontCMapLexerTest : public ::testing::TestWithParam<LexCase> {};

// Both readers, text in memory and input read in chunks, give the same tokens.
TEST_P(FontCMapLexerTest, GivesTheTokens) {
  const std::string text = "begincmap " + GetParam().text;
  FontCMapLexer inMemory(Bytes(text));
  // A case that expects no tokens must not leave a blank after "begincmap", since Tokens puts
  // blanks only between tokens.
  const std::string expected = "begincmap" + (GetParam().tokens.empty() ? "" : " " + GetParam().tokens);
  EXPECT_EQ(Tokens(inMemory), expected);
  MemoryInputBuffer input(text.data(), text.size());
  FontCMapLexer chunked(input);
  EXPECT_EQ(Tokens(chunked), expected);
}

using namespace std::string_literals;

// "<00G1>" loses the G, and the three digits left are padded to 0010. An octal escape takes three
// digits when the first is low and two otherwise: "\0053" is byte 5 and a "3", while "\777" is
// octal 77, which is "?", and a "7". The expected literal is split after \x05 because C++ would
// read the following 3 into the hex escape. The s suffix keeps the text after a NUL. Case names
// become test names, so they must be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Cases, FontCMapLexerTest,
    ::testing::Values(
        LexCase{"KeywordsNeedNoDelimiter", "defineresource currentdict", "def dict"},
        LexCase{"SecondBeginCMapIsBegin", "begincmap", "begin"}, LexCase{"LongestKeywordWins", "endcmap", "endcmap"},
        LexCase{"OddHexGetsAZero", "<4>", "<40>"}, LexCase{"HexSkipsBlanks", "<00 41>", "<0041>"},
        LexCase{"HexSkipsOtherBytes", "<00G1>", "<0010>"}, LexCase{"MinusIsSkipped", "-1", "N1"},
        LexCase{"RealsTruncate", "3.7 10.005", "N3 N10"}, LexCase{"PointAfterDigitsIsSkipped", "1. 2", "N1 N2"},
        LexCase{"HugeNumbersCap", "99999999999", "N2147483647"},
        LexCase{"NameEndsAtLineFeed", "/CMapName /Adobe-Japan1-UCS2\ndef", "/CMapName /Adobe-Japan1-UCS2 def"},
        LexCase{"NameEndsAtDelimiter", "/A(b)/C[", "/A (b) /C ["}, LexCase{"EmptyName", "/ /]", "/ / ]"},
        LexCase{"NameHexEscape", "/A#42C ", "/ABC"}, LexCase{"NameHalfEscapeDropsTwo", "/A#4 ", "/A"},
        LexCase{"NameHashAtLineEndEndsIt", "/A#\n/B ", "/A /B"}, LexCase{"OctalEscape", "(a\\101)", "(aA)"},
        LexCase{"OctalLengthByFirstDigit", "(\\0053\\777)",
                "(\x05"
                "3?7)"},
        LexCase{"BackslashJoinsLines", "(a\\\nb\\\r\nc)", "(abc)"},
        LexCase{"LineEndsBecomeLineFeeds", "(a\r\nb\rc)", "(a\nb\nc)"},
        LexCase{"NestedParentheses", "(x(y)z)", "(x(y)z)"}, LexCase{"NamedEscapes", "(\\n\\t\\(\\q)", "(\n\t(q)"},
        LexCase{"NulInString", "(a\0b)"s, "(a\0b)"s}, LexCase{"CommentsAreSkipped", "% a comment /X\n/Y ", "/Y"},
        LexCase{"DelimitersAndDicts", "<< >> [ ] > { }", "<< >> [ ]"},
        LexCase{"DictForm", "3 dict dup begin end", "N3 dict dup begin end"},
        LexCase{"OpenNameAtEndIsDropped", "/Abc", ""}, LexCase{"OpenHexAtEndIsDropped", "<0041", ""},
        LexCase{"NothingAfterEndCMap", "endcmap /X 1 def", "endcmap"}),
    [](const auto& info) { return std::string(info.param.name); });

// The "12 dict begin" ahead of the block and the two "end" after it would give tokens inside it;
// here they must leave no trace.
TEST(FontCMapLexerFrameTest, SkipsEverythingOutsideTheBlock) {
  const std::string text =
      "%!PS-Adobe-3.0 Resource-CMap\n/CIDInit /ProcSet findresource begin\n12 dict begin\nbegincmap\n"
      "/CMapType 2 def\nendcmap\nCMapName currentdict /CMap defineresource pop\nend\nend\n";
  FontCMapLexer lexer(Bytes(text));
  EXPECT_EQ(Tokens(lexer), "begincmap /CMapType N2 def endcmap");
}

// Keywords and escapes that straddle the chunks of a long input still read whole.
TEST(FontCMapLexerFrameTest, ChunkBoundariesDoNotSplitLexemes) {
  std::string text = "begincmap ";
  // The unit is 35 bytes, which makes a text of 105,010. As 35 is odd, chunks whose size is a
  // power of two end at shifting places in the unit, not always in the same lexeme.
  for (int i = 0; i < 3000; ++i) text += "/Key#41 (a\\101) <0041> def usecmap ";
  MemoryInputBuffer input(text.data(), text.size());
  FontCMapLexer chunked(input);
  FontCMapLexer inMemory(Bytes(text));
  const std::string expected = Tokens(inMemory);
  EXPECT_EQ(Tokens(chunked), expected);
  // Equal output alone would also pass if both readers made the same mistake, so the decoded form
  // is checked too: #41 and \101 are both "A".
  EXPECT_NE(expected.find("/KeyA (aA) <0041> def usecmap"), std::string::npos);
}

// One lexeme built as prefix, a run of the fill character, and suffix; the run's length is what
// the test varies.
struct LongCase {
  const char* name;
  std::string prefix;
  char fill;
  std::string suffix;
};

class FontCMapLexerLimitTest : public ::testing::TestWithParam<LongCase> {};

TEST_P(FontCMapLexerLimitTest, OverLongLexemeFails) {
  // The bound counts the run without its opening delimiter: kMaxLexeme letters after "/" still
  // pass, one more throws. The failing text is read from memory and the fitting one through the
  // input buffer.
  const std::string tooLong = "begincmap " + GetParam().prefix +
                              std::string(FontCMapLexer::kMaxLexeme + 1, GetParam().fill) + GetParam().suffix;
  FontCMapLexer lexer(Bytes(tooLong));
  EXPECT_THROW(Tokens(lexer), CToken_Exception);

  const std::string fits =
      "begincmap " + GetParam().prefix + std::string(FontCMapLexer::kMaxLexeme, GetParam().fill) + GetParam().suffix;
  MemoryInputBuffer input(fits.data(), fits.size());
  FontCMapLexer chunked(input);
  EXPECT_NO_THROW(Tokens(chunked));
}

// In "Blanks" the leading x separates the run from the blank after "begincmap", which would
// otherwise lengthen it by one and push the fitting text over the bound.
INSTANTIATE_TEST_SUITE_P(Runs, FontCMapLexerLimitTest,
                         ::testing::Values(LongCase{"Name", "/", 'n', " "}, LongCase{"String", "(", 's', ")"},
                                           LongCase{"Comment", "%", 'c', "\n"}, LongCase{"Digits", "", '7', " "},
                                           LongCase{"Blanks", "x", ' ', "x"}, LongCase{"HexDigits", "<", 'a', ">"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace font_cmap_lexer_test
}  // namespace Core
