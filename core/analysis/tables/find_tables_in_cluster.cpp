#include "core/analysis/tables/find_tables_in_cluster.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <iterator>
#include <vector>

#include "core/analysis/tables/dangling_ends.h"
#include "core/analysis/tables/grid_points.h"
#include "core/analysis/tables/rules_across.h"
#include "core/analysis/tables/table_background_collectors.h"
#include "core/analysis/tables/table_borders.h"
#include "core/analysis/tables/table_frame.h"
#include "core/analysis/tables/table_grid_builder.h"
#include "core/analysis/tables/table_grid_splitter.h"
#include "core/analysis/tables/table_leftovers.h"
#include "core/content/elements/vector_image.h"

namespace Core {

namespace {

// Filled rectangles thinner than this are rules drawn as bars; wider ones are areas.
constexpr float kRuleWidth = 3.0f;

// Whether the drawings draw any rule: a line, a wide stroke, a point or a bar. Filled areas alone
// are backgrounds (a page's colour, a header bar), which make a table only as rows (FillsRowBands).
bool DrawsARule(const VectorImageCluster& cluster) {
  for (const auto& wrapper : cluster) {
    const VectorImageGeometry& geometry = wrapper->GetGeometry();
    if (!geometry.segments.empty() || !geometry.strokeRects.empty() || !geometry.points.empty()) return true;
    for (const Math::Rectangle& r : geometry.fillRects) {
      if (std::min(std::abs(r.GetWidth()), std::abs(r.GetHeight())) <= kRuleWidth) return true;
    }
  }
  return false;
}

// Bands taller than this are areas (a panel, a page), not a table's rows.
constexpr float kTallestRowBand = 40.0f;
// How many bands stacked in one column of the page make rows.
constexpr std::size_t kRowBands = 3;

// Whether the filled areas stack into rows: at least three bands of one left and right edge, each
// no taller than a row, each starting where the one above ends or one band further down (a table
// whose rows alternate their fills, with or without fills between). A page's background under a
// header bar is no such stack.
bool FillsRowBands(const VectorImageCluster& cluster) {
  std::vector<Math::Rectangle> bands;
  for (const auto& wrapper : cluster) {
    for (Math::Rectangle r : wrapper->GetGeometry().fillRects) {
      r.Normalize();
      const float height = r.top - r.bottom;
      if (height > kRuleWidth && height <= kTallestRowBand) bands.push_back(r);
    }
  }
  if (bands.size() < kRowBands) return false;
  constexpr float kEdge = 1.0f;
  std::sort(bands.begin(), bands.end(), [](const Math::Rectangle& a, const Math::Rectangle& b) {
    if (std::abs(a.left - b.left) > kEdge) return a.left < b.left;
    if (std::abs(a.right - b.right) > kEdge) return a.right < b.right;
    return a.top > b.top;
  });
  std::size_t chain = 1;
  for (std::size_t i = 1; i < bands.size(); ++i) {
    const Math::Rectangle& above = bands[i - 1];
    const Math::Rectangle& band = bands[i];
    const bool sameColumn = std::abs(above.left - band.left) <= kEdge && std::abs(above.right - band.right) <= kEdge;
    const float gap = above.bottom - band.top;
    const float height = above.top - above.bottom;
    const bool next = gap >= -kEdge && gap <= height + kEdge;
    chain = sameColumn && next ? chain + 1 : 1;
    if (chain >= kRowBands) return true;
  }
  return false;
}

// A page's own background: one filled area, at least this big both ways, under all the rest.
constexpr float kPageBackground = 400.0f;

// Leaves out the drawings that paint a page's background: a single filled area that holds every
// other drawing of the cluster. Its edges are the page's, not a table's frame.
void DropPageBackgrounds(VectorImageCluster& cluster) {
  if (cluster.size() < 2) return;
  for (auto it = cluster.begin(); it != cluster.end();) {
    const VectorImageGeometry& geometry = (*it)->GetGeometry();
    bool background = geometry.segments.empty() && geometry.strokeRects.empty() && geometry.points.empty() &&
                      geometry.fillRects.size() == 1;
    Math::Rectangle area = background ? geometry.fillRects.front() : Math::Rectangle();
    area.Normalize();
    background = background && area.right - area.left >= kPageBackground && area.top - area.bottom >= kPageBackground;
    for (const auto& other : cluster) {
      if (!background) break;
      if (other == *it) continue;
      Math::Rectangle r = other->GetRect();
      r.Normalize();
      background =
          r.left >= area.left - 1 && r.right <= area.right + 1 && r.bottom >= area.bottom - 1 && r.top <= area.top + 1;
    }
    it = background ? cluster.erase(it) : std::next(it);
  }
}

// The height of the smallest line of text on the page (0 without text): no row of a table is
// thinner, so rules closer than it are one.
float SmallestTextHeight(const std::vector<PhraseGroupMap>& groupMaps) {
  float smallest = 0.0f;
  for (const PhraseGroupMap& map : groupMaps) {
    for (const auto& [key, groups] : map) {
      for (const auto& group : groups) {
        const float height = std::abs(group->GetRect().GetHeight());
        // A group of dots or dashes says nothing of a line's height.
        if (height < TableGrid::kTolerance) continue;
        if (smallest == 0.0f || height < smallest) smallest = height;
      }
    }
  }
  return smallest;
}

}  // namespace

void FindTablesInCluster(VectorImageCluster cluster, std::vector<std::shared_ptr<Table>>& tables,
                         PageElementSequence& content, const std::vector<PhraseGroupMap>& groupMaps) {
  std::vector<GridPointList> lists;
  TableBackgrounds backgrounds;
  DrawingsById drawings;
  DropPageBackgrounds(cluster);
  for (const auto& wrapper : cluster) {
    CollectGridPoints(*wrapper, lists);
    CollectRectBackgrounds(*wrapper, backgrounds);
    CollectFillBackground(*wrapper, backgrounds);
    drawings.emplace(ElementIdOf(&wrapper->GetElement()), &wrapper->GetElement());
  }
  if (lists.empty() || !(DrawsARule(cluster) || FillsRowBands(cluster))) return;
  AddSidesOfRulesAcross(cluster, lists);

  std::vector<LooseLine> loose;
  TableGrid grid;
  // A grid past the node cap is no table.
  if (!grid.BuildGrid(lists, loose, true, SmallestTextHeight(groupMaps))) return;
  std::vector<TableGrid> regions;
  SplitIntoRegions(grid, regions);

  std::vector<TableGrid> outlineGrids;
  std::vector<TableGrid> pendingGrids;
  for (TableGrid& region : regions) {
    FixDanglingEnds(region, loose, groupMaps);
    region.RemoveEmptyColumns();
    region.RemoveEmptyRows();
    CloseFrame(region);
    if (!IsClosed(region)) continue;
    ElementIds used;
    region.CollectElements(used);
    TableBorders borders;
    for (const auto& wrapper : cluster) {
      if (used.count(ElementIdOf(&wrapper->GetElement()))) borders.AddElementBorders(*wrapper, region);
    }
    TableGridBuilder(region, tables, outlineGrids, pendingGrids, backgrounds, borders).Build();
  }
  ReinsertLeftovers(content, tables, loose, outlineGrids, drawings);
}

}  // namespace Core
