/*
 * Writes what the table analysis sees in a page's content as JSON text: the class of each vector
 * image, the geometry of the vector pieces the table extractor finds, and the grid built from
 * them. DrawingsJson runs these stages in order, the grid last because it needs the points
 * collected while the pieces are written. The result is a run of members without outer braces, so
 * the caller has to place it inside an object. The helpers above it turn points, rectangles and
 * lists into JSON arrays.
 */
#include "bench/drawings_report.h"

#include <memory>
#include <vector>

#include "bench/json_text.h"
#include "core/analysis/tables/grid_points.h"
#include "core/analysis/tables/objects_for_table_extractor.h"
#include "core/analysis/tables/table_grid.h"
#include "core/analysis/tables/vector_image_checker.h"
#include "core/analysis/text/vector_image_wrapper.h"
#include "core/content/elements/page_element_sequence.h"
#include "core/content/elements/vector_image.h"

namespace KeloBench {

namespace {

// Depth first, so images in nested sequences land in one flat list; other kinds of element are
// skipped. The caller must have opened the list already, as out.back() needs text to look at.
void Classes(const Core::PageElementSequence& sequence, std::string& out) {
  for (std::size_t i = 0; i < sequence.GetCount(); ++i) {
    const Core::PageElement* child = sequence.GetChild(i);
    if (const auto* image = dynamic_cast<const Core::VectorImage*>(child)) {
      // Only the first entry follows the bracket directly. Testing the text rather than i keeps
      // the commas right across the recursion.
      if (out.back() != '[') out += ", ";
      out += "{\"class\": \"";
      out += Core::VectorImageClassName(Core::VectorImageChecker(*image).Classify());
      out += "\"}";
    } else if (const auto* nested = dynamic_cast<const Core::PageElementSequence*>(child)) {
      Classes(*nested, out);
    }
  }
}

std::string PointText(const Math::Point& p) { return "[" + Number(p.x) + ", " + Number(p.y) + "]"; }

std::string RectText(const Math::Rectangle& r) {
  return "[" + Number(r.left) + ", " + Number(r.bottom) + ", " + Number(r.right) + ", " + Number(r.top) + "]";
}

template <class T, class F>
std::string List(const std::vector<T>& items, F text) {
  // A size above 1 means an item has been written after the bracket. An empty vector gives "[]".
  std::string out = "[";
  for (const T& item : items) out += (out.size() > 1 ? ", " : "") + text(item);
  return out + "]";
}

std::string Floats(const std::vector<float>& values) {
  return List(values, [](float v) { return Number(v); });
}

}  // namespace

std::string DrawingsJson(Core::PageElementSequence& content) {
  std::string out = "\"drawings\": [";
  Classes(content, out);
  out += "]";

  std::vector<Core::PhraseGroupMap> maps;
  std::vector<std::shared_ptr<Core::ElementWrapper>> wrappers;
  // Kept until the function returns, so elements the extractor stores here outlive the use of the
  // wrappers.
  std::vector<std::unique_ptr<Core::PageElement>> created;
  int vectorWrappers = 0;
  Core::ObjectsForTableExtractor(maps, wrappers, created, vectorWrappers).VisitSequence(content);

  out += ", \"pieces\": [";
  std::vector<Core::GridPointList> lists;
  // A flag, not an index, since wrappers of other kinds are skipped and may come first.
  bool first = true;
  for (const auto& wrapper : wrappers) {
    const auto* piece = dynamic_cast<const Core::VectorImageWrapper*>(wrapper.get());
    if (!piece) continue;
    Core::CollectGridPoints(*piece, lists);
    const Core::VectorImageGeometry& g = piece->GetGeometry();
    out += first ? "" : ", ";
    first = false;
    out += "{\"ordinal\": " + std::to_string(piece->ordinal) +
           ", \"linePart\": " + (piece->IsLinePart() ? "true" : "false");
    out += ", \"segments\": " + List(g.segments, [](const auto& s) {
             return "[" + Number(s.first.x) + ", " + Number(s.first.y) + ", " + Number(s.second.x) + ", " +
                    Number(s.second.y) + "]";
           });
    out += ", \"points\": " + List(g.points, PointText);
    out += ", \"fillRects\": " + List(g.fillRects, RectText);
    out += ", \"strokeRects\": " + List(g.strokeRects, RectText) + "}";
  }
  out += "]";

  Core::TableGrid grid;
  std::vector<Core::LooseLine> loose;
  // The grid is written even when this is false; "built" tells the reader which case it is.
  const bool built = grid.BuildGrid(lists, loose, true);
  out += ", \"grid\": {\"built\": ";
  out += built ? "true" : "false";
  out += ", \"columns\": " + Floats(grid.Columns()) + ", \"rows\": " + Floats(grid.Rows());
  // Rows from the top, each node as the digits of its sides ("" for none).
  out += ", \"sides\": [";
  // With three rows r runs 2, 1, 0; with none the list stays empty.
  for (int r = grid.RowCount() - 1; r >= 0; --r) {
    out += r == grid.RowCount() - 1 ? "[" : ", [";
    for (int c = 0; c < grid.ColumnCount(); ++c) {
      std::string digits;
      // One character per side, so sides 1 and 3 give "13"; this holds for values 0 to 9.
      for (const int side : Core::TableGrid::Sides(grid.Node(r, c))) digits += static_cast<char>('0' + side);
      out += (c ? ", \"" : "\"") + digits + "\"";
    }
    out += "]";
  }
  out += "], \"loose\": " + List(loose, [](const Core::LooseLine& l) { return PointText(Math::Point(l.x1, l.y1)); });
  return out + "}";
}

}  // namespace KeloBench
