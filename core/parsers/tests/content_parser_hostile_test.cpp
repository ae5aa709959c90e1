// Hostile content: an adaptor that throws mid-stream, and nesting far beyond the limit. Run under
// the asan preset, these also show that nothing leaks.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "core/content/stream/recording_content_adaptor.h"
#include "core/parsers/content_stream_parser.h"

namespace content_parser_hostile_test {
namespace {

using Core::ContentStreamParser;

class ThrowingAdaptor : public Core::RecordingContentAdaptor {
 public:
  void ShowTextArray(const Core::PDFObjectArray&) override { throw std::runtime_error("adaptor failed"); }
};

TEST(ContentParserHostileTest, AdaptorExceptionEndsTheParseWithoutLeaks) {
  for (const auto lexer : {ContentStreamParser::Lexer::HandWritten, ContentStreamParser::Lexer::Generated}) {
    ThrowingAdaptor adaptor;
    ContentStreamParser::Options options;
    options.lexer = lexer;
    const std::string content = "q /P <</K [1 (x)]>> BDC BI /W 1 ID x EI [(a) 1 <62>] TJ Q";
    EXPECT_THROW(ContentStreamParser::Parse(content, adaptor, options), std::runtime_error);
    EXPECT_EQ(adaptor.GetOperations(),
              (std::vector<std::string>{"SaveState", "BeginMarkedContentWithProperties", "PaintInlineImage"}));
  }
}

struct Nesting {
  const char* name;
  std::string open;
  std::string close;
};

void PrintTo(const Nesting& nesting, std::ostream* out) { *out << nesting.name; }

class ContentParserNestingTest : public testing::TestWithParam<Nesting> {};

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
    ASSERT_FALSE(recorder.GetLines().empty());
    EXPECT_EQ(recorder.GetLines().back(), "SetLineWidth 2.0");
  }
}

TEST(ContentParserHostileTest, UnclosedNestingIsAnErrorNotACrash) {
  const std::string content = std::string("q ") + [] {
    std::string opened;
    for (int i = 0; i < 100000; ++i) opened += "[ (";
    return opened;
  }();
  Core::RecordingContentAdaptor recorder;
  EXPECT_GT(ContentStreamParser::Parse(content, recorder), 0u);
  EXPECT_EQ(recorder.GetOperations().front(), "SaveState");
}

INSTANTIATE_TEST_SUITE_P(Kinds, ContentParserNestingTest,
                         testing::Values(Nesting{"MarkedContent", "/P BMC ", "EMC "}, Nesting{"Array", "[", "]"},
                                         Nesting{"Dictionary", "<</K ", ">>"}, Nesting{"Literal", "(", ")"}),
                         [](const testing::TestParamInfo<Nesting>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace content_parser_hostile_test
