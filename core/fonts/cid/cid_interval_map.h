#pragma once
// Values per CID stored as intervals, so that a range entry of a W or W2 array costs one node
// whatever its span. CIDs are 16-bit: ranges are clamped to 0..65535 and a range wholly above it
// is dropped. A later assignment overwrites the CIDs it covers.

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <map>
#include <optional>

namespace Core {

template <class T>
class CidIntervalMap {
 public:
  static constexpr std::int64_t kLastCid = 0xFFFF;

  void Clear() { intervals_.clear(); }
  bool IsEmpty() const { return intervals_.empty(); }

  void Assign(std::int64_t first, std::int64_t last, const T& value) {
    first = std::max<std::int64_t>(first, 0);
    last = std::min(last, kLastCid);
    if (first > last) return;
    auto from = static_cast<std::uint32_t>(first), to = static_cast<std::uint32_t>(last);
    // Cut the intervals that overlap [from, to] down to what lies outside it.
    auto it = intervals_.upper_bound(from);
    if (it != intervals_.begin()) --it;
    while (it != intervals_.end() && it->first <= to) {
      auto [start, entry] = *it;
      if (entry.last < from) {
        ++it;
        continue;
      }
      it = intervals_.erase(it);
      if (start < from) intervals_.emplace(start, Entry{from - 1, entry.value});
      if (entry.last > to) it = intervals_.emplace(to + 1, Entry{entry.last, entry.value}).first;
    }
    intervals_.emplace(from, Entry{to, value});
  }

  std::optional<T> Find(std::uint32_t cid) const {
    auto it = intervals_.upper_bound(cid);
    if (it == intervals_.begin()) return std::nullopt;
    --it;
    if (cid > it->second.last) return std::nullopt;
    return it->second.value;
  }

  // Calls `visit(first, last, value)` for every interval in ascending order.
  template <class Visit>
  void ForEach(Visit&& visit) const {
    for (const auto& [first, entry] : intervals_) visit(first, entry.last, entry.value);
  }

  template <class Change>
  void Transform(Change&& change) {
    for (auto& [first, entry] : intervals_) entry.value = change(entry.value);
  }

 private:
  struct Entry {
    std::uint32_t last;
    T value;
  };
  std::map<std::uint32_t, Entry> intervals_;
};

}  // namespace Core
