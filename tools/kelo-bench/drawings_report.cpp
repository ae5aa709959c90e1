#include "tools/kelo-bench/drawings_report.h"

#include <memory>
#include <vector>

#include "core/analysis/tables/grid_points.h"
#include "core/analysis/tables/objects_for_table_extractor.h"
#include "core/analysis/tables/table_grid.h"
#include "core/analysis/tables/vector_image_checker.h"
#include "core/analysis/text/vector_image_wrapper.h"
#include "core/content/elements/page_element_sequence.h"
#include "core/content/elements/vector_image.h"

namespace KeloBench {

namespace {

void Classes(const Core::PageElementSequence& sequence, Json& out) {
  for (std::size_t i = 0; i < sequence.GetCount(); ++i) {
    const Core::PageElement* child = sequence.GetChild(i);
    if (const auto* image = dynamic_cast<const Core::VectorImage*>(child)) {
      out.push_back({{"class", Core::VectorImageClassName(Core::VectorImageChecker(*image).Classify())}});
    } else if (const auto* nested = dynamic_cast<const Core::PageElementSequence*>(child)) {
      Classes(*nested, out);
    }
  }
}

Json PointJson(const Math::Point& p) { return Json::array({Number(p.x), Number(p.y)}); }

template <class T, class F>
Json List(const std::vector<T>& items, F json) {
  Json out = Json::array();
  for (const T& item : items) out.push_back(json(item));
  return out;
}

Json Floats(const std::vector<float>& values) {
  return List(values, [](float v) { return Number(v); });
}

}  // namespace

Json DrawingsJson(Core::PageElementSequence& content) {
  Json out;
  Json classes = Json::array();
  Classes(content, classes);
  out["drawings"] = std::move(classes);

  std::vector<Core::PhraseGroupMap> maps;
  std::vector<std::shared_ptr<Core::ElementWrapper>> wrappers;
  std::vector<std::unique_ptr<Core::PageElement>> created;
  int vectorWrappers = 0;
  Core::ObjectsForTableExtractor(maps, wrappers, created, vectorWrappers).VisitSequence(content);

  Json pieces = Json::array();
  std::vector<Core::GridPointList> lists;
  for (const auto& wrapper : wrappers) {
    const auto* piece = dynamic_cast<const Core::VectorImageWrapper*>(wrapper.get());
    if (!piece) continue;
    Core::CollectGridPoints(*piece, lists);
    const Core::VectorImageGeometry& g = piece->GetGeometry();
    pieces.push_back(
        {{"ordinal", piece->ordinal},
         {"linePart", piece->IsLinePart()},
         {"segments",
          List(g.segments,
               [](const auto& s) {
                 return Json::array({Number(s.first.x), Number(s.first.y), Number(s.second.x), Number(s.second.y)});
               })},
         {"points", List(g.points, PointJson)},
         {"fillRects", List(g.fillRects, Box)},
         {"strokeRects", List(g.strokeRects, Box)}});
  }
  out["pieces"] = std::move(pieces);

  Core::TableGrid grid;
  std::vector<Core::LooseLine> loose;
  const bool built = grid.BuildGrid(lists, loose, true);
  // Rows from the top, each node as the digits of its sides ("" for none).
  Json sides = Json::array();
  for (int r = grid.RowCount() - 1; r >= 0; --r) {
    Json row = Json::array();
    for (int c = 0; c < grid.ColumnCount(); ++c) {
      std::string digits;
      for (const int side : Core::TableGrid::Sides(grid.Node(r, c))) digits += static_cast<char>('0' + side);
      row.push_back(digits);
    }
    sides.push_back(std::move(row));
  }
  out["grid"] = {{"built", built},
                 {"columns", Floats(grid.Columns())},
                 {"rows", Floats(grid.Rows())},
                 {"sides", std::move(sides)},
                 {"loose", List(loose, [](const Core::LooseLine& l) { return PointJson(Math::Point(l.x1, l.y1)); })}};
  return out;
}

}  // namespace KeloBench
