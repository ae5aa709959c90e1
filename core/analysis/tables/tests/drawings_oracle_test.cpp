// Drawings that reportlab writes (make_drawings_fixture.py), walked for table detection: each
// drawing classifies as the generator says; the segments, points and rectangles our wrappers
// carry equal the generator's and the lines and rectangles pdfminer finds on the same page; the
// grid of the kept pieces has the generator's lines; and on a page of rules in two colours and
// widths the border segments of every cell side equal pdfminer's lines, with invisible fillers
// where no line runs.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "core/analysis/tables/grid_points.h"
#include "core/analysis/tables/objects_for_table_extractor.h"
#include "core/analysis/tables/table_borders.h"
#include "core/analysis/tables/table_grid.h"
#include "core/analysis/tables/tests/reportlab_fixture.h"
#include "core/analysis/tables/vector_image_checker.h"
#include "core/analysis/text/vector_image_wrapper.h"
#include "core/content/elements/page_element_sequence.h"
#include "core/content/elements/vector_image.h"
#include "core/engine/engine_services.h"
#include "core/page/page/page.h"
#include "testing/open_document.h"
#include "testing/samples.h"
#include "testing/scratch_folder.h"

namespace Core {
namespace drawings_oracle_test {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

// A kept item: its kind ('s' segment, 'p' point, 'f' fill rectangle, 'k' stroke box) and four
// numbers (a point's last two repeat its first two).
struct Item {
  char kind;
  // A segment holds its smaller x and y first, a rectangle its left, bottom, right and top.
  std::array<float, 4> v;
};

bool operator<(const Item& a, const Item& b) {
  if (a.kind != b.kind) return a.kind < b.kind;
  for (int i = 0; i < 4; ++i) {
    // A difference of at most 0.01 counts as none and the next number decides: 100.004 against 100
    // is passed over, 100.02 against 100 orders the pair. This keeps rounding noise in an early
    // number from deciding the order.
    if (std::fabs(a.v[i] - b.v[i]) > 0.01f) return a.v[i] < b.v[i];
  }
  return false;
}

std::string Text(const std::vector<Item>& items) {
  std::string out;
  for (const Item& item : items) {
    char line[96];
    // A longer text is cut to the buffer and still ends with a null, so huge coordinates can only
    // shorten the message.
    std::snprintf(line, sizeof line, "%c(%.2f %.2f %.2f %.2f) ", item.kind, item.v[0], item.v[1], item.v[2], item.v[3]);
    out += line;
  }
  return out;
}

// Compares the lists as multisets: both come by value and are sorted here, so painting order does
// not matter, but an item carried twice must also be there twice on the other side.
void ExpectSame(std::vector<Item> ours, std::vector<Item> theirs, const std::string& whose) {
  std::sort(ours.begin(), ours.end());
  std::sort(theirs.begin(), theirs.end());
  // The sizes are compared first because the loop indexes both lists by the length of ours.
  bool same = ours.size() == theirs.size();
  for (std::size_t i = 0; same && i < ours.size(); ++i) {
    same = ours[i].kind == theirs[i].kind;
    for (int k = 0; same && k < 4; ++k) same = std::fabs(ours[i].v[k] - theirs[i].v[k]) <= 0.01f;
  }
  EXPECT_TRUE(same) << "ours:   " << Text(ours) << "\n" << whose << ": " << Text(theirs);
}

// Orders x and y separately, so 300,50 to 100,50 becomes 100,50 to 300,50. Horizontal and vertical
// lines stay what they are; a falling slope would turn into the rising diagonal of the same box.
Item Segment(float x1, float y1, float x2, float y2) {
  return {'s', {std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2)}};
}

std::vector<Item> Carried(const std::vector<std::shared_ptr<ElementWrapper>>& wrappers) {
  std::vector<Item> items;
  for (const auto& wrapper : wrappers) {
    const auto* drawing = dynamic_cast<const VectorImageWrapper*>(wrapper.get());
    if (!drawing) continue;
    const VectorImageGeometry& g = drawing->GetGeometry();
    for (const auto& [a, b] : g.segments) items.push_back(Segment(a.x, a.y, b.x, b.y));
    for (const auto& p : g.points) items.push_back({'p', {p.x, p.y, p.x, p.y}});
    for (const auto& r : g.fillRects) items.push_back({'f', {r.left, r.bottom, r.right, r.top}});
    // Neither FromGenerator nor FromPdfminer makes a 'k' item, so a single stroke box carried here
    // fails both comparisons; a stroked rectangle has to arrive as four segments.
    for (const auto& r : g.strokeRects) items.push_back({'k', {r.left, r.bottom, r.right, r.top}});
  }
  return items;
}

std::vector<Item> FromGenerator(const Json& page) {
  std::vector<Item> items;
  // A page may leave out a key; the empty default then adds no items.
  for (const Json& s : page.value("segments", Json::array())) {
    items.push_back(Segment(s[0].get<float>(), s[1].get<float>(), s[2].get<float>(), s[3].get<float>()));
  }
  for (const Json& p : page.value("points", Json::array())) {
    items.push_back({'p', {p[0].get<float>(), p[1].get<float>(), p[0].get<float>(), p[1].get<float>()}});
  }
  for (const Json& r : page.value("fillRects", Json::array())) {
    items.push_back({'f', {r[0].get<float>(), r[1].get<float>(), r[2].get<float>(), r[3].get<float>()}});
  }
  return items;
}

// Looks at the first four numbers only, so an entry may hold more after them, as those of the
// drawings kept whole do.
bool SameBox(const Json& a, const Json& b) {
  for (int i = 0; i < 4; ++i) {
    if (std::fabs(a[i].get<float>() - b[i].get<float>()) > 0.01f) return false;
  }
  return true;
}

// pdfminer's LTLine and LTRect objects by the same size rules as ours: a rectangle thinner than
// 1 unit is a segment along its top or left edge (a point when small both ways), a stroked one its
// four edges; sloped lines and curves are no ruling lines. Objects of drawings kept whole are left
// out.
std::vector<Item> FromPdfminer(const Json& objects, const Json& whole) {
  std::vector<Item> items;
  for (const Json& o : objects) {
    const Json& box = o["bbox"];
    const std::string kind = o["kind"];
    if (std::any_of(whole.begin(), whole.end(), [&](const Json& w) {
          // An entry of four numbers drops the objects of either kind with that box. A fifth
          // element narrows it to one kind: with "rect" there, a line with the same box is still
          // compared.
          return SameBox(w, box) && (w.size() < 5 || w[4].get<std::string>() == kind);
        })) {
      continue;
    }
    const float x0 = box[0].get<float>(), y0 = box[1].get<float>(), x1 = box[2].get<float>(), y1 = box[3].get<float>();
    if (kind == "line") {
      // The ends are compared exactly, without the 0.01 tolerance, so a line that leans even
      // slightly is left out.
      if (x0 == x1 || y0 == y1) items.push_back(Segment(x0, y0, x1, y1));
    } else if (kind == "rect") {
      const float w = x1 - x0, h = y1 - y0;
      // Small both ways has to be tested first, or a 0.5 by 0.5 square would be taken for a
      // vertical segment. A side of exactly 1 still counts as thin: a rectangle from 100,500 to
      // 300,501 becomes the segment at y 501 from 100 to 300.
      if (w <= 1 && h <= 1) {
        items.push_back({'p', {x0, y1, x0, y1}});
      } else if (w <= 1) {
        items.push_back(Segment(x0, y0, x0, y1));
      } else if (h <= 1) {
        items.push_back(Segment(x0, y1, x1, y1));
      } else if (o["fill"].get<bool>()) {
        // The fill wins over the stroke: a rectangle that has both is one 'f' item and adds no
        // edges.
        items.push_back({'f', {x0, y0, x1, y1}});
      } else {
        for (const Item& edge :
             {Segment(x0, y0, x0, y1), Segment(x0, y1, x1, y1), Segment(x1, y0, x1, y1), Segment(x0, y0, x1, y0)}) {
          items.push_back(edge);
        }
      }
    }
  }
  return items;
}

std::unique_ptr<AnalysisTest::ReportlabFixture> MakeFixture() {
  return AnalysisTest::MakeReportlabFixture("make_drawings_fixture.py", "drawings", true);
}

// The classes of the sequence's drawings in painting order, marked content included.
void Classes(const PageElementSequence& sequence, std::vector<std::string>& classes) {
  // Nested sequences are entered where they stand, depth first, which keeps the painting order.
  // The names come straight from the content and do not depend on which drawings get a wrapper.
  for (std::size_t i = 0; i < sequence.GetCount(); ++i) {
    const PageElement* child = sequence.GetChild(i);
    if (const auto* image = dynamic_cast<const VectorImage*>(child)) {
      classes.push_back(VectorImageClassName(VectorImageChecker(*image).Classify()));
    } else if (const auto* nested = dynamic_cast<const PageElementSequence*>(child)) {
      Classes(*nested, classes);
    }
  }
}

struct Walked {
  std::vector<PhraseGroupMap> maps;
  std::vector<std::shared_ptr<ElementWrapper>> wrappers;
  // Owns the elements put here during the walk, so they live as long as the Walked that also holds
  // the wrappers.
  std::vector<std::unique_ptr<PageElement>> created;
  int vectorWrappers = 0;
  std::vector<std::string> classes;
};

void Walk(PageElementSequence& content, Walked& walked) {
  // The classes are read through const access before the extractor gets the content as non-const.
  Classes(content, walked.classes);
  ObjectsForTableExtractor(walked.maps, walked.wrappers, walked.created, walked.vectorWrappers).VisitSequence(content);
}

TableGrid GridOf(const Walked& walked) {
  std::vector<GridPointList> lists;
  for (const auto& wrapper : walked.wrappers) {
    if (const auto* drawing = dynamic_cast<const VectorImageWrapper*>(wrapper.get()))
      CollectGridPoints(*drawing, lists);
  }
  TableGrid grid;
  std::vector<LooseLine> loose;
  // A function that returns a value cannot use ASSERT. A failed build is recorded and the grid is
  // still returned, so the caller's own comparisons run as well.
  EXPECT_TRUE(grid.BuildGrid(lists, loose, true));
  return grid;
}

std::vector<float> Floats(const Json& values) {
  std::vector<float> out;
  // Converted to float because the grid lines are compared with EXPECT_EQ, without the tolerance
  // that ExpectSame allows.
  for (const Json& v : values) out.push_back(v.get<float>());
  return out;
}

TEST(DrawingsOracleTest, DrawingsClassifyAndReduceAsTheGeneratorAndPdfminerSay) {
  const auto fixture = MakeFixture();
  KeloTest::OpenDocument document(EngineServices());
  document.Load(fixture->scratch / "drawings.pdf");
  const Json& pages = fixture->expected["pages"];
  // The same index picks the page in the document, the generator's record and pdfminer's objects,
  // so the test stops here if the last two differ in length.
  ASSERT_EQ(pages.size(), fixture->pdfminer.size());
  for (std::size_t i = 0; i < pages.size(); ++i) {
    const Json& expected = pages[i];
    SCOPED_TRACE(expected["name"].get<std::string>());
    Page& page = static_cast<Page&>(*document.GetPage(static_cast<int>(i)));
    page.Load();
    // Declared before walked, so the lock is released only after the wrappers made from the
    // content are gone.
    Page::ContentLock hold(page);
    Walked walked;
    Walk(hold.GetContent(), walked);
    EXPECT_EQ(walked.classes, expected["classes"].get<std::vector<std::string>>());
    const std::vector<Item> carried = Carried(walked.wrappers);
    // The carried items are checked twice, against what the generator meant to draw and against
    // what another parser reads from the same page.
    ExpectSame(carried, FromGenerator(expected), "generator");
    ExpectSame(carried, FromPdfminer(fixture->pdfminer[i], expected.value("whole", Json::array())), "pdfminer");
    const TableGrid grid = GridOf(walked);
    EXPECT_EQ(grid.Columns(), Floats(expected["columns"]));
    EXPECT_EQ(grid.Rows(), Floats(expected["rows"]));
  }
}

std::string Describe(const std::vector<Border>& segments) {
  std::string out;
  for (const Border& b : segments) {
    char text[96];
    std::snprintf(text, sizeof text, "%s%06X/%.2f@%.2f-%.2f ", b.params.visible ? "" : "~", b.params.colour,
                  b.params.width, b.start, b.end);
    out += text;
  }
  return out;
}

// The segments pdfminer's lines put on one cell side: the line on it over the side's range, or an
// invisible filler.
std::vector<Border> FromLines(const Json& lines, bool vertical, float position, float from, float to) {
  for (const Json& line : lines) {
    const Json& b = line["bbox"];
    const float x0 = b[0].get<float>(), y0 = b[1].get<float>(), x1 = b[2].get<float>(), y1 = b[3].get<float>();
    // The line has to cover the whole side; one that ends halfway gives the invisible filler. The
    // position across the side has the 0.01 tolerance, the two ends along it have none.
    const bool onIt = vertical ? (x0 == x1 && std::fabs(x0 - position) <= 0.01f && y0 <= from && y1 >= to)
                               : (y0 == y1 && std::fabs(y0 - position) <= 0.01f && x0 <= from && x1 >= to);
    if (!onIt) continue;
    const Json& c = line["stroking_color"];
    // The colour has to be an array of three parts from 0 to 1. Rounding keeps a product just
    // below a whole number from losing one: 1, 0, 0.2 becomes FF0033, since 0.2 times 255 is 51.
    const int rgb = static_cast<int>(std::lround(c[0].get<double>() * 255)) << 16 |
                    static_cast<int>(std::lround(c[1].get<double>() * 255)) << 8 |
                    static_cast<int>(std::lround(c[2].get<double>() * 255));
    // The range is the side's and not the line's: a rule from 500 to 650 answers for the side 550
    // to 600 with exactly 550 to 600. The first line that fits is taken.
    return {Border{1, {true, rgb, line["width"].get<float>()}, position, from, to}};
  }
  return {Border{0, {}, position, from, to}};
}

TEST(DrawingsOracleTest, BorderSegmentsOfEveryCellSideEqualPdfminersLines) {
  const auto fixture = MakeFixture();
  KeloTest::OpenDocument document(EngineServices());
  document.Load(fixture->scratch / "drawings.pdf");
  const Json& pages = fixture->expected["pages"];
  const auto rules = std::find_if(pages.begin(), pages.end(), [](const Json& p) { return p["name"] == "rules"; });
  // Without this stop a missing page would give an index one past the last page.
  ASSERT_NE(rules, pages.end());
  const auto index = static_cast<std::size_t>(rules - pages.begin());
  Page& page = static_cast<Page&>(*document.GetPage(static_cast<int>(index)));
  page.Load();
  Page::ContentLock hold(page);
  Walked walked;
  Walk(hold.GetContent(), walked);
  // The cells span the generator's whole table, also where no rule was drawn.
  const std::vector<float> xs{100, 200, 300, 400};
  const std::vector<float> ys{500, 550, 600, 650};
  // The grid has to be complete before the borders are added, since AddElementBorders takes it for
  // each drawing.
  const TableGrid grid = GridOf(walked);
  TableBorders borders;
  for (const auto& wrapper : walked.wrappers) {
    if (const auto* drawing = dynamic_cast<const VectorImageWrapper*>(wrapper.get())) {
      borders.AddElementBorders(*drawing, grid);
    }
  }
  const Json& lines = fixture->pdfminer[index];
  for (std::size_t c = 0; c + 1 < xs.size(); ++c) {
    for (std::size_t r = 0; r + 1 < ys.size(); ++r) {
      // The column counts from the left and the row from the bottom, as xs and ys rise.
      SCOPED_TRACE("cell " + std::to_string(c) + "," + std::to_string(r));
      // An inner side is asked for twice, once from each neighbour: x 200 is the right side of
      // column 0 and the left side of column 1, and both must get the same answer.
      for (const float x : {xs[c], xs[c + 1]}) {
        EXPECT_EQ(Describe(borders.GetVerticalSegments(x, ys[r], ys[r + 1])),
                  Describe(FromLines(lines, true, x, ys[r], ys[r + 1])));
      }
      for (const float y : {ys[r], ys[r + 1]}) {
        EXPECT_EQ(Describe(borders.GetHorizontalSegments(y, xs[c], xs[c + 1])),
                  Describe(FromLines(lines, false, y, xs[c], xs[c + 1])));
      }
    }
  }
}

}  // namespace
}  // namespace drawings_oracle_test
}  // namespace Core
