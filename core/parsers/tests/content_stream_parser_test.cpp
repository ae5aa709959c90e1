// The content parser against a table of snippets: the calls an adaptor receives, in order, and
// whether the snippet counts as faulty. Both lexers must give the same calls.
#include <gtest/gtest.h>

#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/codecs/byte_source.h"
#include "core/content/stream/recording_content_adaptor.h"
#include "core/parsers/content_stream_parser.h"

namespace content_stream_parser_test {
namespace {

using Core::ContentStreamParser;

// One row of the table, run by each of the parameterized tests below. The name becomes part of the
// test's name, so it must be unique and consist of letters, digits and underscores.
struct Snippet {
  const char* name;
  std::string content;
  // Compared as one text, so order, operands and the newline after each call all count.
  std::string calls;  // the recorder's lines
  // States whether there are faults, not how many, so a row does not depend on how the parser
  // divides one piece of damage into reports.
  bool faulty;  // whether any fault is reported
};

// Without this overload GoogleTest would describe a failing row by its raw bytes.
void PrintTo(const Snippet& snippet, std::ostream* out) { *out << snippet.name; }

// Parses from one buffer with the given lexer. Both output pointers may be null, for callers that
// want only the calls.
std::string Record(const std::string& content, ContentStreamParser::Lexer lexer, std::size_t* faults = nullptr,
                   std::vector<std::string>* messages = nullptr) {
  Core::RecordingContentAdaptor recorder;
  // The options store the address of this sink, so it is a named local that outlives the parse
  // rather than a temporary.
  Core::ContentDiagnostics::Sink sink = [messages](std::string_view message) {
    if (messages) messages->emplace_back(message);
  };
  ContentStreamParser::Options options;
  options.lexer = lexer;
  options.diagnostics = &sink;
  const std::size_t count = ContentStreamParser::Parse(content, recorder, options);
  if (faults) *faults = count;
  return recorder.GetText();
}

// Built on the first call and then shared, so the reference stays valid for the parameterized
// suite and for the test that joins all rows into one content.
const std::vector<Snippet>& Snippets() {
  // Some rows rest on arithmetic. A 2 by 2 gray image of 8 bits has 4 data bytes, "aEI " with its
  // space, so the first EI is data; a mask 16 wide and 2 high has 2 bytes a row, again 4. Where 1
  // byte is computed but "b" follows instead of EI, the data are found by scanning and become
  // "ab". An octal escape takes at most three digits, so "\0053" is byte 5 and then "3".
  static const std::vector<Snippet> snippets = {
      {"NameEscape", "/A#20B gs", "SetExtGState /A#20B\n", false},
      {"NameEscapeOneDigit", "/A#4 gs", "SetExtGState /A@\n", false},
      {"EmptyName", "/ gs", "SetExtGState / \n", false},
      {"NestedLiteral", "(a(b)c) Tj", "ShowText (a\\(b\\)c)\n", false},
      {"EscapedParenthesis", "(a\\)b) Tj", "ShowText (a\\)b)\n", false},
      {"LineContinuation", "(a\\\nb) Tj", "ShowText (ab)\n", false},
      {"CrLfInString", "(a\r\nb) Tj", "ShowText (a\\nb)\n", false},
      {"LoneCrInString", "(a\rb) Tj", "ShowText (a\\nb)\n", false},
      {"OctalEscapes", "(\\101\\0053) Tj",
       "ShowText (A\x05"
       "3)\n",
       false},
      {"UnknownEscapeKeepsByte", "(\\x) Tj", "ShowText (x)\n", false},
      {"HexMixedCase", "<48656c6C6F> Tj", "ShowText <48656c6c6f>\n", false},
      {"HexOddDigit", "<4> Tj", "ShowText <40>\n", false},
      {"HexWhiteSpace", "<48 65> Tj <4\n1> Tj", "ShowText <4865>\nShowText <41>\n", false},
      {"IntegerAndReal", "1.5 w 2 w .5 w 5. w -3 w",
       "SetLineWidth 1.5\nSetLineWidth 2.0\nSetLineWidth 0.5\n"
       "SetLineWidth 5.0\nSetLineWidth -3.0\n",
       false},
      {"RoundingHalfAwayFromZero", "2.5 J -2.5 j 2.4 Tr", "SetLineCap 3\nSetLineJoin -3\nSetTextRenderMode 2\n", false},
      {"IntegerBeyondRange", "99999999999 J -99999999999 j", "SetLineCap 2147483647\nSetLineJoin -2147483648\n", false},
      {"InlineImage", "BI /W 1 /H 1 /BPC 8 /CS /G ID x EI Q",
       "PaintInlineImage <</BPC 8/CS/G/H 1/W 1>> <78>\nRestoreState\n", false},
      {"InlineImageEiInData", "BI /W 2 ID aEIb\nEI q", "PaintInlineImage <</W 2>> <61454962>\nSaveState\n", false},
      {"InlineImageEiAfterAnyByte", "BI ID xyEI q", "PaintInlineImage <<>> <7879>\nSaveState\n", false},
      {"InlineImageCrLf", "BI ID\r\nab\r\nEI", "PaintInlineImage <<>> <6162>\n", false},
      // The dictionary tells where the data end: an "EI" inside them does not.
      {"InlineImageOfKnownLength", "BI /W 2 /H 2 /CS /G /BPC 8 ID aEI  EI q",
       "PaintInlineImage <</BPC 8/CS/G/H 2/W 2>> <61454920>\nSaveState\n", false},
      {"InlineImageMaskOfKnownLength", "BI /IM true /W 16 /H 2 ID aEI  EI q",
       "PaintInlineImage <</H 2/IM true/W 16>> <61454920>\nSaveState\n", false},
      {"InlineImageAscii85EndsAtItsEnd", "BI /W 4 /H 1 /CS /G /F /A85 ID EI\n!!!~> EI q",
       "PaintInlineImage <</CS/G/F/A85/H 1/W 4>> <45490a2121217e3e>\nSaveState\n", false},
      {"InlineImageLengthWithoutEiThereScans", "BI /W 1 /H 1 /CS /G /BPC 8 ID ab EI q",
       "PaintInlineImage <</BPC 8/CS/G/H 1/W 1>> <6162>\nSaveState\n", false},
      // An operator is a whole run of regular bytes: a run that is no operator drops its operands.
      {"KeywordRunIsOneUnknownOperator", "BTq 1 w", "SetLineWidth 1.0\n", true},
      {"RunDropsItsOperands", "0 0 m 5 5 l717 S", "MoveTo 0.0 0.0\nStrokePath\n", true},
      {"KeywordFollowedByNumberIsARun", "2 w1 q", "SaveState\n", true},
      {"SkippedBytesJoinTheRun", "1 w 2 xw Q", "SetLineWidth 1.0\nRestoreState\n", true},
      {"NumberThenKeyword", "0 0 m 30 40l S", "MoveTo 0.0 0.0\nLineTo 30.0 40.0\nStrokePath\n", false},
      {"KeywordBeforeDelimiter", "q[1] 0 d(x)Tj", "SaveState\nSetDash [1] 0.0\nShowText (x)\n", false},
      {"SurplusOperands", "1 2 w", "SetLineWidth 2.0\n", true},
      {"SurplusNonNumbers", "1 true w 2 w", "SetLineWidth 2.0\n", true},
      {"MissingOperandSkipsOnlyThatOperation", "w 1 w", "SetLineWidth 1.0\n", true},
      {"TopLevelEmcSkipped", "EMC q", "SaveState\n", true},
      {"MarkedContent", "/P BMC 1 w EMC", "BeginMarkedContent /P\nSetLineWidth 1.0\nEndMarkedContent\n", false},
      {"MissingEmcAtEnd", "/P BMC 1 w", "BeginMarkedContent /P\nSetLineWidth 1.0\nEndMarkedContent\n", true},
      {"BdcWithName", "/OC /MC0 BDC EMC", "BeginMarkedContentWithPropertiesName /OC /MC0\nEndMarkedContent\n", false},
      {"BdcWithDictionary", "/OC <</A#20B 1>> BDC EMC",
       "BeginMarkedContentWithProperties /OC <</A#20B 1>>\nEndMarkedContent\n", false},
      {"DpBothForms", "/T /P DP /T <</K [1 2]>> DP",
       "MarkPointWithPropertiesName /T /P\nMarkPointWithProperties /T <</K[1 2]>>\n", false},
      {"ScnWithName", "/P0 cs /P1 scn 0.5 /P1 scn",
       "SetFillColorSpace /P0\nSetFillPattern [] /P1\nSetFillPattern [0.5] /P1\n", false},
      {"ScnNumbers", "1 0 0 SCN", "SetStrokeColorN [1.0 0.0 0.0]\n", false},
      {"RgAndSc", "1 0 0 RG 1 0 0 SC", "SetStrokeRGB 1.0 0.0 0.0\nSetStrokeColor [1.0 0.0 0.0]\n", false},
      {"FontAndSize", "/F1 12 Tf", "SetFont /F1 12.0\n", false},
      {"CapitalFIsFill", "0 0 10 10 re F", "AppendRectangle 0.0 0.0 10.0 10.0\nFillPath\n", false},
      {"Compatibility", "BX 1 w EX", "BeginCompatibility\nSetLineWidth 1.0\nEndCompatibility\n", false},
      {"DashAndTextArray", "[3 1] 0 d [(a) -20 (b)] TJ", "SetDash [3 1] 0.0\nShowTextArray [(a) -20 (b)]\n", false},
      {"DoubleQuote", "1 2 (x) \"", "SetSpacingNextLineShowText 1.0 2.0 (x)\n", false},
      {"CommentsSkipped", "% note\nq % more\rQ", "SaveState\nRestoreState\n", false},
      {"StrayCloserSkipped", "] q", "SaveState\n", true},
      {"BrokenArrayDropsOperation", "[1 2 w 3 w", "SetLineWidth 3.0\n", true},
  };
  return snippets;
}

// Adds nothing to its base: it only ties the tests below to the Snippet parameter.
class ContentStreamParserTest : public testing::TestWithParam<Snippet> {};

TEST_P(ContentStreamParserTest, HandWrittenLexer) {
  const Snippet& snippet = GetParam();
  std::size_t faults = 0;
  std::vector<std::string> messages;
  EXPECT_EQ(Record(snippet.content, ContentStreamParser::Lexer::HandWritten, &faults, &messages), snippet.calls);
  // Prints the messages on failure, since the bare yes or no would not tell which fault was found
  // or missed.
  EXPECT_EQ(faults > 0, snippet.faulty) << testing::PrintToString(messages);
  // Each counted fault must reach the sink exactly once.
  EXPECT_EQ(messages.size(), faults);
}

// Checks the calls against the table, not the faults, so the two lexers may differ in how they
// report damage.
TEST_P(ContentStreamParserTest, GeneratedLexerAgrees) {
  const Snippet& snippet = GetParam();
  EXPECT_EQ(Record(snippet.content, ContentStreamParser::Lexer::Generated), snippet.calls);
}

// The same content read in blocks of a few bytes, so that every token is cut by a block's end
// somewhere: the calls, the faults and their offsets are those of one buffer.
std::string RecordStreamed(const std::string& content, std::size_t blockBytes, std::size_t* faults,
                           std::vector<std::string>* messages) {
  Core::RecordingContentAdaptor recorder;
  Core::ContentDiagnostics::Sink sink = [messages](std::string_view message) { messages->emplace_back(message); };
  ContentStreamParser::Options options;
  options.diagnostics = &sink;
  // Sets how much is read at a time. The lexer stays at its default here.
  options.blockBytes = blockBytes;
  // The span only views the bytes of the content, which the caller keeps alive during the parse.
  // The cast is needed because the source takes unsigned bytes.
  Core::MemoryByteSource source(std::span(reinterpret_cast<const std::uint8_t*>(content.data()), content.size()));
  *faults = ContentStreamParser::Parse(source, recorder, options);
  return recorder.GetText();
}

// Takes the parse from one buffer as the reference and fixes no expected calls of its own, so it
// works for any content, damaged or not.
void ExpectStreamedAsWhole(const std::string& content) {
  std::size_t wholeFaults = 0;
  std::vector<std::string> wholeMessages;
  const std::string whole = Record(content, ContentStreamParser::Lexer::HandWritten, &wholeFaults, &wholeMessages);
  // Size 1 puts a boundary after every byte, and the small sizes that follow shift the cuts within
  // a token. A table row fits whole into 4096, while the long tokens of the next test still span
  // several such blocks.
  for (std::size_t block : {1, 2, 3, 5, 8, 13, 4096}) {
    std::size_t faults = 0;
    std::vector<std::string> messages;
    EXPECT_EQ(RecordStreamed(content, block, &faults, &messages), whole) << "blocks of " << block;
    EXPECT_EQ(faults, wholeFaults) << "blocks of " << block;
    EXPECT_EQ(messages, wholeMessages) << "blocks of " << block;
  }
}

TEST_P(ContentStreamParserTest, ReadInBlocksAsFromOneBuffer) { ExpectStreamedAsWhole(GetParam().content); }

TEST(ContentStreamParserBlocksTest, LongContentAndLongTokensAcrossBlocks) {
  std::string all;
  // The newline ends a trailing comment and keeps the last token of one row from merging with the
  // next. Damage in a row, such as a group never closed, may change how later rows are read, which
  // is fine as only whole and streamed results are compared.
  for (const Snippet& snippet : Snippets()) all += snippet.content + "\n";
  // Inline data whose scan looks past " EI" at the byte after it.
  all += "BI ID ab EIq\n EIx \r\nEI Q\n";
  // Tokens far longer than a block: a string, an inline image, a comment and white space.
  all += "(" + std::string(20000, 'a') + ") Tj BI /W 1 ID " + std::string(30000, 'x') + " EI q %" +
         std::string(10000, 'c') + "\n" + std::string(9000, ' ') + "Q";
  ExpectStreamedAsWhole(all);
  // An empty source parses to nothing.
  ExpectStreamedAsWhole("");
}

// Checks that memory follows the block size and not the length of the content.
TEST(ContentStreamParserBlocksTest, HoldsABoundedPartOfLongContent) {
  std::string content;
  // Each round adds 48 bytes, so the content is 4.8 million bytes long, made of short tokens that
  // fit easily into a block.
  for (int i = 0; i < 100000; ++i) content += "1 2 m 3 4 l S /Name gs (text) Tj [(a) 1 (b)] TJ\n";
  Core::RecordingContentAdaptor recorder;
  Core::MemoryByteSource source(std::span(reinterpret_cast<const std::uint8_t*>(content.data()), content.size()));
  ContentStreamParser::Options options;
  options.blockBytes = 4096;
  std::size_t held = 0;
  // Parse writes the largest amount held through this pointer. As the variable starts at 0, the
  // check for more than 0 shows that it was really filled in.
  options.peakBlockBytes = &held;
  EXPECT_EQ(ContentStreamParser::Parse(source, recorder, options), 0u);
  EXPECT_GT(held, 0u);
  // Allows 16384 bytes, a few blocks rather than one, since a token cut by the end of a block has
  // to be kept while more is read.
  EXPECT_LE(held, 4 * 4096u) << "of " << content.size() << " bytes";
}

// Names each case after its row, as in
// Snippets/ContentStreamParserTest.HandWrittenLexer/NameEscape, so a single snippet can be picked
// with a filter.
INSTANTIATE_TEST_SUITE_P(Snippets, ContentStreamParserTest, testing::ValuesIn(Snippets()),
                         [](const testing::TestParamInfo<Snippet>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace content_stream_parser_test
