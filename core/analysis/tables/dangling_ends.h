#pragma once
// Repairs the loose ends of a region's lines before it is built into a table: a line that stops at
// a node is completed into a cell corner when text sits inside the cell that the corner would
// close; otherwise it is pruned back, node by node, to the junction it leaves, and what was pruned
// is reported as a loose piece of its drawing.

#include <memory>
#include <vector>

#include "core/analysis/tables/table_grid.h"
#include "core/analysis/text/phrase_group_map.h"

namespace Core {

// Phrase groups by the top of their bounds, highest first (sorted once, searched by halving).
// Groups with equal tops are all kept: text of two columns on one baseline can close two cells.
using PhraseGroupsByTop = std::vector<std::shared_ptr<PhrasesStoreWrapper>>;

PhraseGroupsByTop CollectPhraseGroups(const std::vector<PhraseGroupMap>& groupMaps);

// Every node with exactly one side, from the bottom row up and left to right, is closed by text
// or pruned.
void FixDanglingEnds(TableGrid& region, std::vector<LooseLine>& loose, const std::vector<PhraseGroupMap>& groupMaps);

// The one-sided node at `at` becomes a corner of the cell that a text group lies in.
bool CloseCell(TableGrid& region, const GridPosition& at, const PhraseGroupsByTop& texts);
bool CloseCorner(TableGrid& region, const GridPosition& at, int side, int toward, const PhraseGroupsByTop& texts);
// Clears the node and follows its line back while the nodes it leaves keep at most one side.
void PruneEnd(TableGrid& region, const GridPosition& at, std::vector<LooseLine>& loose);

}  // namespace Core
