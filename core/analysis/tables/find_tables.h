#pragma once
// Table search on one page: the page's wrapped objects sorted into layers of drawings, each layer
// cut into clusters of drawings that touch, each cluster searched for tables, and every table
// found anchored to one of its drawings.

#include <memory>
#include <vector>

#include "core/analysis/tables/table.h"
#include "core/analysis/tables/table_layer_finder.h"
#include "core/analysis/text/element_wrapper.h"
#include "core/analysis/text/phrase_group_map.h"

namespace Core {

class PageElementSequence;

// Appends the tables found to `tables` (nested tables stay in their cells). `wrappers` are the
// objects-for-table extractor's, in painting order; `content` and `groupMaps` go to the cluster
// search.
void FindTables(const std::vector<std::shared_ptr<ElementWrapper>>& wrappers,
                std::vector<std::shared_ptr<Table>>& tables, PageElementSequence& content,
                const std::vector<PhraseGroupMap>& groupMaps);

// Appends the layer's clusters: two drawings share one when a chain of drawings links them in
// which each bounding box, grown by 2 on every side, overlaps the next, or the union of boxes
// already joined overlaps the next. Clusters come in the order of their first drawing.
void SplitLayer(const TableLayer& layer, std::vector<TableLayer>& clusters);

// The element identifier the table is anchored to: normally the last-painted of its own drawings
// among the wrappers; 0 when it has none.
ElementId FindAnchor(const Table& table, const std::vector<std::shared_ptr<ElementWrapper>>& wrappers);

// Appends every item nested in the table's cells, at any depth, each followed by those nested in
// it (depth first, without recursion).
void CollectNestedTables(Item& table, std::vector<std::shared_ptr<Item>>& nested);

}  // namespace Core
