/*
 * Turns the text groups of a table's rows into grid geometry through stateless operations. Line
 * collection gathers the group tops into a sorted set, then thins them; two lookups snap a value
 * to a line in such a set. Bounds are built upward from groups to columns to rows, and the grid
 * builder uses the row bounds to make its records and then cuts each record into cells from the
 * given widths.
 */
#include "core/analysis/copy/text_table_grid.h"

#include <algorithm>

namespace Core {

namespace {

// Grows `bound` by `rect`; the first rectangle found becomes the bound.
void Include(Math::Rectangle& bound, bool& any, const Math::Rectangle& rect) {
  // An empty rectangle is passed over before `any` is set, so it can neither start the bound nor
  // extend it.
  if (rect.IsEmpty()) return;
  if (!any) {
    bound = rect;
    any = true;
  } else {
    bound.Union(rect);
  }
}

}  // namespace

void TextTableGrid::CollectRowLines(const std::vector<Row>& rows, std::vector<float>& lines, float scale) {
  std::set<float> values;
  float tracked = 0;
  bool isTracked = false;
  for (std::size_t r = 0; r < rows.size(); ++r) {
    for (const auto& column : rows[r]) {
      for (const TextGroup& group : column) {
        // Groups flagged 1 are left out here but still count in the bounds below.
        if (group.flag == 1 || group.rect.IsEmpty()) continue;
        values.insert(group.rect.top);
        // Bottoms matter in the last row alone, since the other rows are delimited by tops. The
        // largest one is tracked.
        if (r + 1 == rows.size() && (!isTracked || tracked <= group.rect.bottom)) {
          tracked = group.rect.bottom;
          isTracked = true;
        }
      }
    }
  }
  values.insert(tracked);
  const float tolerance = 0.3f * scale;
  bool first = true;
  float kept = 0;
  for (float value : values) {
    // Compared with the last kept line, not the last seen, so a run of close values cannot drift.
    // With scale 10 the tolerance is 3: of 100, 102 and 104, 102 is dropped and 104 is kept.
    if (!first && kept > value - tolerance) continue;
    first = false;
    kept = value;
    lines.push_back(value);
  }
}

float TextTableGrid::FindLineAtOrAfter(float value, const std::set<float>& lines) {
  const auto found = lines.lower_bound(value);
  // A result of 0 can also be a real line at 0, so callers cannot tell the two apart by the value.
  return found == lines.end() ? 0.0f : *found;
}

float TextTableGrid::FindLineNear(float value, const std::set<float>& lines, float factor) {
  const float tolerance = 0.3f * factor;
  for (float line : lines)
    if (value <= line + tolerance) return line;
  return 0;
}

Math::Rectangle TextTableGrid::GetGroupBounds(const std::vector<TextGroup>& column) {
  Math::Rectangle bound;
  bool any = false;
  for (const TextGroup& group : column) Include(bound, any, group.rect);
  return any ? bound : Math::Rectangle();
}

Math::Rectangle TextTableGrid::GetRowBounds(const Row& row) {
  Math::Rectangle bound;
  bool any = false;
  for (const auto& column : row) Include(bound, any, GetGroupBounds(column));
  return any ? bound : Math::Rectangle();
}

Math::Rectangle TextTableGrid::GetBounds(const std::vector<Row>& rows) {
  Math::Rectangle bound;
  bool any = false;
  for (const Row& row : rows)
    for (const auto& column : row)
      for (const TextGroup& group : column) Include(bound, any, group.rect);
  return any ? bound : Math::Rectangle();
}

void TextTableGrid::Build(const std::vector<Row>& rows, Grid& grid, const std::vector<float>& widths) {
  // Records already in the grid are left alone; the indices below count from here.
  const std::size_t firstRecord = grid.rows.size();
  float left = 0;
  bool stopped = false;
  for (const Row& row : rows) {
    if (row.empty()) {
      // An empty row ends the records and also turns off the alignment to the common left edge.
      stopped = true;
      break;
    }
    GridRow record;
    record.rect = GetRowBounds(row);
    if (grid.rows.size() == firstRecord || record.rect.left <= left) left = record.rect.left;
    grid.rows.push_back(std::move(record));
  }
  if (grid.rows.size() == firstRecord) return;
  if (!stopped) {
    for (std::size_t i = firstRecord; i < grid.rows.size(); ++i) {
      Math::Rectangle& rect = grid.rows[i].rect;
      rect.left = left;
      rect.right = left;
      if (i + 1 < grid.rows.size()) rect.bottom = rect.top;
    }
  }
  grid.rect = grid.rows[firstRecord].rect;
  grid.rect.bottom = grid.rows.back().rect.bottom;
  for (std::size_t i = firstRecord; i < grid.rows.size(); ++i) {
    GridRow& record = grid.rows[i];
    float x = grid.rect.left;
    // One record was made per row from the first row on, so the offset leads back to its source
    // row.
    const Row& row = rows[i - firstRecord];
    for (std::size_t k = 0; k < row.size(); ++k) {
      Cell cell;
      cell.rect = record.rect;
      cell.rect.left = x;
      // A column without a width gets a cell of zero width. From left 50 with widths 30 and 20,
      // three columns span 50 to 80, 80 to 100 and 100 to 100.
      x += k < widths.size() ? widths[k] : 0.0f;
      cell.rect.right = x;
      record.cells.push_back(cell);
    }
  }
}

}  // namespace Core
