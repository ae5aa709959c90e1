#include "core/analysis/tables/find_tables_in_cluster.h"

#include "core/analysis/tables/dangling_ends.h"
#include "core/analysis/tables/grid_points.h"
#include "core/analysis/tables/table_background_collectors.h"
#include "core/analysis/tables/table_borders.h"
#include "core/analysis/tables/table_frame.h"
#include "core/analysis/tables/table_grid_builder.h"
#include "core/analysis/tables/table_grid_splitter.h"
#include "core/analysis/tables/table_leftovers.h"
#include "core/content/elements/vector_image.h"

namespace Core {

void FindTablesInCluster(VectorImageCluster cluster, std::vector<std::shared_ptr<Table>>& tables,
                         PageElementSequence& content, const std::vector<PhraseGroupMap>& groupMaps) {
  std::vector<GridPointList> lists;
  TableBackgrounds backgrounds;
  DrawingsById drawings;
  for (const auto& wrapper : cluster) {
    CollectGridPoints(*wrapper, lists);
    CollectRectBackgrounds(*wrapper, backgrounds);
    CollectFillBackground(*wrapper, backgrounds);
    drawings.emplace(ElementIdOf(&wrapper->GetElement()), &wrapper->GetElement());
  }
  if (lists.empty()) return;

  std::vector<LooseLine> loose;
  TableGrid grid;
  // A grid past the node cap is no table.
  if (!grid.BuildGrid(lists, loose, true)) return;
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
