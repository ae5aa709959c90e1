// The cell-text layer builder on the blocks the program builds from a page of ruled cells that
// reportlab writes (make_cell_text_fixture.py): each cell keeps the blocks the generator means,
// and the same blocks follow from the text boxes pdfminer's pdf2txt lays out on that page.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "common/text_conversion.h"
#include "core/analysis/tables/cell_text_layer_builder.h"
#include "core/analysis/tables/tests/reportlab_fixture.h"
#include "core/analysis/text/tests/text_pages.h"
#include "core/engine/engine_services.h"
#include "core/page/page/page.h"
#include "testing/open_document.h"
#include "testing/samples.h"
#include "testing/scratch_folder.h"
#include "testing/tool_runner.h"

namespace Core {
namespace cell_text_layers_oracle_test {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;
using AnalysisTest::Box;

// The text without white space.
std::string Squeezed(const std::string& text) {
  std::string out;
  for (const char c : text) {
    if (!std::isspace(static_cast<unsigned char>(c))) out += c;
  }
  return out;
}

Math::Rectangle RectOf(const Json& box) {
  return Math::Rectangle(box[0].get<float>(), box[3].get<float>(), box[2].get<float>(), box[1].get<float>());
}

bool Inside(const Math::Rectangle& cell, const Math::Rectangle& box) { return cell.Contains(box.GetCenter()); }

std::unique_ptr<AnalysisTest::ReportlabFixture> MakeFixture() {
  return AnalysisTest::MakeReportlabFixture("make_cell_text_fixture.py", "cells", false);
}

// Text with its box, as a cell's candidate.
struct Boxed {
  std::string text;
  Math::Rectangle box;
};

// The texts the builder keeps of the page's blocks inside each cell, cell by cell.
std::vector<std::set<std::string>> KeptByTheBuilder(Page& page, const Json& cells,
                                                    std::vector<std::vector<Boxed>>* found = nullptr) {
  std::vector<std::set<std::string>> kept;
  for (const Json& cell : cells) {
    const Math::Rectangle rect = RectOf(cell["rect"]);
    std::vector<TextBlock*> blocks;
    for (int i = 0; i < page.GetTextBlockCount(); ++i) {
      TextBlock& block = page.GetTextBlock(i);
      if (Inside(rect, block.GetOutline().GetBound())) blocks.push_back(&block);
    }
    if (found) {
      found->emplace_back();
      for (const TextBlock* block : blocks) {
        found->back().push_back({Squeezed(Common::WideToUtf8(block->GetText())), block->GetOutline().GetBound()});
      }
    }
    std::vector<TextBlock*> output;
    Converter::CellTextLayerBuilder builder(blocks, output);
    builder.Build();
    std::set<std::string> texts;
    for (const TextBlock* block : output) texts.insert(Squeezed(Common::WideToUtf8(block->GetText())));
    EXPECT_EQ(texts.size(), output.size()) << "a block was output twice";
    kept.push_back(texts);
  }
  return kept;
}

std::unique_ptr<KeloTest::OpenDocument> OpenPage(const fs::path& path) {
  auto document = std::make_unique<KeloTest::OpenDocument>(EngineServices());
  document->Load(path);
  return document;
}

TEST(CellTextLayersOracleTest, EachCellKeepsTheBlocksTheGeneratorMeans) {
  const auto fixture = MakeFixture();
  auto document = OpenPage(fixture->scratch / "cells.pdf");
  Page& page = static_cast<Page&>(*document->GetPage(0));
  page.PrepareTextBlocks();
  const Json& cells = fixture->expected["cells"];
  std::vector<std::vector<Boxed>> found;
  const auto kept = KeptByTheBuilder(page, cells, &found);
  ASSERT_EQ(kept.size(), cells.size());
  for (std::size_t c = 0; c < cells.size(); ++c) {
    SCOPED_TRACE("cell " + Box(RectOf(cells[c]["rect"])));
    std::set<std::string> expected;
    ASSERT_EQ(found[c].size(), cells[c]["blocks"].size()) << "every run is a block of its own";
    for (const Json& block : cells[c]["blocks"]) {
      const std::string text = Squeezed(block["text"].get<std::string>());
      if (block["kept"].get<bool>()) expected.insert(text);
      const auto ours = std::find_if(found[c].begin(), found[c].end(), [&](const Boxed& b) { return b.text == text; });
      ASSERT_NE(ours, found[c].end()) << text;
      const Math::Rectangle box = RectOf(block["box"]);
      EXPECT_NEAR(ours->box.left, box.left, 0.05) << text;
      EXPECT_NEAR(ours->box.bottom, box.bottom, 0.05) << text;
      EXPECT_NEAR(ours->box.right, box.right, 0.05) << text;
      EXPECT_NEAR(ours->box.top, box.top, 0.05) << text;
    }
    EXPECT_EQ(kept[c], expected);
  }
}

// pdf2txt's text boxes (LTTextBox, vertical writing detected) with their characters.
std::vector<Boxed> Pdf2txtBoxes(const fs::path& pdf) {
  const KeloTest::ToolResult result = KeloTest::RunTool("pdf2txt", {"-V", "-t", "xml", pdf.string()});
  EXPECT_TRUE(result.Succeeded()) << result;
  std::vector<Boxed> boxes;
  std::istringstream lines(result.output);
  std::string line;
  const std::string boxTag = "<textbox id=", bboxAttribute = "bbox=\"";
  bool open = false;
  while (std::getline(lines, line)) {
    if (line.rfind(boxTag, 0) == 0 && line.back() != '/' && line.find("/>") == std::string::npos) {
      const std::size_t at = line.find(bboxAttribute) + bboxAttribute.size();
      float l = 0, b = 0, r = 0, t = 0;
      char comma = 0;
      std::istringstream(line.substr(at)) >> l >> comma >> b >> comma >> r >> comma >> t;
      boxes.push_back({"", Math::Rectangle(l, t, r, b)});
      open = true;
    } else if (line.rfind("</textbox>", 0) == 0) {
      open = false;
    } else if (open && line.rfind("<text", 0) == 0 && line.rfind("<textline", 0) != 0) {
      const std::size_t start = line.find('>') + 1;
      const std::size_t end = line.rfind("</text>");
      if (end != std::string::npos && end >= start) boxes.back().text += line.substr(start, end - start);
    }
  }
  for (auto& box : boxes) box.text = Squeezed(box.text);
  return boxes;
}

// Of boxes that overlap at most one other each: all that overlap none, and the larger of each pair.
std::set<std::string> KeptByArea(const std::vector<Boxed>& boxes) {
  std::set<std::string> kept;
  for (const Boxed& box : boxes) {
    int overlaps = 0;
    bool larger = true;
    for (const Boxed& other : boxes) {
      if (&other == &box || !box.box.IntersectsWith(other.box)) continue;
      ++overlaps;
      larger = box.box.GetArea() > other.box.GetArea();
    }
    EXPECT_LE(overlaps, 1) << box.text;
    if (larger) kept.insert(box.text);
  }
  return kept;
}

TEST(CellTextLayersOracleTest, TheKeptBlocksAreThoseThatPdf2txtsTextBoxesGive) {
  KELO_REQUIRE_TOOL("pdf2txt");
  const auto fixture = MakeFixture();
  const fs::path pdf = fixture->scratch / "cells.pdf";
  const std::vector<Boxed> theirs = Pdf2txtBoxes(pdf);
  auto document = OpenPage(pdf);
  Page& page = static_cast<Page&>(*document->GetPage(0));
  page.PrepareTextBlocks();
  const Json& cells = fixture->expected["cells"];
  const auto kept = KeptByTheBuilder(page, cells);
  std::size_t boxesInCells = 0;
  for (std::size_t c = 0; c < cells.size(); ++c) {
    const Math::Rectangle rect = RectOf(cells[c]["rect"]);
    SCOPED_TRACE("cell " + Box(rect));
    std::vector<Boxed> inCell;
    std::copy_if(theirs.begin(), theirs.end(), std::back_inserter(inCell),
                 [&rect](const Boxed& box) { return Inside(rect, box.box); });
    boxesInCells += inCell.size();
    EXPECT_EQ(inCell.size(), cells[c]["blocks"].size()) << "pdf2txt sees each run as a text box of its own";
    EXPECT_EQ(kept[c], KeptByArea(inCell));
  }
  EXPECT_EQ(boxesInCells, theirs.size());
}

}  // namespace
}  // namespace cell_text_layers_oracle_test
}  // namespace Core
