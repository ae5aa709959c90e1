/*
 * Shares a cell's text blocks between the cell, sub-cells cut from it and the caller's rest list.
 * A work stack holds cells still to place, with blocks named by index. A cell whose blocks the
 * analyser refuses is split at the gaps between their projections, and its sub-cells go onto the
 * stack; otherwise its blocks are placed by horizontal bands. Measuring happens in the upright
 * frame, and sub-cell rectangles are turned back to the page before they are stored.
 */
#include "core/analysis/tables/cell_text_splitter.h"

#include <algorithm>
#include <iterator>
#include <stdexcept>

#include "core/analysis/tables/column.h"
#include "core/analysis/tables/each_side_params_border.h"
#include "core/analysis/tables/row.h"

namespace Core {

CellTextSplitter::CellTextSplitter(Cell& cell, Item& parent, std::vector<TextBlock*> blocks,
                                   std::vector<TextBlock>& rest,
                                   std::shared_ptr<const BaseCellTextParamAnalyser> analyser)
    : cell_(cell), parent_(parent), blocks_(std::move(blocks)), rest_(rest), analyser_(std::move(analyser)) {
  // Checked first because the angle is read from the analyser on the next line.
  if (!analyser_) throw std::invalid_argument("CellTextSplitter: no cell-text analyser");
  upright_.Rotate(-static_cast<float>(analyser_->angle), false);
  back_ = upright_.GetInverse();
}

std::shared_ptr<Item> CellTextSplitter::Process(int axis) {
  std::vector<Task> pending(1);
  // Any axis value other than kRows counts as kColumns.
  pending.front() = {&cell_, &parent_, {}, axis == kRows ? kRows : kColumns};
  for (std::size_t i = 0; i < blocks_.size(); ++i) pending.front().blocks.push_back(i);
  std::shared_ptr<Item> result;
  bool first = true;
  // Depth first, a cell's sub-cells in order: the rest list fills as a recursion would fill it,
  // without a stack frame per level of cutting.
  while (!pending.empty()) {
    // Taken off the stack by value, because cutting appends to `pending` and could move its
    // elements.
    const Task task = std::move(pending.back());
    pending.pop_back();
    std::shared_ptr<Item> cut;
    if (!analyser_->IsAcceptable(Pointers(task.blocks))) {
      // The other axis is tried only when the preferred one shows no gap. Each cut gives at least
      // two groups with blocks in them, so the sub-cells hold fewer blocks each time and the loop
      // ends.
      for (const int along : {task.axis, 1 - task.axis}) {
        std::vector<Group> groups = GroupAlong(task.blocks, along);
        if (groups.size() < 2) continue;
        cut = Cut(task, groups, along, pending);
        break;
      }
    }
    // Reached when the blocks were accepted, when neither axis has a gap, or when the cell was not
    // found in its parent.
    if (!cut) PlaceByLines(*task.cell, task.blocks);
    // The first task is the caller's cell; later cuts lie below the item it returned.
    if (first) result = cut;
    first = false;
  }
  return result;
}

std::pair<float, float> CellTextSplitter::Project(const TextBlock& block, int axis) const {
  Math::Rectangle bound = block.ToPage(Math::Tetragon(block.GetBoundingRect())).GetBound();
  upright_.TransformRectangle(bound);
  // Turning may swap the sides, so the pair is ordered here; grouping and band tests rely on low
  // <= high.
  if (axis == kColumns) return {std::min(bound.left, bound.right), std::max(bound.left, bound.right)};
  return {std::min(bound.bottom, bound.top), std::max(bound.bottom, bound.top)};
}

std::vector<CellTextSplitter::Group> CellTextSplitter::GroupAlong(const std::vector<std::size_t>& blocks,
                                                                  int axis) const {
  // The groups are the runs of projections that meet, touching included: swept in order of their
  // low ends they come out already sorted, as the cut needs them, in one pass.
  std::vector<Group> spans;
  spans.reserve(blocks.size());
  for (const std::size_t index : blocks) {
    const auto [low, high] = Project(*blocks_[index], axis);
    spans.push_back({low, high, {index}});
  }
  std::stable_sort(spans.begin(), spans.end(), [](const Group& a, const Group& b) { return a.low < b.low; });
  std::vector<Group> groups;
  for (Group& span : spans) {
    // Spans 0 to 10, 10 to 15 and 20 to 30 give two groups: the second touches the first and
    // widens it to 15, and 20 lies beyond that.
    if (!groups.empty() && span.low <= groups.back().high) {
      // A span may lie inside the group, so the high end must not shrink: 0 to 30 followed by 5 to
      // 10 stays at 30.
      groups.back().high = std::max(groups.back().high, span.high);
      groups.back().blocks.push_back(span.blocks.front());
      continue;
    }
    groups.push_back(std::move(span));
  }
  // A group's blocks keep the caller's order.
  for (Group& group : groups) std::sort(group.blocks.begin(), group.blocks.end());
  return groups;
}

void CellTextSplitter::PlaceByLines(Cell& cell, const std::vector<std::size_t>& blocks) {
  std::vector<std::pair<float, float>> bands;
  std::vector<std::size_t> chosen;
  std::vector<std::size_t> left;
  for (const std::size_t index : blocks) {
    const auto [bottom, top] = Project(*blocks_[index], kRows);
    // The first block to claim a band keeps it, and later ones that meet it are left over.
    // Touching counts as meeting, as in the analyser's default line test.
    const bool meets = std::any_of(bands.begin(), bands.end(), [&, b = bottom, t = top](const auto& band) {
      return b <= band.second && band.first <= t;
    });
    if (meets) {
      left.push_back(index);
      continue;
    }
    bands.emplace_back(bottom, top);
    chosen.push_back(index);
  }
  // Separate bands can still be refused, for instance over rotation. Blocks are then given up from
  // the last one back until the remainder is accepted, so these reach the rest list in reverse
  // order, ahead of the left-over ones.
  while (!chosen.empty() && !analyser_->IsAcceptable(Pointers(chosen))) {
    rest_.push_back(*blocks_[chosen.back()]);
    chosen.pop_back();
  }
  for (const std::size_t index : chosen) cell.GetTextBlocks().push_back(*blocks_[index]);
  for (const std::size_t index : left) rest_.push_back(*blocks_[index]);
}

std::shared_ptr<Item> CellTextSplitter::Cut(const Task& task, std::vector<Group>& groups, int axis,
                                            std::vector<Task>& pending) {
  Item::Children& siblings = task.parent->GetChildren();
  const auto place = std::find_if(siblings.begin(), siblings.end(),
                                  [&task](const std::shared_ptr<Item>& child) { return child.get() == task.cell; });
  // A cell its parent does not hold has no place for its sub-cells: its text is placed by lines.
  if (place == siblings.end()) return nullptr;

  Math::Rectangle upright = task.cell->GetRect();
  upright.Normalize();
  upright_.TransformRectangle(upright);
  // The outer groups are stretched to the cell's edges, so the sub-cells cover it from side to
  // side and not just the text.
  groups.front().low = axis == kColumns ? upright.left : upright.bottom;
  groups.back().high = axis == kColumns ? upright.right : upright.top;
  for (std::size_t i = 0; i + 1 < groups.size(); ++i) {
    // Neighbours meet in the middle of their gap: groups ending at 40 and starting at 60 both get
    // the edge 50.
    const float half = (groups[i + 1].low - groups[i].high) / 2;
    groups[i].high += half;
    groups[i + 1].low -= half;
  }

  std::shared_ptr<Item> item;
  // Sub-cells side by side form a Row and stacked ones a Column; either takes over the whole
  // rectangle of the cell.
  if (axis == kColumns) {
    item = std::make_shared<Row>(task.cell->GetRect());
  } else {
    item = std::make_shared<Column>(task.cell->GetRect());
  }
  std::vector<Task> subTasks;
  for (Group& group : groups) {
    auto subCell = MakeSubCell(*task.cell, upright, group.low, group.high, axis);
    // The raw pointers are taken before the sub-cell is moved into the item, which then holds it
    // for the queued task. The axis flips so that the next cut is tried across this one.
    subTasks.push_back({subCell.get(), item.get(), std::move(group.blocks), 1 - axis});
    item->AddChild(std::move(subCell));
  }
  // Added in reverse because tasks are popped from the end, so the first sub-cell is handled
  // first.
  pending.insert(pending.end(), std::make_move_iterator(subTasks.rbegin()), std::make_move_iterator(subTasks.rend()));
  // Must come before the slot is overwritten, which could otherwise release the caller's cell
  // while `cell_` still refers to it.
  if (task.cell == &cell_) replaced_ = *place;
  *place = item;
  return item;
}

std::shared_ptr<Cell> CellTextSplitter::MakeSubCell(const Cell& cell, const Math::Rectangle& upright, float low,
                                                    float high, int axis) const {
  Math::Rectangle band = upright;
  if (axis == kColumns) {
    band.left = low;
    band.right = high;
  } else {
    band.bottom = low;
    band.top = high;
  }
  // Back in page coordinates, where the cell's rectangle and border sides are defined.
  back_.TransformRectangle(band);
  Math::Rectangle outer = cell.GetRect();
  outer.Normalize();
  // A side on the cell's own side keeps the cell's border there; the sides between sub-cells were
  // never drawn.
  const auto border = cell.GetBorder();
  // Without a border, or on an inner side, the default parameters make the side invisible.
  const auto side = [&](int s, bool onEdge) { return border && onEdge ? *border->GetParams(s) : BorderParams(); };
  auto subBorder =
      std::make_shared<EachSideParamsBorder>(side(0, band.left == outer.left), side(1, band.top == outer.top),
                                             side(2, band.right == outer.right), side(3, band.bottom == outer.bottom));
  // A sub-cell starts without element ids but keeps the background of the cell it was cut from.
  return std::make_shared<Cell>(band, ElementIds(), std::move(subBorder), cell.GetBackground());
}

std::vector<TextBlock*> CellTextSplitter::Pointers(const std::vector<std::size_t>& blocks) const {
  std::vector<TextBlock*> pointers;
  pointers.reserve(blocks.size());
  // The pointers lead to the caller's blocks, in the order of the indices; nothing is copied for
  // the analyser.
  for (const std::size_t index : blocks) pointers.push_back(blocks_[index]);
  return pointers;
}

}  // namespace Core
