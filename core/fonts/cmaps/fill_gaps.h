#pragma once
// Stores the parts of a span of keys that no row of a map covers yet: the rows already there win,
// as the first mapping stored for a code wins in a CMap.

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <map>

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
