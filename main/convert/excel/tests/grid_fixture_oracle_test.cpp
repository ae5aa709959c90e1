// Spreadsheet grids of ruled tables that reportlab draws, found by the page's table detection:
// each generator cell lands at the grid position, with the spans and text the generator wrote,
// and its text matches the words pdftotext places inside the cell.

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "common/text_conversion.h"
#include "core/analysis/tables/cell.h"
#include "core/analysis/tables/page_tables.h"
#include "core/analysis/tables/spreadsheet_cell_text_param_analyser.h"
#include "core/page/page/page.h"
#include "main/convert/excel/cell_text_maker.h"
#include "main/convert/excel/table_extractor.h"
#include "main/convert/output_units.h"
#include "main/convert/preprocessing/classify/build_page_transform.h"
#include "main/convert/tests/converter_fixtures.h"
#include "platform/child_process.h"
#include "testing/pdftotext_words.h"
#include "testing/samples.h"
#include "testing/scratch_folder.h"

namespace grid_fixture_oracle_test {
namespace {

using Json = nlohmann::json;

std::wstring CellText(const Converter::ExcelConverter::Cell& cell) {
  std::wstring text;
  for (const auto& object : cell.texts) {
    if (!text.empty()) text += L' ';
    text += Converter::ExcelConverter::GetPlainText(*object);
  }
  // Words are separated by one space; line ends and trailing blanks go.
  std::wstring out;
  for (const wchar_t c : text) {
    const bool blank = c == L' ' || c == L'\r' || c == L'\n';
    if (blank && (out.empty() || out.back() == L' ')) continue;
    out += blank ? L' ' : c;
  }
  while (!out.empty() && out.back() == L' ') out.pop_back();
  return out;
}

class GridFixtureOracleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto pdf = folder_ / "grids.pdf";
    const auto truth = folder_ / "grids.json";
    const Platform::ProgramResult made = Platform::RunProgram(
        "/usr/bin/python3",
        {KeloTest::SourcePath("main/convert/excel/tests/make_grid_fixture.py").string(), pdf.string(), truth.string()});
    ASSERT_EQ(made.exitStatus, 0) << made.errors << "\n(python3-reportlab writes the fixture)";
    std::ifstream in(truth);
    truth_ = Json::parse(in);
    pdf_ = pdf;
    document_ = ConverterFixtures::Open(pdf);
  }

  // The page's tables as the spreadsheet converter gets them; the context keeps the cells.
  std::vector<std::shared_ptr<Converter::ExcelConverter::TableObject>> Grids(int index) {
    auto& page = static_cast<Core::Page&>(*document_->GetPage(index));
    page.Load();
    context_ = std::make_unique<Core::PageTableContext>(page);
    auto analyser = std::make_shared<Core::SpreadsheetCellTextParamAnalyser>();
    analyser->angle = page.GetRotation();
    std::vector<std::unique_ptr<Core::PageElement>> created;
    Core::CollectPageElements(page, context_->elements);
    Core::AnalysePageTables(*context_, created, analyser);
    Core::ReleasePageElements(context_->elements, created);
    const int rotation = page.GetRotation();
    const Math::Matrix transform = Converter::Preprocessing::BuildPageTransform(
        Converter::kCentimetresPerPoint, rotation, page.GetCropBox(), true, 1.0f);
    Converter::ExcelConverter::TableExtractor extractor(Converter::ExcelConverter::MakeCellText);
    std::vector<std::shared_ptr<Converter::ExcelConverter::TableObject>> grids;
    for (const Core::PageTableResult& found : context_->tables) {
      if (auto grid = extractor.CreateTableObject(*found.item, transform, rotation, nullptr)) grids.push_back(grid);
    }
    return grids;
  }

  KeloTest::ScratchFolder folder_;
  std::filesystem::path pdf_;
  Json truth_;
  std::unique_ptr<KeloTest::OpenDocument> document_;
  std::unique_ptr<Core::PageTableContext> context_;
};

TEST_F(GridFixtureOracleTest, CellsLandWhereTheGeneratorPutThem) {
  const Json& pages = truth_["pages"];
  for (std::size_t p = 0; p < pages.size(); ++p) {
    SCOPED_TRACE("page " + std::to_string(p + 1));
    const Json& page = pages[p];
    const auto grids = Grids(static_cast<int>(p));
    ASSERT_EQ(grids.size(), 1u);
    const auto& grid = *grids.front();
    EXPECT_EQ(grid.rowCount, page["rows"].get<int>());
    EXPECT_EQ(grid.columnCount, page["columns"].get<int>());
    ASSERT_EQ(grid.grid.size(), static_cast<std::size_t>(grid.rowCount));
    std::size_t placed = 0;
    for (const Json& cell : page["cells"]) {
      const std::string name = cell["text"];
      const auto at = cell["grid"].get<std::vector<int>>();
      ASSERT_LT(static_cast<std::size_t>(at[0]), grid.grid.size()) << name;
      ASSERT_LT(static_cast<std::size_t>(at[1]), grid.grid[at[0]].size()) << name;
      const auto& made = grid.grid[at[0]][at[1]];
      ASSERT_TRUE(made) << name;
      ++placed;
      EXPECT_EQ(made->rowSpan, at[2]) << name;
      EXPECT_EQ(made->columnSpan, at[3]) << name;
      EXPECT_EQ(Common::WideToUtf8(CellText(*made)), cell["sheetText"].get<std::string>()) << name;
      for (const auto& side : made->borders) {
        EXPECT_EQ(side.present, 1) << name;
        // One point, in centimetres.
        EXPECT_NEAR(side.width, Converter::kCentimetresPerPoint, 1e-6) << name;
      }
    }
    std::size_t filled = 0;
    for (const auto& row : grid.grid) {
      for (const auto& entry : row) filled += entry ? 1 : 0;
    }
    EXPECT_EQ(filled, placed);
    // Rows are top first, columns left first, 0 at the turned crop box's corner.
    EXPECT_TRUE(std::is_sorted(grid.rowBoundaries.begin(), grid.rowBoundaries.end()));
    EXPECT_GE(grid.rowBoundaries.front(), 0.0f);
  }
}

TEST_F(GridFixtureOracleTest, CellTextsMatchTheWordsPdftotextFindsInTheCells) {
  const auto words = KeloTest::PdftotextWords(pdf_);
  const Json& pages = truth_["pages"];
  ASSERT_EQ(words.size(), pages.size());
  for (std::size_t p = 0; p < pages.size(); ++p) {
    SCOPED_TRACE("page " + std::to_string(p + 1));
    const Json& page = pages[p];
    // pdftotext keeps only some words of a turned page and cuts slanted words into pieces: those
    // pages and cells are left to the generator's truth.
    if (page["rotation"].get<int>() != 0) continue;
    const auto grids = Grids(static_cast<int>(p));
    ASSERT_EQ(grids.size(), 1u);
    for (const Json& cell : page["cells"]) {
      const double angle = cell["angle"];
      if (cell["sheetText"].get<std::string>().empty() || (angle != 0 && angle != 90)) continue;
      const auto rect = cell["rect"].get<std::vector<double>>();  // left, bottom, right, top
      std::string theirs;
      for (const KeloTest::BoxWord& word : words[p]) {
        const double cx = (word.xMin + word.xMax) / 2;
        const double cy = (word.yMin + word.yMax) / 2;
        // pdftotext's space: from the page's top-left corner, y down.
        const double x = cx;
        const double y = 842 - cy;
        if (x > rect[0] && x < rect[2] && y > rect[1] && y < rect[3]) theirs += (theirs.empty() ? "" : " ") + word.text;
      }
      const auto at = cell["grid"].get<std::vector<int>>();
      const auto& made = grids.front()->grid[at[0]][at[1]];
      ASSERT_TRUE(made);
      EXPECT_EQ(Common::WideToUtf8(CellText(*made)), theirs) << cell["text"].get<std::string>();
    }
  }
}

}  // namespace
}  // namespace grid_fixture_oracle_test
