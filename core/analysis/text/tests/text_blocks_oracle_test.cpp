// Page text blocks built the way the program builds them (Page::PrepareTextBlocks over the
// engine's services) against independent truths: the pages reportlab writes with the blocks it
// means (make_text_blocks_fixture.py), pdftotext's words on real-world samples, and pdftoppm,
// pdftotext and qpdf on the samples saved after the build split their phrases.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "common/math/tetragon.h"
#include "common/text_conversion.h"
#include "core/analysis/text/except_numbering_text_extractor.h"
#include "core/content/text/phrase.h"
#include "core/engine/engine_services.h"
#include "core/objects/write/save_context.h"
#include "core/page/page/page.h"
#include "core/textmodel/text_block.h"
#include "platform/child_process.h"
#include "testing/open_document.h"
#include "testing/page_comparison.h"
#include "testing/pdftotext_words.h"
#include "testing/samples.h"
#include "testing/scratch_folder.h"
#include "testing/tool_runner.h"

namespace Core {
namespace text_blocks_oracle_test {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

const char* const kSamples[] = {"truetype-quartz-v13.pdf", "pdftex-outlines-labels.pdf", "linearized-groff-gs.pdf",
                                "tagged-v20.pdf",          "cjk-korean-xetex.pdf",       "highlight-math-pdftex.pdf"};

std::unique_ptr<KeloTest::OpenDocument> Open(const fs::path& path) {
  auto document = std::make_unique<KeloTest::OpenDocument>(EngineServices());
  document->Load(path);
  return document;
}

Page& PageOf(Document& document, int index) { return static_cast<Page&>(*document.GetPage(index)); }

std::string WordText(const Word& word) {
  std::wstring text;
  for (const auto& part : word.GetParts()) text += part.GetPhrase()->GetText();
  return Common::WideToUtf8(text);
}

// The page's blocks as the fixture writes them: angle, then paragraphs of lines of words, the
// lines as the block's layout breaks them.
Json BlocksJson(Page& page) {
  Json blocks = Json::array();
  for (int b = 0; b < page.GetTextBlockCount(); ++b) {
    const TextBlock& block = page.GetTextBlock(b);
    Json paragraphs = Json::array();
    for (std::size_t p = 0; p < block.GetParagraphCount(); ++p) {
      const Paragraph& paragraph = block.GetParagraph(p);
      Json lines = Json::array();
      for (std::size_t i = 0; i < paragraph.GetWordCount(); ++i) {
        if (lines.empty() || paragraph.GetLineStart(i) == i) lines.push_back(Json::array());
        const std::string text = WordText(paragraph.GetWord(i));
        if (!text.empty()) lines.back().push_back(text);
      }
      paragraphs.push_back(lines);
    }
    blocks.push_back({{"angle", static_cast<int>(std::lround(block.GetAngle()))}, {"paragraphs", paragraphs}});
  }
  return blocks;
}

TEST(TextBlocksOracleTest, BlocksParagraphsLinesAndWordsAreThoseTheGeneratorMeans) {
  KeloTest::ScratchFolder scratch;
  const fs::path generator = KeloTest::SourcePath("core/analysis/text/tests/make_text_blocks_fixture.py");
  // The system's python3, which has python3-reportlab.
  const Platform::ProgramResult made =
      Platform::RunProgram("/usr/bin/python3", {generator.string(), scratch.Path().string()});
  ASSERT_EQ(made.exitStatus, 0) << made.errors << "\n(python3-reportlab writes the fixture)";
  Json expected;
  std::ifstream(scratch / "blocks.json") >> expected;
  auto document = Open(scratch / "blocks.pdf");
  ASSERT_EQ(static_cast<std::size_t>(document->GetPageCount()), expected.size());
  for (int i = 0; i < document->GetPageCount(); ++i) {
    SCOPED_TRACE("page " + std::to_string(i + 1));
    Page& page = PageOf(*document, i);
    page.PrepareTextBlocks();
    EXPECT_EQ(BlocksJson(page).dump(), expected[static_cast<std::size_t>(i)].dump());
  }
  // The paragraphs at several leadings: their blocks hold pdftotext's words, in its order.
  KELO_REQUIRE_TOOL("pdftotext");
  const auto words = KeloTest::PdftotextWords(scratch / "blocks.pdf");
  ASSERT_EQ(words.size(), expected.size());
  const int last = document->GetPageCount() - 1;
  std::string theirs;
  for (const KeloTest::BoxWord& word : words[static_cast<std::size_t>(last)]) theirs += word.text + " ";
  std::string ours;
  for (const Json& block : BlocksJson(PageOf(*document, last))) {
    for (const Json& paragraph : block["paragraphs"]) {
      for (const Json& line : paragraph) {
        for (const Json& word : line) ours += word.get<std::string>() + " ";
      }
    }
  }
  EXPECT_EQ(ours, theirs);
}

Math::Rectangle OutlineBox(const TextBlock& block) { return block.GetOutline().GetBound(); }

// Every phrase of the page's text (page numbers left out), as the page's groups hold it now.
std::vector<const CPhrase*> PagePhrases(Page& page) {
  Page::ContentLock hold(page);
  PhraseGroupMap map;
  ExceptNumberingTextExtractor(&map).Extract(hold.GetContent());
  std::vector<const CPhrase*> phrases;
  for (const auto& [key, groups] : map) {
    for (const auto& group : groups) {
      for (const CPhrase* phrase : group->GetPhrases()) phrases.push_back(phrase);
    }
  }
  return phrases;
}

TEST(TextBlocksOracleTest, EveryWordOfTheSamplesIsInABlockAndEveryCharacterInExactlyOne) {
  KELO_REQUIRE_TOOL("pdftotext");
  for (const char* name : kSamples) {
    SCOPED_TRACE(name);
    const fs::path path = KeloTest::SamplePath(name);
    KELO_REQUIRE_FILE(path);
    const auto words = KeloTest::PdftotextWords(path);
    auto document = Open(path);
    ASSERT_EQ(words.size(), static_cast<std::size_t>(document->GetPageCount()));
    for (int i = 0; i < document->GetPageCount(); ++i) {
      SCOPED_TRACE("page " + std::to_string(i + 1));
      Page& page = PageOf(*document, i);
      page.PrepareTextBlocks();
      std::vector<Math::Rectangle> boxes;
      std::map<const CPhrase*, int> held;
      for (int b = 0; b < page.GetTextBlockCount(); ++b) {
        boxes.push_back(OutlineBox(page.GetTextBlock(b)));
        for (const CPhrase* phrase : page.GetTextBlock(b).GetPhrases()) ++held[phrase];
      }
      const Math::Rectangle crop = page.GetCropBox();
      for (const KeloTest::BoxWord& word : words[static_cast<std::size_t>(i)]) {
        const Math::Point centre(crop.left + (word.xMin + word.xMax) / 2,
                                 std::max(crop.top, crop.bottom) - (word.yMin + word.yMax) / 2);
        int in = 0;
        for (const auto& box : boxes) in += box.Contains(centre) ? 1 : 0;
        // A block never runs on beside a line another block holds; a letter set off its line by
        // more than a fifth of the line height (a raised or lowered letter of a logo, an accent, a
        // stacked fraction) still makes a block of its own whose box may overlap its line's.
        EXPECT_GE(in, 1) << word.text << " at " << centre.x << "," << centre.y;
      }
      for (const CPhrase* phrase : PagePhrases(page)) {
        if (phrase->GetChars().empty()) continue;
        EXPECT_EQ(held[phrase], 1) << Common::WideToUtf8(phrase->GetText());
      }
      page.Unload();
    }
  }
}

std::vector<std::string> Words(const std::string& text) {
  std::vector<std::string> words;
  std::istringstream in(text);
  for (std::string word; in >> word;) words.push_back(word);
  return words;
}

TEST(TextBlocksOracleTest, SamplesSavedAfterTheBuildRenderReadAndCheckAsBefore) {
  KELO_REQUIRE_TOOL("pdftotext");
  KELO_REQUIRE_TOOL("pdftoppm");
  KELO_REQUIRE_TOOL("qpdf");
  KeloTest::ScratchFolder scratch;
  for (const char* name : kSamples) {
    SCOPED_TRACE(name);
    const fs::path path = KeloTest::SamplePath(name);
    KELO_REQUIRE_FILE(path);
    const fs::path saved = scratch / "saved.pdf";
    const fs::path rewritten = scratch / "rewritten.pdf";
    for (const bool build : {true, false}) {
      auto document = Open(path);
      for (int i = 0; i < document->GetPageCount(); ++i) {
        Page& page = PageOf(*document, i);
        // Written back as the blocks left the phrases (split at spaces and laid out), or as parsed.
        if (build) page.PrepareTextBlocks();
        page.SetModified(true);
      }
      SaveContext context;
      ASSERT_EQ(document->SaveTo(build ? saved : rewritten, false, context), Document::kSaved)
          << document->GetLastSaveError();
    }
    const KeloTest::ToolResult check = KeloTest::RunTool("qpdf", {"--check", saved.string()});
    EXPECT_TRUE(check.QpdfSucceeded()) << check << check.output;
    const KeloTest::ToolResult before = KeloTest::RunTool("pdftotext", {path.string(), "-"});
    const KeloTest::ToolResult after = KeloTest::RunTool("pdftotext", {saved.string(), "-"});
    const KeloTest::ToolResult plain = KeloTest::RunTool("pdftotext", {rewritten.string(), "-"});
    ASSERT_TRUE(before.Succeeded() && after.Succeeded() && plain.Succeeded()) << before << after << plain;
    // The same words in the same order as the file read.
    EXPECT_EQ(Words(after.output), Words(before.output));
    // Line breaks included, the same text as the content written back without blocks: the build
    // moves no baseline, not even in the last decimal. (Content written back moves some baselines
    // by a few ten-thousandths, single-precision positions written with four decimals, and on two
    // samples pdftotext breaks a line differently for that.)
    EXPECT_EQ(after.output, plain.output);
    for (const auto& [pdf, stem] : {std::pair{path, scratch / "before"}, std::pair{saved, scratch / "after"}}) {
      const KeloTest::ToolResult render =
          KeloTest::RunTool("pdftoppm", {"-r", "72", "-png", pdf.string(), stem.string()});
      ASSERT_TRUE(render.Succeeded()) << render;
    }
    for (const auto& entry : fs::directory_iterator(scratch.Path())) {
      const std::string file = entry.path().filename().string();
      if (file.rfind("before-", 0) != 0) continue;
      SCOPED_TRACE(file);
      const fs::path other = scratch / ("after-" + file.substr(7));
      const KeloTest::PageComparison comparison = KeloTest::ComparePages(entry.path(), other);
      EXPECT_TRUE(comparison.Matches()) << comparison.Describe();
      fs::remove(entry.path());
      fs::remove(other);
    }
  }
}

// The lines of a block keep to one baseline each: a letter set off it by part of its height joins
// it, but never a line above or below. Type 3 glyph boxes that reach far below their baseline
// (the sample's footnote marks between two such lines) once made two lines one. The sample sets
// its text in 10 and 8 pt type 12 to 14.4 pt apart, in Type 3 fonts whose nominal size says
// nothing of that, and raises its footnote marks by under 5 pt.
constexpr float kSampleBaselineSpread = 8;

TEST(TextBlocksOracleTest, EveryLineOfABlockKeepsToOneBaseline) {
  const fs::path path = KeloTest::SamplePath("type3-type1c-v12.pdf");
  KELO_REQUIRE_FILE(path);
  auto document = Open(path);
  for (int i = 0; i < document->GetPageCount(); ++i) {
    SCOPED_TRACE("page " + std::to_string(i + 1));
    Page& page = PageOf(*document, i);
    page.PrepareTextBlocks();
    for (int b = 0; b < page.GetTextBlockCount(); ++b) {
      const TextBlock& block = page.GetTextBlock(b);
      for (std::size_t p = 0; p < block.GetParagraphCount(); ++p) {
        const Paragraph& paragraph = block.GetParagraph(p);
        float lowest = 0, highest = 0;
        bool any = false;
        std::string text;
        for (std::size_t w = 0; w <= paragraph.GetWordCount(); ++w) {
          if (w == paragraph.GetWordCount() || (w > 0 && paragraph.GetLineStart(w) == w)) {
            EXPECT_LE(highest - lowest, kSampleBaselineSpread) << text;
            any = false;
            text.clear();
            if (w == paragraph.GetWordCount()) break;
          }
          text += WordText(paragraph.GetWord(w)) + " ";
          for (const auto& part : paragraph.GetWord(w).GetParts()) {
            const CPhrase& phrase = *part.GetPhrase();
            if (phrase.GetChars().empty()) continue;
            const float y = phrase.GetOrigin().y;
            if (!any) lowest = highest = y;
            any = true;
            lowest = std::min(lowest, y);
            highest = std::max(highest, y);
          }
        }
      }
    }
    page.Unload();
  }
}

}  // namespace
}  // namespace text_blocks_oracle_test
}  // namespace Core
