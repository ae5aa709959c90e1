#include "core/analysis/copy/selected_text_table.h"

#include <algorithm>
#include <cmath>

#include "core/content/text/phrase.h"
#include "core/page/page/page.h"
#include "core/text/locked_read.h"
#include "core/text/page_container.h"
#include "core/text/text_position.h"

namespace Core {

namespace {

// Horizontal extents closer than this stand in one column.
constexpr float kColumnGap = 0.3f;

// The next part slot's first symbol; false when the walk does not move on.
bool ToNextPart(TextPosition& at) {
  const TextPosition before = at;
  at.NextPart();
  if (!at.IsEnd()) {
    TextIndices indices = at.GetIndices();
    indices.symbol = 0;
    at.SetIndices(indices);
    at = at.Normalized();
  }
  return before < at;
}

// Appends the item of the phrase at the position, unless it is the group's last phrase already or
// has no rectangle.
void AddItem(const TextPosition& at, SelectedTextPageGroup& group) {
  ReadUnderLock(at, [&] {
    CPhrase* phrase = at.GetPhrase();
    if (!phrase || (!group.items.empty() && group.items.back().phrase == phrase)) return;
    Math::Rectangle rect = phrase->GetBoundingRect();
    if (rect.IsEmpty()) return;
    Math::Matrix upright;
    upright.Rotate(-static_cast<float>(group.rotation), false);
    upright.TransformRectangle(rect);
    const auto linear = phrase->GetParams().matrix.GetElements();
    Math::Point origin = phrase->GetOrigin();
    Math::Matrix(linear.a, linear.b, linear.c, linear.d, 0, 0).TransformPoint(origin);
    upright.TransformPoint(origin);
    group.items.push_back(SelectedTextTableItem{phrase, -1, rect, origin.y});
  });
}

int RotationOf(const TextPosition& at) {
  const Page* page = at.GetPage();
  return page ? page->GetRotation() : 0;
}

bool Overlap(float left, float right, float otherLeft, float otherRight) {
  return !(right < otherLeft || left > otherRight);
}

}  // namespace

void CollectSelectionItems(const std::vector<ISelectionCopy::Range>& ranges, std::vector<SelectedTextPageGroup>& groups,
                           Symbol& start, Symbol& end) {
  SelectedTextPageGroup group;
  for (std::size_t r = 0; r < ranges.size(); ++r) {
    // Named copies, not a structured binding: the lambdas below capture them (clang 14 cannot
    // capture a binding).
    TextPosition from = ranges[r].first;
    TextPosition to = ranges[r].second;
    if (to < from) std::swap(from, to);
    if (!from.IsSet() || !to.IsSet()) continue;
    if (r == 0)
      ReadUnderLock(from, [&] {
        if (const Symbol* symbol = from.GetSymbol()) start = *symbol;
      });
    if (r + 1 == ranges.size()) {
      const TextPosition last = to.Retreated(1);
      ReadUnderLock(last, [&] {
        if (const Symbol* symbol = last.GetSymbol()) end = *symbol;
      });
    }
    // Every part slot that starts before the end: the phrase holding the end is included.
    for (TextPosition at = from; at < to && !at.IsEnd();) {
      if (at.GetPageIndex() != group.page) {
        if (group.page != -1) groups.push_back(std::move(group));
        group = SelectedTextPageGroup{{}, at.GetPageIndex(), RotationOf(at)};
      }
      AddItem(at, group);
      if (!ToNextPart(at)) break;
    }
  }
  if (group.page != -1) groups.push_back(std::move(group));
}

void CollectPageItems(const PageContainer& container, int page, SelectedTextPageGroup& group) {
  TextPosition at = container.PageBegin(page).Normalized();
  if (at.IsEnd() || at.GetPageIndex() != page) return;
  group.page = page;
  group.rotation = RotationOf(at);
  for (; !at.IsEnd() && at.GetPageIndex() == page;) {
    AddItem(at, group);
    if (!ToNextPart(at)) break;
  }
}

TableColumns AssignColumns(std::vector<SelectedTextPageGroup>& groups) {
  TableColumns columns;
  struct Extent {
    float left;
    float right;
  };
  std::vector<Extent> extents;
  for (SelectedTextPageGroup& group : groups) {
    for (SelectedTextTableItem& item : group.items) {
      Extent extent{item.rect.left, item.rect.right};
      // A joined extent goes in again, so that chains of overlaps collapse into one.
      for (bool joined = true; joined;) {
        joined = false;
        for (auto it = extents.begin(); it != extents.end(); ++it) {
          if (!Overlap(extent.left, extent.right, it->left, it->right)) continue;
          extent = {std::min(extent.left, it->left), std::max(extent.right, it->right)};
          extents.erase(it);
          joined = true;
          break;
        }
      }
      extents.push_back(extent);
    }
  }
  std::stable_sort(extents.begin(), extents.end(), [](const Extent& a, const Extent& b) { return a.left < b.left; });
  int column = 0;
  const auto close = [&](float left, float right) {
    for (SelectedTextPageGroup& group : groups)
      for (SelectedTextTableItem& item : group.items)
        if (item.column == -1 && item.rect.left >= left && item.rect.right <= right) item.column = column;
  };
  float columnLeft = extents.empty() ? 0.0f : extents.front().left;
  for (std::size_t i = 1; i < extents.size(); ++i) {
    if (extents[i].left - extents[i - 1].right >= kColumnGap) {
      close(columnLeft, extents[i - 1].right);
      ++column;
      columnLeft = extents[i].left;
    }
  }
  for (SelectedTextPageGroup& group : groups)
    for (SelectedTextTableItem& item : group.items)
      if (item.column == -1) item.column = column;
  columns.count = column + 1;
  for (const SelectedTextPageGroup& group : groups) {
    if (group.items.empty()) continue;
    if (!columns.first) columns.first = group.items.front().phrase;
    columns.last = group.items.back().phrase;
  }
  return columns;
}

SelectedTextTable::SelectedTextTable(std::vector<SelectedTextPageGroup>& groups, int columnCount,
                                     InterfaceFaceProvider* provider)
    : groups_(&groups), columnCount_(columnCount), provider_(provider) {}

void SelectedTextTable::SortItemsByTop() {
  for (SelectedTextPageGroup& group : *groups_)
    std::stable_sort(
        group.items.begin(), group.items.end(),
        [](const SelectedTextTableItem& a, const SelectedTextTableItem& b) { return a.rect.top > b.rect.top; });
}

void SelectedTextTable::ExtractRow(std::vector<SelectedTextTableItem>& items, SelectedTextTableRow& row) const {
  const auto add = [&](const SelectedTextTableItem& item) {
    const auto column = static_cast<std::size_t>(std::clamp(item.column, 0, std::max(columnCount_ - 1, 0)));
    if (column < row.items.size()) row.items[column].push_back(item);
  };
  float top = items.front().rect.top;
  float bottom = items.front().rect.bottom;
  add(items.front());
  items.erase(items.begin());
  for (bool added = true; added && !items.empty();) {
    added = false;
    for (auto it = items.begin(); it != items.end();) {
      if (it->rect.bottom > top || it->rect.top < bottom) {
        ++it;
        continue;
      }
      top = std::max(top, it->rect.top);
      bottom = std::min(bottom, it->rect.bottom);
      add(*it);
      it = items.erase(it);
      added = true;
    }
  }
}

void SelectedTextTable::BuildRows() {
  for (SelectedTextPageGroup& group : *groups_) {
    while (!group.items.empty()) {
      SelectedTextTableRow row(columnCount_);
      row.provider = provider_;
      ExtractRow(group.items, row);
      row.BuildCells();
      row.AlignCellsToBands();
      rows_.push_back(std::move(row));
    }
  }
}

void SelectedTextTable::ComputeCellRightEdges() {
  edges_.clear();
  int edge = 0;
  for (int column = 0; column < columnCount_; ++column) {
    float widest = 0;
    for (const SelectedTextTableRow& row : rows_) widest = std::max(widest, row.GetColumnWidth(column));
    edge += static_cast<int>(widest * 1.1f);
    edges_.push_back(edge);
  }
}

void SelectedTextTable::Layout() {
  SortItemsByTop();
  BuildRows();
  ComputeCellRightEdges();
}

void SelectedTextTable::MergeOverlappingCells() {
  for (SelectedTextTableRow& row : rows_) {
    for (auto& column : row.cells) {
      std::vector<SelectedTextTableCell> out;
      SelectedTextTableCell* current = nullptr;
      for (SelectedTextTableCell& cell : column) {
        if (cell.rect.IsEmpty()) {
          out.push_back(cell);
          continue;
        }
        if (current && cell.rect.top > current->rect.bottom) {
          current->MergeCell(cell);
          continue;
        }
        out.push_back(cell);
        current = &out.back();
      }
      column = std::move(out);
    }
  }
}

std::wstring BuildPlainTextTable(std::vector<SelectedTextPageGroup>& groups, const CPhrase* first, const Symbol& start,
                                 const Symbol& end, int columnCount) {
  std::wstring text;
  std::vector<std::wstring> columns(static_cast<std::size_t>(std::max(columnCount, 1)));
  const auto flush = [&] {
    for (std::wstring& column : columns) {
      text += column;
      text += L'\t';
      column.clear();
    }
    text += L'\n';
  };
  const auto append = [&](const SelectedTextTableItem& item) {
    const TextChars& chars = item.phrase->GetChars();
    const auto count = static_cast<std::int32_t>(chars.size());
    std::wstring& out =
        columns[static_cast<std::size_t>(std::clamp(item.column, 0, static_cast<int>(columns.size()) - 1))];
    const bool isFirst = item.phrase == first;
    if (isFirst && start.phrase != item.phrase) return;
    const std::int32_t from = isFirst ? start.index : 0;
    const std::int32_t to = end.phrase == item.phrase ? std::min(end.index + 1, count) : count;
    for (std::int32_t i = std::max(from, 0); i < to; ++i) {
      const TextChars::Char c = chars[static_cast<std::size_t>(i)];
      out += static_cast<wchar_t>(!isFirst && c.unicode == 0 ? U' ' : c.unicode);
      for (char32_t more : c.more) out += static_cast<wchar_t>(more);
    }
  };
  for (SelectedTextPageGroup& group : groups) {
    // A page whose selected phrases all lack a rectangle has no items and adds no line.
    if (group.items.empty()) continue;
    std::stable_sort(group.items.begin(), group.items.end(),
                     [](const SelectedTextTableItem& a, const SelectedTextTableItem& b) {
                       return std::fabs(a.line - b.line) >= 0.1f && a.line > b.line;
                     });
    float line = group.items.front().line;
    float tolerance = group.items.front().rect.GetHeight() / 10;
    for (const SelectedTextTableItem& item : group.items) {
      if (line - tolerance > item.line) {
        tolerance = item.rect.GetHeight() / 10;
        line = item.line;
        flush();
      }
      append(item);
    }
    flush();
  }
  return text;
}

}  // namespace Core
