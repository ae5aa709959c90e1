#pragma once
// Table search in one cluster of touching drawings: their lines laid on a grid, the grid cut into
// independent regions, loose ends repaired with the page's text or pruned, each region's frame
// closed, and every region whose lines close all its cells built into a table with the cells'
// backgrounds and borders. Pieces of the drawings that end in no table go back into the content.

#include <memory>
#include <vector>

#include "core/analysis/tables/table.h"
#include "core/analysis/tables/vector_image_cluster.h"
#include "core/analysis/text/phrase_group_map.h"

namespace Core {

class PageElementSequence;

// Appends the tables found to `tables`. `content` is the page's element tree the drawings belong
// to; leftover pieces are inserted into it (and owned by it). `groupMaps` are the page's phrase
// groups, whose text closes cells with a missing edge.
void FindTablesInCluster(VectorImageCluster cluster, std::vector<std::shared_ptr<Table>>& tables,
                         PageElementSequence& content, const std::vector<PhraseGroupMap>& groupMaps);

}  // namespace Core
