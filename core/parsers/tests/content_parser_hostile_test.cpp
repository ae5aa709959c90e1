// Hostile content: an adaptor that throws mid-stream, and nesting far beyond the limit. Run under
// the asan preset, these also show that nothing leaks.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "core/content/stream/recording_content_adaptor.h"
#include "core/parsers/content_stream_parser.h"

namespace content_parser_hostile_test {
namespace {

using Core::ContentStreamParser;

// Records like its base class until a TJ operator arrives, so the recorded operations show how far
// the parse got before the exception.
class ThrowingAdaptor : public Core::RecordingContentAdaptor {
 public:
  // Throws without calling the base, so the failing call itself is not recorded.
  void ShowTextArray(const Core::PDFObjectArray&) override { throw std::runtime_error("adaptor failed"); }
};

TEST(ContentParserHostileTest, AdaptorExceptionEndsTheParseWithoutLeaks) {
  for (const auto lexer : {ContentStreamParser::Lexer::HandWritten, ContentStreamParser::Lexer::Generated}) {
    ThrowingAdaptor adaptor;
    ContentStreamParser::Options options;
    options.lexer = lexer;
    // The throw comes at the worst moment: a saved state and a marked-content group are open, a
    // dictionary and an inline image have been built, and the array for TJ is held as an operand.
    const std::string content = "q /P <</K [1 (x)]>> BDC BI /W 1 ID x EI [(a) 1 <62>] TJ Q";
    EXPECT_THROW(ContentStreamParser::Parse(content, adaptor, options), std::runtime_error);
    // The list stops before TJ. Neither the Q after it nor an EndMarkedContent for the open group
    // may follow, because an exception ends the parse at once instead of taking the normal end of
    // content.
    EXPECT_EQ(adaptor.GetOperations(),
              (std::vector<std::string>{"SaveState", "BeginMarkedContentWithProperties", "PaintInlineImage"}));
  }
}

// A thread keeps its parser between parses: nothing of one parse (a damaged ending, an adaptor's
// exception, a parse run inside it) reaches the next.
class NestingAdaptor : public Core::RecordingContentAdaptor {
 public:
  // Runs a whole second parse on the same thread while the outer one is waiting for this call to
  // return. The inner parse uses the plain recorder in Record, so its own "2 3 m" does not start a
  // third.
  void MoveTo(float x, float y) override {
    Core::RecordingContentAdaptor::MoveTo(x, y);
    inner_.push_back(Record("0.5 g 2 3 m [1 2] 0 d 4 5 l S"));
  }
  // Parses with the default options into a new recorder, so two results can differ only by the
  // content or by something the thread's parser kept.
  static std::string Record(const std::string& content, std::size_t* faults = nullptr) {
    Core::RecordingContentAdaptor recorder;
    const std::size_t found = ContentStreamParser::Parse(content, recorder);
    if (faults) *faults = found;
    return recorder.GetText();
  }
  std::vector<std::string> inner_;
};

TEST(ContentParserHostileTest, ParsesOnOneThreadShareNoState) {
  const std::string clean = "1 w q 1 0 0 1 5 5 cm 0 0 m 10 10 l S Q BT /F1 9 Tf [(a) -5 (b)] TJ ET";
  std::string fresh;
  // A new thread has no parser from an earlier parse, so this is the reference result. The join
  // must come before fresh is read, since the lambda writes it by reference.
  std::thread([&] { fresh = NestingAdaptor::Record(clean); }).join();
  const std::string inner = NestingAdaptor::Record("0.5 g 2 3 m [1 2] 0 d 4 5 l S");
  // The endings leave different things unfinished: a dictionary in an open array, an inline
  // image's entries, a dictionary after a complete operation, and a literal string.
  const std::string damaged[] = {"q ) 0 0 m 1 1 l S [ (a) <</K [1", "BI /W 1 /H", "1 0 0 RG <</A", "(unclosed"};
  for (const std::string& before : damaged) {
    SCOPED_TRACE(before);
    std::size_t faults = 0;
    NestingAdaptor::Record(before, &faults);
    EXPECT_GT(faults, 0u);
    // Parses the clean content directly after the damaged one. The fault count is overwritten
    // here, so the zero expected below shows that no earlier fault was carried over.
    EXPECT_EQ(NestingAdaptor::Record(clean, &faults), fresh);
    EXPECT_EQ(faults, 0u);
  }
  ThrowingAdaptor throwing;
  EXPECT_THROW(ContentStreamParser::Parse("q [(a)] TJ Q", throwing), std::runtime_error);
  EXPECT_EQ(NestingAdaptor::Record(clean), fresh);

  NestingAdaptor nesting;
  // The clean content has one "m" and the added part another, so MoveTo runs two inner parses. The
  // outer line and stroke that follow each of them must still arrive unchanged.
  EXPECT_EQ(ContentStreamParser::Parse(clean + " 3 4 m 5 6 l S", nesting), 0u);
  EXPECT_EQ(nesting.GetText(), fresh + "MoveTo 3.0 4.0\nLineTo 5.0 6.0\nStrokePath\n");
  EXPECT_EQ(nesting.inner_, (std::vector<std::string>{inner, inner}));
}

struct Nesting {
  const char* name;
  std::string open;
  std::string close;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the short name instead of
// the raw bytes of the struct.
void PrintTo(const Nesting& nesting, std::ostream* out) { *out << nesting.name; }

class ContentParserNestingTest : public testing::TestWithParam<Nesting> {};

// Puts "1 w" at the deepest point and "2 w" after the last closer. What becomes of the first is
// left open, but the second must arrive as the last call: the parser has to find its way out of
// all the levels and have no group left to close at the end.
TEST_P(ContentParserNestingTest, DeepNestingIsAnErrorNotACrash) {
  constexpr int kDepth = 100000;
  std::string content;
  for (int i = 0; i < kDepth; ++i) content += GetParam().open;
  content += " 1 w ";
  for (int i = 0; i < kDepth; ++i) content += GetParam().close;
  content += " 2 w";
  for (const auto lexer : {ContentStreamParser::Lexer::HandWritten, ContentStreamParser::Lexer::Generated}) {
    Core::RecordingContentAdaptor recorder;
    ContentStreamParser::Options options;
    options.lexer = lexer;
    EXPECT_GT(ContentStreamParser::Parse(content, recorder, options), 0u);
    // Fatal on purpose, since back() on an empty vector is undefined.
    ASSERT_FALSE(recorder.GetLines().empty());
    EXPECT_EQ(recorder.GetLines().back(), "SetLineWidth 2.0");
  }
}

TEST(ContentParserHostileTest, UnclosedNestingIsAnErrorNotACrash) {
  // By the rules of PDF strings the first "(" turns the rest into one literal, in which "[" is a
  // plain byte and each further "(" nests deeper, with no closer before the content ends.
  const std::string content = std::string("q ") + [] {
    std::string opened;
    for (int i = 0; i < 100000; ++i) opened += "[ (";
    return opened;
  }();
  Core::RecordingContentAdaptor recorder;
  EXPECT_GT(ContentStreamParser::Parse(content, recorder), 0u);
  // The operation before the damage must still be delivered.
  EXPECT_EQ(recorder.GetOperations().front(), "SaveState");
}

INSTANTIATE_TEST_SUITE_P(Kinds, ContentParserNestingTest,
                         testing::Values(Nesting{"MarkedContent", "/P BMC ", "EMC "}, Nesting{"Array", "[", "]"},
                                         Nesting{"Dictionary", "<</K ", ">>"}, Nesting{"Literal", "(", ")"}),
                         [](const testing::TestParamInfo<Nesting>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace content_parser_hostile_test
