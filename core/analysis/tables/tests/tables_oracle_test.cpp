// Table search on the pages reportlab writes (make_tables_fixture.py): every page's drawings as one
// cluster give the tables the generator meant, cell by cell; the reportlab table of three rows and
// three columns has its header's background in the colour pdfminer reports for the filled
// rectangle, and its cells meet pdfminer's lines; pieces of drawings that end in no table come
// back just before their drawing.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "core/analysis/tables/cell.h"
#include "core/analysis/tables/column.h"
#include "core/analysis/tables/row.h"
#include "core/analysis/tables/tests/reportlab_fixture.h"
#include "core/analysis/text/vector_image_wrapper.h"
#include "core/content/color/color.h"
#include "core/content/elements/page_element_sequence.h"
#include "core/content/elements/vector_image.h"
#include "core/engine/engine_services.h"
#include "core/page/page/page.h"
#include "testing/open_document.h"
#include "testing/page_table_search.h"
#include "testing/samples.h"
#include "testing/scratch_folder.h"

namespace Core {
namespace tables_oracle_test {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;
using Box = std::array<float, 4>;  // left, bottom, right, top

std::unique_ptr<AnalysisTest::ReportlabFixture> MakeFixture() {
  return AnalysisTest::MakeReportlabFixture("make_tables_fixture.py", "tables", true);
}

Box BoxOf(const Math::Rectangle& r) {
  return {std::min(r.left, r.right), std::min(r.top, r.bottom), std::max(r.left, r.right), std::max(r.top, r.bottom)};
}

std::string Text(std::vector<Box> boxes) {
  std::sort(boxes.begin(), boxes.end());
  std::string out;
  for (const Box& b : boxes) {
    char text[96];
    std::snprintf(text, sizeof text, "[%.2f %.2f %.2f %.2f] ", b[0], b[1], b[2], b[3]);
    out += text;
  }
  return out;
}

std::vector<Box> CellBoxes(Table& table) {
  std::vector<Cell*> cells;
  table.CollectCells(cells);
  std::vector<Box> boxes;
  for (const Cell* cell : cells) boxes.push_back(BoxOf(cell->GetRect()));
  return boxes;
}

int Rgb(const Json& colour) {
  if (colour.is_number()) return Rgb(Json::array({colour, colour, colour}));
  int rgb = 0;
  for (int i = 0; i < 3; ++i) rgb = rgb << 8 | static_cast<int>(std::lround(colour[i].get<double>() * 255));
  return rgb;
}

struct Searched : KeloTest::PageTableSearch {
  std::set<const PageElement*> before;
};

void CollectDrawings(const PageElementSequence& sequence, std::vector<const VectorImage*>& drawings) {
  for (std::size_t i = 0; i < sequence.GetCount(); ++i) {
    const PageElement* child = sequence.GetChild(i);
    if (const auto* image = dynamic_cast<const VectorImage*>(child)) drawings.push_back(image);
    if (const auto* nested = dynamic_cast<const PageElementSequence*>(child)) CollectDrawings(*nested, drawings);
  }
}

// The page's drawings as one cluster, searched with the page's text.
void Search(PageElementSequence& content, Searched& searched) {
  std::vector<const VectorImage*> drawings;
  CollectDrawings(content, drawings);
  searched.before.insert(drawings.begin(), drawings.end());
  KeloTest::SearchPageTables(content, searched);
}

TEST(TablesOracleTest, ClustersGiveTheTablesTheirGeneratorDrew) {
  const auto fixture = MakeFixture();
  KeloTest::OpenDocument document(EngineServices());
  document.Load(fixture->scratch / "tables.pdf");
  const Json& pages = fixture->expected["pages"];
  for (std::size_t i = 0; i < pages.size(); ++i) {
    const Json& expected = pages[i];
    SCOPED_TRACE(expected["name"].get<std::string>());
    Page& page = static_cast<Page&>(*document.GetPage(static_cast<int>(i)));
    page.Load();
    Page::ContentLock hold(page);
    Searched searched;
    Search(hold.GetContent(), searched);
    ASSERT_EQ(searched.tables.size(), expected["tables"].size());
    // Tables in the order found (top-left first); cells compared as sets.
    for (std::size_t t = 0; t < searched.tables.size(); ++t) {
      std::vector<Box> theirs;
      for (const Json& b : expected["tables"][t]) theirs.push_back({b[0], b[1], b[2], b[3]});
      EXPECT_EQ(Text(CellBoxes(*searched.tables[t])), Text(theirs)) << "table " << t;
    }
    // Each piece the generator expects is a new drawing right before a drawing that was there,
    // with its line in page space.
    std::vector<const VectorImage*> drawings;
    CollectDrawings(hold.GetContent(), drawings);
    for (const Json& piece : expected.value("pieces", Json::array())) {
      const Json& line = piece["line"];
      bool found = false;
      for (std::size_t k = 0; !found && k + 1 < drawings.size(); ++k) {
        const VectorImage* made = drawings[k];
        if (searched.before.count(made) || !searched.before.count(drawings[k + 1]) || !made->GetPath()) continue;
        std::vector<Math::Point> points;
        for (std::size_t e = 0; e < made->GetPath()->GetCount(); ++e)
          made->GetPath()->GetElement(e).CollectPoints(points);
        if (points.size() != 2) continue;
        for (Math::Point& p : points) made->GetParams().matrix.TransformPoint(p);
        found = std::fabs(points[0].x - line[0].get<float>()) < 0.01f &&
                std::fabs(points[0].y - line[1].get<float>()) < 0.01f &&
                std::fabs(points[1].x - line[2].get<float>()) < 0.01f &&
                std::fabs(points[1].y - line[3].get<float>()) < 0.01f;
        if (found && piece.contains("colour")) {
          EXPECT_EQ(made->GetPaintKind(), EPK_Stroke);
          EXPECT_EQ(static_cast<int>(made->GetParams().strokeColor->GetRGB(1) & 0xFFFFFF), piece["colour"].get<int>());
          const std::int32_t next = drawings[k + 1]->GetPaintKind();
          EXPECT_TRUE(next == EPK_Fill || next == EPK_FillEvenOdd) << "the piece stands just before the bar";
        }
      }
      EXPECT_TRUE(found) << "no piece " << line.dump();
    }
  }
}

TEST(TablesOracleTest, TheReportlabGridHasItsRowsColumnsAndHeaderAsPdfminerSeesThem) {
  const auto fixture = MakeFixture();
  KeloTest::OpenDocument document(EngineServices());
  document.Load(fixture->scratch / "tables.pdf");
  const Json& expected = fixture->expected["pages"][0];
  ASSERT_EQ(expected["name"], "reportlab grid");
  Page& page = static_cast<Page&>(*document.GetPage(0));
  page.Load();
  Page::ContentLock hold(page);
  Searched searched;
  Search(hold.GetContent(), searched);
  ASSERT_EQ(searched.tables.size(), 1u);
  Table& table = *searched.tables[0];
  // Rows top first, each of as many columns as the generator's data has.
  ASSERT_EQ(table.GetChildCount(), expected["rows"].get<std::size_t>());
  for (std::size_t r = 0; r < table.GetChildCount(); ++r) {
    const auto row = table.GetChild(r);
    EXPECT_NE(dynamic_cast<const Row*>(row.get()), nullptr);
    EXPECT_EQ(row->GetChildCount(), expected["columns"].get<std::size_t>()) << "row " << r;
  }

  // pdfminer's filled rectangle and ruling lines on the page.
  int fill = -1;
  std::vector<float> xs, ys;
  for (const Json& o : fixture->pdfminer[0]) {
    const Json& b = o["bbox"];
    if (o["kind"] == "rect" && o["fill"].get<bool>()) fill = Rgb(o["non_stroking_color"]);
    if (o["kind"] != "line") continue;
    if (b[0].get<float>() == b[2].get<float>()) xs.push_back(b[0]);
    if (b[1].get<float>() == b[3].get<float>()) ys.push_back(b[1]);
  }
  ASSERT_NE(fill, -1) << "pdfminer finds the header's background";
  EXPECT_EQ(fill, expected["header"].get<int>());
  const auto near = [](const std::vector<float>& lines, float v) {
    return std::any_of(lines.begin(), lines.end(), [v](float l) { return std::fabs(l - v) <= 2; });
  };
  std::vector<Cell*> cells;
  table.CollectCells(cells);
  ASSERT_EQ(cells.size(), 9u);
  for (std::size_t k = 0; k < cells.size(); ++k) {
    SCOPED_TRACE("cell " + std::to_string(k));
    const Box box = BoxOf(cells[k]->GetRect());
    EXPECT_TRUE(near(xs, box[0]) && near(xs, box[2]) && near(ys, box[1]) && near(ys, box[3]));
    const CellBackground& background = cells[k]->GetBackground();
    // The first three cells are the header row.
    EXPECT_EQ(background.present, k < 3);
    if (k < 3) {
      // Colour values become bytes by truncation here and by rounding in the comparison.
      for (const int shift : {16, 8, 0}) {
        EXPECT_NEAR(static_cast<int>(background.colour) >> shift & 0xFF, fill >> shift & 0xFF, 1) << shift;
      }
    }
  }
}

}  // namespace
}  // namespace tables_oracle_test
}  // namespace Core
