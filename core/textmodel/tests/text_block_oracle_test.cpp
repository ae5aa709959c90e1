// Text blocks over a real page, against pages reportlab writes (make_text_block_fixture.py): the
// blocks are built from the page's line phrases through the model's constructors and append
// operations (each line split into word and space phrases), laid out, given new widths, indents
// and alignments, laid out again and saved. The saved file passes qpdf --check, pdftotext
// -bbox-layout finds every word in the line and at the place (±0.5 pt) where the generator puts it
// from its own font metrics, and pdftoppm renders it like the generator's page of the edited
// blocks. A phrase split in two keeps its word where it was.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <regex>
#include <string>
#include <vector>

#include "core/content/elements/page_element_sequence.h"
#include "core/content/text/text_object.h"
#include "core/engine/engine_services.h"
#include "core/fonts/base/font_resource.h"
#include "core/objects/write/save_context.h"
#include "core/page/page/page.h"
#include "core/textmodel/text_block.h"
#include "platform/child_process.h"
#include "testing/open_document.h"
#include "testing/page_comparison.h"
#include "testing/scratch_folder.h"
#include "testing/tool_runner.h"

namespace Core {
namespace text_block_oracle_test {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

const fs::path kGenerator = fs::path(KELO_SOURCE_DIR) / "core/textmodel/tests/make_text_block_fixture.py";

struct BoxWord {
  std::string text;
  float xMin = 0, yMin = 0, xMax = 0, yMax = 0;
};
using BoxLine = std::vector<BoxWord>;

// The words of pdftotext -bbox-layout (or -bbox: one line), by line.
std::vector<BoxLine> ReadWords(const fs::path& pdf, bool layout) {
  const fs::path html = fs::path(pdf).replace_extension(layout ? ".layout.html" : ".html");
  const KeloTest::ToolResult result =
      KeloTest::RunTool("pdftotext", {layout ? "-bbox-layout" : "-bbox", pdf.string(), html.string()});
  EXPECT_TRUE(result.Succeeded()) << result;
  std::ifstream in(html);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const std::regex item(
      R"re(<line |<word xMin="([-0-9.]+)" yMin="([-0-9.]+)" xMax="([-0-9.]+)" yMax="([-0-9.]+)">([^<]*)</word>)re");
  std::vector<BoxLine> lines(layout ? 0 : 1);
  for (std::sregex_iterator it(text.begin(), text.end(), item), end; it != end; ++it) {
    const std::smatch& m = *it;
    if (m.str(0) == "<line ") {
      lines.emplace_back();
      continue;
    }
    lines.back().push_back(
        {m.str(5), std::stof(m.str(1)), std::stof(m.str(2)), std::stof(m.str(3)), std::stof(m.str(4))});
  }
  return lines;
}

void ExpectSameWords(const std::vector<BoxLine>& expected, const std::vector<BoxLine>& actual) {
  ASSERT_EQ(actual.size(), expected.size()) << "lines";
  for (std::size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE("line " + std::to_string(i));
    ASSERT_EQ(actual[i].size(), expected[i].size());
    for (std::size_t k = 0; k < expected[i].size(); ++k) {
      const BoxWord& e = expected[i][k];
      const BoxWord& a = actual[i][k];
      EXPECT_EQ(a.text, e.text);
      EXPECT_NEAR(a.xMin, e.xMin, 0.5) << e.text;
      EXPECT_NEAR(a.yMin, e.yMin, 0.5) << e.text;
      EXPECT_NEAR(a.xMax, e.xMax, 0.5) << e.text;
      EXPECT_NEAR(a.yMax, e.yMax, 0.5) << e.text;
    }
  }
}

// The system's python3, which has python3-reportlab (not one a version manager puts first).
void Generate(const std::vector<std::string>& arguments) {
  std::vector<std::string> all = {kGenerator.string()};
  all.insert(all.end(), arguments.begin(), arguments.end());
  const Platform::ProgramResult result = Platform::RunProgram("/usr/bin/python3", all);
  ASSERT_EQ(result.exitStatus, 0) << result.errors << "\n(python3-reportlab writes the fixtures)";
}

std::unique_ptr<KeloTest::OpenDocument> Open(const fs::path& path) {
  auto document = std::make_unique<KeloTest::OpenDocument>(EngineServices());
  document->Load(path);
  static_cast<Page&>(*document->GetPage(0)).Load();
  return document;
}

Page& PageOf(Document& document) { return static_cast<Page&>(*document.GetPage(0)); }

std::vector<TextObject*> TextObjects(PageElementSequence& content) {
  std::vector<TextObject*> texts;
  for (std::size_t i = 0; i < content.GetCount(); ++i) {
    if (content.GetChild(i)->GetKind() == EPEK_TextObject)
      texts.push_back(static_cast<TextObject*>(content.GetChild(i)));
  }
  return texts;
}

void SaveChecked(Document& document, const fs::path& path) {
  PageOf(document).SetModified(true);
  SaveContext context;
  ASSERT_EQ(document.SaveTo(path, false, context), Document::kSaved) << document.GetLastSaveError();
  const KeloTest::ToolResult check = KeloTest::RunTool("qpdf", {"--check", path.string()});
  EXPECT_TRUE(check.QpdfSucceeded()) << check << check.output;
}

// The words of one line phrase: each word's phrase, then the space phrase after it (null after
// the line's last word when the line ends without a space).
std::vector<std::pair<CPhrase*, CPhrase*>> SplitLine(CPhrase* line) {
  std::vector<std::pair<CPhrase*, CPhrase*>> words;
  CPhrase* rest = line;
  while (rest && !rest->GetChars().empty()) {
    const std::wstring text = rest->GetText();
    const std::size_t space = text.find(L' ');
    if (space == std::wstring::npos) {
      words.emplace_back(rest, nullptr);
      break;
    }
    CPhrase* gap = rest->SplitAt(space);
    CPhrase* next = gap->GetChars().size() > 1 ? gap->SplitAt(1) : nullptr;
    words.emplace_back(rest, gap);
    rest = next;
  }
  return words;
}

ParagraphFormat FormatOf(const Json& p) {
  ParagraphFormat format;
  format.indents = {p["spaceBefore"].get<float>(), p["leftIndent"].get<float>(), p["rightIndent"].get<float>(),
                    p["firstLineIndent"].get<float>()};
  format.alignment = p["alignment"].get<std::int32_t>();
  return format;
}

// The block of one text object: its line phrases in order, so many lines to each paragraph.
TextBlock BuildBlock(TextObject& text, const Json& spec) {
  TextBlock block(Math::Point(spec["origin"][0].get<float>(), spec["origin"][1].get<float>()),
                  spec["width"].get<float>(), spec["angle"].get<float>(), spec["mirrored"].get<bool>());
  std::vector<CPhrase*> lines;
  for (const auto& phrase : text.GetPhrases()) lines.push_back(phrase.get());
  std::size_t line = 0;
  for (const Json& p : spec["paragraphs"]) {
    Paragraph paragraph(FormatOf(p));
    for (int n = 0; n < p["lines"].get<int>(); ++n) {
      for (const auto& [word, space] : SplitLine(lines.at(line))) {
        TrailingSymbol trailing(space, 0);
        if (!space) {
          // The paragraph's end: a separator of its own, placed like the word.
          std::shared_ptr<CPhrase> own =
              CPhrase::CreateFromText(&text, word->GetTextState(), word->GetParams().fillColor, L" ");
          own->EditParams().matrix = word->GetParams().matrix;
          trailing = TrailingSymbol(0, own, nullptr);
        }
        Word built(trailing);
        built.InsertPart(0, WordPart(0, word));
        paragraph.AppendWord(built);
      }
      ++line;
    }
    block.AppendParagraph(paragraph);
  }
  return block;
}

void Edit(TextBlock& block, const Json& spec) {
  for (std::size_t i = 0; i < block.GetParagraphCount(); ++i) {
    const Json& edit = spec["paragraphs"][i]["edit"];
    Paragraph& paragraph = block.GetParagraph(i);
    ParagraphIndents indents = paragraph.GetIndents();
    if (edit.contains("leftIndent")) indents.leftIndent = edit["leftIndent"].get<float>();
    if (edit.contains("firstLineIndent")) indents.firstLineIndent = edit["firstLineIndent"].get<float>();
    paragraph.SetIndents(indents);
    if (edit.contains("alignment")) paragraph.SetAlignment(edit["alignment"].get<std::int32_t>());
  }
  const float width = spec["newWidth"].get<float>();
  block.SetRightIndents(block.FitRightIndents(width));
  block.SetWidth(width);
  block.Layout();
}

TEST(TextBlockOracleTest, EditedBlocksSaveWhereTheGeneratorPutsTheirWords) {
  KELO_REQUIRE_TOOL("qpdf");
  KELO_REQUIRE_TOOL("pdftotext");
  KELO_REQUIRE_TOOL("pdftoppm");
  KeloTest::ScratchFolder scratch;
  ASSERT_NO_FATAL_FAILURE(Generate({"before", scratch.Path().string()}));
  Json fixture;
  std::ifstream(scratch / "blocks.json") >> fixture;
  const Json& specs = fixture["blocks"];

  auto document = Open(scratch / "before.pdf");
  {
    Page::ContentLock lock(PageOf(*document));
    std::vector<TextObject*> texts = TextObjects(lock.GetContent());
    ASSERT_EQ(texts.size(), specs.size());
    // The vertical metrics are the engine's own (its Helvetica's ascent and descent); the widths
    // and all the rest of the placement are the generator's.
    const auto& font = texts[0]->GetPhrases()[0]->GetTextState().font.GetFont();
    ASSERT_TRUE(font);
    ASSERT_NO_FATAL_FAILURE(Generate(
        {"after", scratch.Path().string(), std::to_string(font->GetAscent()), std::to_string(font->GetDescent())}));

    std::vector<TextBlock> blocks;
    for (std::size_t i = 0; i < texts.size(); ++i) {
      SCOPED_TRACE(specs[i]["name"].get<std::string>());
      blocks.push_back(BuildBlock(*texts[i], specs[i]));
      TextBlock& block = blocks.back();
      block.Layout();
      for (std::size_t p = 0; p < block.GetParagraphCount(); ++p) {
        const Paragraph& paragraph = block.GetParagraph(p);
        EXPECT_EQ(paragraph.GetWordCount(), specs[i]["paragraphs"][p]["words"].size());
        ASSERT_FALSE(paragraph.GetLineStarts().empty());
        EXPECT_EQ(paragraph.GetLineStarts().front(), 0);
      }
      Edit(block, specs[i]);
      for (std::size_t p = 0; p < block.GetParagraphCount(); ++p)
        EXPECT_EQ(block.GetParagraph(p).GetLineStarts().front(), 0);
    }
  }
  const fs::path saved = scratch / "saved.pdf";
  SaveChecked(*document, saved);

  const std::vector<BoxLine> expected = ReadWords(scratch / "after.pdf", true);
  std::size_t words = 0, expectedWords = 0;
  for (const BoxLine& line : expected) words += line.size();
  for (const Json& spec : specs) {
    for (const Json& p : spec["paragraphs"]) expectedWords += p["words"].size();
  }
  EXPECT_EQ(words, expectedWords);
  ExpectSameWords(expected, ReadWords(saved, true));
  for (const fs::path& pdf : {scratch / "after.pdf", saved}) {
    const KeloTest::ToolResult render = KeloTest::RunTool(
        "pdftoppm", {"-r", "72", "-png", "-singlefile", pdf.string(), fs::path(pdf).replace_extension().string()});
    ASSERT_TRUE(render.Succeeded()) << render;
  }
  const KeloTest::PageComparison comparison = KeloTest::ComparePages(scratch / "after.png", scratch / "saved.png");
  EXPECT_TRUE(comparison.Matches()) << comparison.Describe();
}

TEST(TextBlockOracleTest, APhraseSplitInTwoKeepsItsWordInPlace) {
  KELO_REQUIRE_TOOL("qpdf");
  KELO_REQUIRE_TOOL("pdftotext");
  KeloTest::ScratchFolder scratch;
  ASSERT_NO_FATAL_FAILURE(Generate({"before", scratch.Path().string()}));
  auto document = Open(scratch / "before.pdf");
  {
    Page::ContentLock lock(PageOf(*document));
    for (TextObject* text : TextObjects(lock.GetContent())) {
      CPhrase* first = text->GetPhrases().front().get();
      const std::wstring whole = first->GetText();
      CPhrase* tail = first->SplitAt(2);
      EXPECT_EQ(first->GetText() + tail->GetText(), whole);
    }
  }
  const fs::path saved = scratch / "split.pdf";
  SaveChecked(*document, saved);
  const std::vector<BoxLine> before = ReadWords(scratch / "before.pdf", false);
  EXPECT_GT(before.front().size(), 50u);
  ExpectSameWords(before, ReadWords(saved, false));
}

}  // namespace
}  // namespace text_block_oracle_test
}  // namespace Core
