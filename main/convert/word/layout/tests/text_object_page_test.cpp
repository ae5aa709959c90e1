// The Word text objects of a real page: a reportlab page of a paragraph, a row of columns at
// fixed positions and a turned line goes through the page's text blocks into text objects; the
// lines, segments and stops must sit where the generator put the text.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "core/engine/engine_services.h"
#include "core/page/page/page.h"
#include "core/textmodel/text_block.h"
#include "main/convert/word/layout/text_object_builder.h"
#include "platform/child_process.h"
#include "testing/open_document.h"
#include "testing/samples.h"
#include "testing/scratch_folder.h"
#include "testing/tool_runner.h"

namespace Converter::WordConverter {
namespace text_object_page_test {
namespace {

// As make_text_object_fixture.py writes them, in points.
const char* const kParagraph[] = {"The quick brown fox jumps", "over the lazy dog and keeps", "running until the end"};
constexpr float kLeft = 72;
const char* const kColumnTexts[] = {"Name", "Quantity", "Price"};
constexpr float kColumns[] = {72, 140.004f, 220.692f};

std::string Narrow(const std::wstring& text) { return std::string(text.begin(), text.end()); }

std::string LineText(const Preprocessing::TextLine& line) {
  std::string text;
  for (const auto& run : line.runs) text += Narrow(run.GetText());
  while (!text.empty() && (text.back() == ' ' || text.back() == '\r' || text.back() == '\n')) text.pop_back();
  return text;
}

// Each word's xMin as pdftotext -bbox reads the page; empty without the tool.
std::map<std::string, float> PdftotextLeftEdges(const std::filesystem::path& pdf) {
  std::map<std::string, float> edges;
  if (!KeloTest::HaveTool("pdftotext")) return edges;
  const Platform::ProgramResult read = Platform::RunProgram("/usr/bin/pdftotext", {"-bbox", pdf.string(), "-"});
  const std::regex word(R"re(<word xMin="([0-9.]+)"[^>]*>([^<]+)</word>)re");
  for (std::sregex_iterator it(read.output.begin(), read.output.end(), word), end; it != end; ++it) {
    edges.emplace((*it)[2].str(), std::stof((*it)[1].str()));
  }
  return edges;
}

class TextObjectPageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const Platform::ProgramResult made = Platform::RunProgram(
        "/usr/bin/python3",
        {KeloTest::SourcePath("main/convert/word/layout/tests/make_text_object_fixture.py").string(),
         (folder_ / "page.pdf").string(), (folder_ / "page.json").string()});
    if (made.exitStatus != 0) GTEST_SKIP() << made.errors << "\n(python3-reportlab writes the fixture)";
  }
  KeloTest::ScratchFolder folder_;
};

TEST_F(TextObjectPageTest, LinesSegmentsAndStopsFollowTheGeneratedPage) {
  KeloTest::OpenDocument document(Core::EngineServices());
  ASSERT_TRUE(document.Load(folder_ / "page.pdf"));
  auto* page = dynamic_cast<Core::Page*>(document.GetPage(0));
  ASSERT_NE(page, nullptr);
  page->Load();
  page->PrepareTextBlocks();
  Core::Page::ContentLock lock(*page);

  TextObjectBuilder builder;
  std::vector<std::shared_ptr<TextObject>> upright;
  std::vector<std::shared_ptr<RotatedTextObject>> turned;
  const Math::Matrix pageUnits;
  for (int i = 0; i < page->GetTextBlockCount(); ++i) {
    const Core::TextBlock& block = page->GetTextBlock(i);
    const auto object = builder.BuildTextObject({block, block.GetPhraseIterator(), block.GetPhraseEndIterator()},
                                                pageUnits, page->GetRotation(), nullptr);
    if (auto text = std::dynamic_pointer_cast<TextObject>(object)) upright.push_back(text);
    if (auto text = std::dynamic_pointer_cast<RotatedTextObject>(object)) turned.push_back(text);
  }

  // The paragraph's lines in reading order, each one segment from the left margin, 20 points
  // apart (however the page's analysis groups them into blocks).
  auto findLine = [&](const std::string& text) -> const Preprocessing::TextLine* {
    for (const auto& object : upright) {
      for (const auto& line : object->lines) {
        if (LineText(line).find(text) != std::string::npos) return &line;
      }
    }
    return nullptr;
  };
  for (std::size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(kParagraph[i]);
    const Preprocessing::TextLine* line = findLine(kParagraph[i]);
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(LineText(*line), kParagraph[i]);
    ASSERT_EQ(line->spans.size(), 1u);
    EXPECT_NEAR(line->spans[0].start, kLeft, 1);
    EXPECT_TRUE(line->runs.back().IsLineBreak());
    if (i > 0) {
      EXPECT_NEAR(findLine(kParagraph[i - 1])->top - line->top, 20, 0.01);
    }
  }

  // The kerned row: every column starts where the generator (and pdftotext) put it.
  const auto edges = PdftotextLeftEdges(folder_ / "page.pdf");
  float rowTop = 0;
  for (std::size_t column = 0; column < 3; ++column) {
    SCOPED_TRACE(kColumnTexts[column]);
    const Preprocessing::TextLine* found = findLine(kColumnTexts[column]);
    ASSERT_NE(found, nullptr);
    ASSERT_FALSE(found->spans.empty());
    const auto& span = found->spans[0];
    float start = span.start;
    // A column inside a longer segment starts at the stop before it.
    if (LineText(*found).find(kColumnTexts[column]) > 0) {
      for (const auto& run : found->runs) {
        if (Narrow(run.GetText()).find(kColumnTexts[column]) == 0) break;
        if (run.GetGap() > 0) start = span.start + run.GetGap();
      }
    }
    EXPECT_NEAR(start, kColumns[column], 1);
    if (edges.count(kColumnTexts[column]) != 0)
      EXPECT_NEAR(start, edges.at(kColumnTexts[column]), 1);
    else if (KeloTest::HaveTool("pdftotext"))
      ADD_FAILURE() << "pdftotext did not read the column";
    for (const float piece : span.values) EXPECT_GE(piece, 0);
    if (column == 0) rowTop = found->top;
    EXPECT_FLOAT_EQ(found->top, rowTop);
  }

  ASSERT_EQ(turned.size(), 1u);
  ASSERT_EQ(turned[0]->GetLines().size(), 1u);
  ASSERT_EQ(turned[0]->GetLines()[0].runs.size(), 1u);
  EXPECT_EQ(Narrow(turned[0]->GetLines()[0].runs[0].GetText()).rfind("Turned line of text", 0), 0u);
}

}  // namespace
}  // namespace text_object_page_test
}  // namespace Converter::WordConverter
