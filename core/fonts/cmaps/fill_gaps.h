#pragma once
// Stores the parts of a span of keys that no row of a map covers yet: the rows already there win,
// as the first mapping stored for a code wins in a CMap.

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <map>
#include <utility>
#include <vector>

namespace Core {

// `rows` maps a row's first key to the row, whose `hi` is its last key; rows never overlap.
// For each uncovered run a..b of lo..hi, make(a, b) gives the row to store. Stops once `budget`
// rows were stored; answers how many were.
template <class Row, class Make>
std::size_t FillGaps(std::map<std::uint32_t, Row>& rows, std::uint32_t lo, std::uint32_t hi, std::size_t budget,
                     Make make) {
  std::size_t stored = 0;
  std::uint64_t cursor = lo;
  auto next = rows.upper_bound(lo);
  if (next != rows.begin()) {
    const auto& before = std::prev(next)->second;
    if (before.hi >= lo) cursor = static_cast<std::uint64_t>(before.hi) + 1;
  }
  while (cursor <= hi && stored < budget) {
    const std::uint64_t gapEnd = (next == rows.end() || next->first > hi) ? hi : std::uint64_t{next->first} - 1;
    if (gapEnd >= cursor) {
      rows.emplace_hint(next, static_cast<std::uint32_t>(cursor),
                        make(static_cast<std::uint32_t>(cursor), static_cast<std::uint32_t>(gapEnd)));
      ++stored;
    }
    if (next == rows.end() || next->first > hi) break;
    cursor = std::uint64_t{next->second.hi} + 1;
    ++next;
  }
  return stored;
}

}  // namespace Core

namespace Core {

// Disjoint rows keyed by their first key, stored as FillGaps does. Rows that arrive in ascending
// order without overlap (the usual order of a CMap file) go to a plain vector; the first row out
// of order moves them into a map.
template <class Row>
class RowStore {
 public:
  template <class Make>
  std::size_t Fill(std::uint32_t lo, std::uint32_t hi, std::size_t budget, Make make) {
    if (map_.empty() && (sorted_.empty() || lo > sorted_.back().hi)) {
      if (budget == 0) return 0;
      sorted_.push_back(make(lo, hi));
      return 1;
    }
    if (!sorted_.empty()) {
      for (const Row& row : sorted_) map_.emplace_hint(map_.end(), row.lo, row);
      sorted_ = {};
    }
    return FillGaps(map_, lo, hi, budget, make);
  }

  // The rows in key order; join(last, row) merges a row into the one before it when it can.
  template <class Join>
  std::vector<Row> Take(Join join) {
    std::vector<Row> rows = std::move(sorted_);
    sorted_ = {};
    if (!map_.empty()) {
      rows.reserve(map_.size());
      for (const auto& entry : map_) rows.push_back(entry.second);
      map_.clear();
    }
    std::size_t kept = 0;
    for (std::size_t i = 0; i < rows.size(); ++i) {
      if (kept > 0 && join(rows[kept - 1], rows[i])) continue;
      rows[kept++] = rows[i];
    }
    rows.resize(kept);
    rows.shrink_to_fit();
    return rows;
  }

 private:
  std::vector<Row> sorted_;
  std::map<std::uint32_t, Row> map_;
};

}  // namespace Core
