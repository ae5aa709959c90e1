/*
 * Drawings pass from layers to clusters to the cluster search, which appends to the caller's list
 * of tables. Anchors are set last, in one pass over the tables added by this call and the tables
 * nested in their cells. Both walks that could go deep or repeat, the merging of boxes and the
 * descent into nested items, are loops over explicit state.
 */
#include "core/analysis/tables/find_tables.h"

#include <algorithm>
#include <cstddef>
#include <map>

#include "core/analysis/tables/cell.h"
#include "core/analysis/tables/find_tables_in_cluster.h"
#include "core/analysis/tables/rules_across.h"
#include "core/analysis/text/vector_image_wrapper.h"
#include "core/content/elements/vector_image.h"

namespace Core {

void FindTables(const std::vector<std::shared_ptr<ElementWrapper>>& wrappers,
                std::vector<std::shared_ptr<Table>>& tables, PageElementSequence& content,
                const std::vector<PhraseGroupMap>& groupMaps) {
  std::vector<TableLayer> layers;
  if (!TableLayerFinder(wrappers, layers).Build()) return;
  // Tables already in the list keep their anchors: the pass below starts at this index.
  const std::size_t before = tables.size();
  std::vector<TableLayer> clusters;
  for (const TableLayer& layer : layers) {
    clusters.clear();
    SplitLayer(layer, clusters);
    JoinRuleClusters(clusters, groupMaps);
    for (const TableLayer& cluster : clusters) FindTablesInCluster(cluster, tables, content, groupMaps);
  }
  std::vector<std::shared_ptr<Item>> nested;
  for (std::size_t i = before; i < tables.size(); ++i) {
    tables[i]->SetAnchor(FindAnchor(*tables[i], wrappers));
    nested.clear();
    CollectNestedTables(*tables[i], nested);
    for (const auto& item : nested) {
      if (auto* table = dynamic_cast<Table*>(item.get())) table->SetAnchor(FindAnchor(*table, wrappers));
    }
  }
}

void SplitLayer(const TableLayer& layer, std::vector<TableLayer>& clusters) {
  // Every union of boxes that intersects another is merged, so the clusters are the fixed point of
  // the merging whatever its order: each drawing is merged with every cluster its box (grown as it
  // joins) meets, until it meets none, and the clusters left never meet one another.
  struct Joined {
    TableLayer drawings;
    Math::Rectangle bounds;
    std::size_t first;  // the place of its first drawing in the layer
    bool live = true;
  };
  std::vector<Joined> joined;
  joined.reserve(layer.size());
  std::size_t place = 0;
  for (const auto& drawing : layer) {
    Math::Rectangle bounds = drawing->GetElement().GetBoundingRect();
    bounds.Normalize();
    // A negative deflation grows the box, so drawings 3 apart still meet: edges at 100 and 103
    // become 102 and 101.
    bounds.Deflate(-2);
    Joined current{{drawing}, bounds, place++};
    // The box grows during a pass, so a cluster skipped earlier in it may now overlap; passes
    // repeat until one merges nothing.
    for (bool merged = true; merged;) {
      merged = false;
      for (Joined& other : joined) {
        if (!other.live || !other.bounds.IntersectsWith(current.bounds)) continue;
        // Absorbed clusters are only marked here, which keeps the loop over `joined` valid; they
        // are erased once all drawings are placed.
        other.live = false;
        current.bounds.Union(other.bounds);
        current.drawings.merge(other.drawings);
        // If the third drawing absorbs the first, the cluster sits behind the second's but keeps
        // place 0, so the final sort puts it first.
        current.first = std::min(current.first, other.first);
        merged = true;
      }
    }
    joined.push_back(std::move(current));
  }
  std::erase_if(joined, [](const Joined& j) { return !j.live; });
  std::sort(joined.begin(), joined.end(), [](const Joined& a, const Joined& b) { return a.first < b.first; });
  for (Joined& j : joined) clusters.push_back(std::move(j.drawings));
}

ElementId FindAnchor(const Table& table, const std::vector<std::shared_ptr<ElementWrapper>>& wrappers) {
  ElementIds own;
  table.CollectElementIds(own, false);
  if (own.empty()) return 0;
  std::map<ElementId, Math::Rectangle> found;
  ElementId last = 0;
  for (const auto& wrapper : wrappers) {
    const auto* drawing = dynamic_cast<const VectorImageWrapper*>(wrapper.get());
    if (!drawing || drawing->IsLinePart()) continue;
    const ElementId id = ElementIdOf(&drawing->GetElement());
    // Erasing makes each drawing count once and leaves `own` empty when the last one is met, which
    // is then the last painted.
    if (own.erase(id) == 0) continue;
    last = id;
    found[id] = drawing->GetRect();
    if (own.empty()) return last;
  }
  // Reached when some of the table's drawings were not met as whole drawings. The first wrapper
  // overlapping a drawing that was met decides; if it overlaps several, the lowest identifier
  // wins.
  for (const auto& wrapper : wrappers) {
    const Math::Rectangle rect = wrapper->GetRect();
    for (const auto& [id, drawn] : found) {
      if (rect.IntersectsWith(drawn)) return id;
    }
  }
  return last;
}

void CollectNestedTables(Item& table, std::vector<std::shared_ptr<Item>>& nested) {
  // One frame per item being walked: its cells and how far the walk has come in them.
  struct Frame {
    std::vector<Cell*> cells;
    std::size_t cell = 0;
    std::size_t item = 0;
  };
  std::vector<Frame> stack(1);
  table.CollectCells(stack.back().cells);
  while (!stack.empty()) {
    Frame& frame = stack.back();
    if (frame.cell == frame.cells.size()) {
      stack.pop_back();
      continue;
    }
    const Cell::Children& items = frame.cells[frame.cell]->GetNested();
    if (frame.item == items.size()) {
      ++frame.cell;
      frame.item = 0;
      continue;
    }
    // The position advances before the descent, so the walk resumes at the next item when the
    // inner frame is popped.
    const std::shared_ptr<Item> item = items[frame.item++];
    nested.push_back(item);
    Frame inner;
    item->CollectCells(inner.cells);
    stack.push_back(std::move(inner));  // `frame` is not used after this
  }
}

}  // namespace Core
