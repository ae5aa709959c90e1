/*
 * Text groups are gathered once and sorted by top, then each node left with one side is tried as a
 * cell corner and, failing that, has its line removed. Both outcomes edit the grid in place, so
 * nodes visited later see the sides set or cleared before them. A side joins two nodes, so it is
 * changed at both ends.
 */
#include "core/analysis/tables/dangling_ends.h"

#include <algorithm>

namespace Core {

namespace {

float TopOf(const PhrasesStoreWrapper& group) {
  const Math::Rectangle& bounds = group.GetBounds();
  return std::max(bounds.top, bounds.bottom);
}

void AddSide(TableGridNode& node, int side) {
  node.sides.set(side);
  node.addedSides.set(side);
}

}  // namespace

PhraseGroupsByTop CollectPhraseGroups(const std::vector<PhraseGroupMap>& groupMaps) {
  PhraseGroupsByTop texts;
  for (const PhraseGroupMap& map : groupMaps) {
    for (const auto& [key, groups] : map) {
      for (const auto& group : groups) {
        if (group) texts.push_back(group);
      }
    }
  }
  // Equal tops keep the order they were met in.
  std::stable_sort(texts.begin(), texts.end(), [](const auto& a, const auto& b) { return TopOf(*a) > TopOf(*b); });
  return texts;
}

// `o` is the node next to `at` in direction `toward`, and `d` the node beyond `o` in direction
// `side`, so `at` and `d` are opposite corners of the cell. If the line runs left and `toward` is
// up, `o` lies above `at` and `d` left of `o`. The grid is unchanged unless a text is found.
bool CloseCorner(TableGrid& region, const GridPosition& at, int side, int toward, const PhraseGroupsByTop& texts) {
  GridPosition o;
  GridPosition d;
  if (!region.Adjacent(at, toward, o) || !region.Adjacent(o, side, d)) return false;
  if (TableGrid::IsEmpty(region.Node(d))) return false;
  const float x0 = region.ColumnX(at.column), y0 = region.RowY(at.row);
  const float x1 = region.ColumnX(d.column), y1 = region.RowY(d.row);
  const Math::Rectangle cell(std::min(x0, x1), std::max(y0, y1), std::max(x0, x1), std::min(y0, y1));
  // Groups whose tops lie in [bottom, top), highest first (the order is descending by top).
  const auto first =
      std::partition_point(texts.begin(), texts.end(), [&](const auto& g) { return TopOf(*g) >= cell.top; });
  bool found = false;
  // For a cell from 680 to 700, tops of 705 and 700 are skipped, 690 is tested and 675 ends the
  // search.
  for (auto it = first; it != texts.end() && TopOf(**it) >= cell.bottom; ++it) {
    Math::Rectangle bounds = (*it)->GetBounds();
    bounds.Normalize();
    if (cell.Contains(bounds)) {
      found = true;
      break;
    }
  }
  if (!found) return false;
  AddSide(region.Node(at), toward);
  AddSide(region.Node(o), TableGrid::Opposite(toward));
  const int back = TableGrid::Opposite(side);
  // An edge that `d` already has toward `o` is not marked as added.
  if (!TableGrid::HasSide(region.Node(d), back)) {
    AddSide(region.Node(o), side);
    AddSide(region.Node(d), back);
  }
  return true;
}

bool CloseCell(TableGrid& region, const GridPosition& at, const PhraseGroupsByTop& texts) {
  const std::vector<int> sides = TableGrid::Sides(region.Node(at));
  if (sides.size() != 1) return false;
  const int side = sides[0];
  const int across = TableGrid::Perpendicular(side);
  return CloseCorner(region, at, side, across, texts) ||
         CloseCorner(region, at, side, TableGrid::Opposite(across), texts);
}

void PruneEnd(TableGrid& region, const GridPosition& start, std::vector<LooseLine>& loose) {
  GridPosition at = start;
  // A loop, not a recursion: a dangling line may cross any number of nodes.
  for (;;) {
    TableGridNode& node = region.Node(at);
    if (TableGrid::IsEmpty(node) || TableGrid::SideCount(node) >= 2) return;
    // Elements and sides are copied because the node is emptied before they are used.
    const ElementIds elements = node.elements;
    const std::vector<int> sides = TableGrid::Sides(node);
    node = TableGridNode();
    const float x = region.ColumnX(at.column);
    const float y = region.RowY(at.row);
    GridPosition next;
    bool back = false;
    if (sides.empty() || !region.NearestNode(at, sides[0], next, back)) {
      for (const ElementId e : elements) loose.push_back({x, y, x, y, e});
      return;
    }
    TableGridNode& neighbour = region.Node(next);
    const int opposite = TableGrid::Opposite(sides[0]);
    neighbour.sides.reset(opposite);
    neighbour.addedSides.reset(opposite);
    const float nx = region.ColumnX(next.column);
    const float ny = region.RowY(next.row);
    for (const ElementId e : elements) {
      // A drawing present at both nodes gives the piece between them; otherwise the piece has zero
      // length.
      if (neighbour.elements.count(e)) {
        loose.push_back({x, y, nx, ny, e});
      } else {
        loose.push_back({x, y, x, y, e});
      }
    }
    // On a line A-B-C where C has three sides, clearing A leaves B with one side, so B is cleared
    // too; C keeps two and ends the loop.
    if (TableGrid::SideCount(neighbour) > 1) return;
    at = next;
  }
}

void FixDanglingEnds(TableGrid& region, std::vector<LooseLine>& loose, const std::vector<PhraseGroupMap>& groupMaps) {
  const PhraseGroupsByTop texts = CollectPhraseGroups(groupMaps);
  for (int r = 0; r < region.RowCount(); ++r) {
    for (int c = 0; c < region.ColumnCount(); ++c) {
      if (TableGrid::SideCount(region.Node(r, c)) != 1) continue;
      if (!CloseCell(region, {r, c}, texts)) PruneEnd(region, {r, c}, loose);
    }
  }
}

}  // namespace Core
