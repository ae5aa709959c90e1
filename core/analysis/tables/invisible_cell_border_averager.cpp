/*
 * Cells with an undrawn left or right side are grouped into bands of equal top and bottom, and
 * matching neighbours in a band form a gap. Gaps crossed by a drawn border are settled first and
 * removed; the rest share a middle with overlapping gaps in later bands. Measuring is done in the
 * upright frame, and rectangles are turned back when written.
 */
#include "core/analysis/tables/invisible_cell_border_averager.h"

#include <algorithm>
#include <list>

#include "core/analysis/tables/cell.h"

namespace Core {

namespace {

// Two hidden sides match when either border is absent, but if both exist, their colour and width
// must still be equal.
bool SameSide(const CellBorder* a, const CellBorder* b, int side) {
  const bool aVisible = a && a->IsVisible(side);
  const bool bVisible = b && b->IsVisible(side);
  if (aVisible != bVisible) return false;
  if (!a || !b) return true;
  return a->GetColour(side) == b->GetColour(side) && a->GetWidth(side) == b->GetWidth(side);
}

bool Visible(const Cell& cell, int side) {
  const auto border = cell.GetBorder();
  return border && border->IsVisible(side);
}

}  // namespace

InvisibleCellBorderAverager::InvisibleCellBorderAverager(std::shared_ptr<Item> table, int rotation)
    : table_(std::move(table)) {
  frame_.Rotate(-static_cast<float>(rotation), true);
  // Border sides are numbered left, top, right, bottom. At 90 the upright left is the page's
  // bottom side, 3, and the upright right is its top side, 1. Any rotation not listed keeps the
  // unrotated defaults.
  if (rotation == 90 || rotation == -270) {
    leftSide_ = 3, rightSide_ = 1, firstCompared_ = 0, secondCompared_ = 2;
  } else if (rotation == 180) {
    leftSide_ = 2, rightSide_ = 0, firstCompared_ = 3, secondCompared_ = 1;
  } else if (rotation == 270 || rotation == -90) {
    leftSide_ = 1, rightSide_ = 3, firstCompared_ = 2, secondCompared_ = 0;
  }
}

Math::Rectangle InvisibleCellBorderAverager::Upright(const Cell& cell) const {
  Math::Rectangle rect = cell.GetRect();
  frame_.TransformRectangle(rect);
  return rect;
}

bool InvisibleCellBorderAverager::Matches(const Cell& a, const Cell& b) const {
  const CellBackground& x = a.GetBackground();
  const CellBackground& y = b.GetBackground();
  if (x.present != y.present || x.colour != y.colour) return false;
  const auto first = a.GetBorder();
  const auto second = b.GetBorder();
  return SameSide(first.get(), second.get(), firstCompared_) && SameSide(first.get(), second.get(), secondCompared_);
}

void InvisibleCellBorderAverager::Apply(GapInfo& gap) const {
  // A resolved gap uses the position already stored; only an unresolved one computes the middle,
  // which gaps sharing the pointer then read.
  if (!gap.resolved) *gap.position = gap.start + (gap.end - gap.start) * 0.5f;
  const Math::Matrix back = frame_.GetInverse();
  for (const bool leftCell : {true, false}) {
    Cell& cell = leftCell ? *gap.left : *gap.right;
    // The rectangle is read again on each call, so a cell between two gaps keeps the edge the
    // other gap moved.
    Math::Rectangle rect = Upright(cell);
    (leftCell ? rect.right : rect.left) = *gap.position;
    back.TransformRectangle(rect);
    cell.SetRect(rect);
  }
}

void InvisibleCellBorderAverager::Run() {
  std::vector<Cell*> cells;
  table_->CollectCells(cells);
  std::vector<BandInfo> bands;
  for (Cell* cell : cells) {
    for (const int kind : {1, 2}) {
      if (Visible(*cell, kind == 1 ? leftSide_ : rightSide_)) continue;
      const Math::Rectangle rect = Upright(*cell);
      auto band = std::find_if(bands.begin(), bands.end(),
                               [&](const BandInfo& b) { return b.top == rect.top && b.bottom == rect.bottom; });
      if (band == bands.end()) band = bands.insert(bands.end(), BandInfo{rect.top, rect.bottom, {}});
      // A cell with both sides undrawn enters once, as kind 1: that insert comes first, and the
      // set refuses a second entry with the same left edge.
      band->cells.insert({cell, rect.left, rect.right, kind});
    }
  }
  // Top to bottom in the upright frame; the alignment below looks only at later bands and depends
  // on this order.
  std::stable_sort(bands.begin(), bands.end(), [](const BandInfo& a, const BandInfo& b) {
    return a.top != b.top ? a.top > b.top : a.bottom > b.bottom;
  });

  std::vector<std::list<GapInfo>> gaps;
  for (const BandInfo& band : bands) {
    std::list<GapInfo> found;
    const std::vector<CellInfo> entries(band.cells.begin(), band.cells.end());
    for (std::size_t i = 0; i < entries.size(); ++i) {
      const CellInfo& entry = entries[i];
      const CellInfo* neighbour = nullptr;
      if (entry.kind == 2) {
        for (std::size_t k = i + 1; k < entries.size() && !neighbour; ++k) {
          // Edges must be exactly equal, and the neighbour must itself be in the band, so it too
          // has an undrawn left or right side.
          if (entries[k].left == entry.right) neighbour = &entries[k];
        }
      } else {
        for (std::size_t k = 0; k < i && !neighbour; ++k) {
          if (entries[k].right == entry.left) neighbour = &entries[k];
        }
      }
      if (!neighbour) continue;
      Cell* left = entry.kind == 2 ? entry.cell : neighbour->cell;
      Cell* right = entry.kind == 2 ? neighbour->cell : entry.cell;
      if (!Matches(*left, *right)) continue;
      // Both cells of a pair can find each other: the pair is one gap, applied once.
      if (std::any_of(found.begin(), found.end(), [&](const GapInfo& g) { return g.left == left && g.right == right; }))
        continue;
      GapInfo gap;
      gap.left = left;
      gap.right = right;
      // The gap runs between the texts, or to the far edge of an empty cell. With text ending at
      // 80 and an empty right cell from 100 to 160, it is 80 to 160.
      if (left->HasText()) {
        Math::Rectangle text = left->GetTextBound();
        frame_.TransformRectangle(text);
        gap.start = text.right;
      } else {
        gap.start = Upright(*left).left;
      }
      if (right->HasText()) {
        Math::Rectangle text = right->GetTextBound();
        frame_.TransformRectangle(text);
        gap.end = text.left;
      } else {
        gap.end = Upright(*right).right;
      }
      found.push_back(gap);
    }
    if (!found.empty()) gaps.push_back(std::move(found));
  }
  if (gaps.empty()) return;

  // Drawn borders inside a gap take its edge; the gap's own ends are the outer edges of empty
  // cells, which would leave such a cell no width.
  std::set<float> drawn;
  for (const Cell* cell : cells) {
    const Math::Rectangle rect = Upright(*cell);
    if (Visible(*cell, leftSide_)) drawn.insert(rect.left);
    if (Visible(*cell, rightSide_)) drawn.insert(rect.right);
  }
  for (auto& band : gaps) {
    for (auto it = band.begin(); it != band.end();) {
      // The leftmost drawn border strictly inside the gap wins: for 80 to 160 with borders at 80,
      // 130 and 150, the edge goes to 130.
      const auto p = drawn.upper_bound(it->start);
      if (p != drawn.end() && *p < it->end) {
        *it->position = *p;
        it->resolved = true;
        Apply(*it);
        it = band.erase(it);
      } else {
        ++it;
      }
    }
  }

  // The rest aligned with the overlapping gaps of the bands below.
  for (std::size_t b = 0; b < gaps.size(); ++b) {
    for (GapInfo& g : gaps[b]) {
      if (!g.resolved) {
        for (std::size_t later = b + 1; later < gaps.size(); ++later) {
          for (GapInfo& h : gaps[later]) {
            if (h.start > g.end) break;
            if (h.resolved || h.end < g.start) continue;
            // Gaps of 100 to 140 and 110 to 160 narrow to 110 to 140, so both rows get their edge
            // at 125. Each further overlap must meet the narrowed range.
            g.start = h.start = std::max(g.start, h.start);
            g.end = h.end = std::min(g.end, h.end);
            h.resolved = true;
            h.position = g.position;
          }
        }
      }
      // Gaps marked resolved above come in later bands, so the shared position is written here
      // before they read it.
      Apply(g);
    }
  }
}

}  // namespace Core
