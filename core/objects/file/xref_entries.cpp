/*
 * Keeps entries in two stores, a vector indexed by object number and a map for numbers too far
 * out, and shows them as one ordered sequence. Lookups and stores first ask Slot where a number is
 * held. A new number goes through Assign, where FitsDense picks the store and GrowDense extends
 * the vector, taking over map entries that come within its reach. Iterators hold a position in
 * each store and merge the two by number.
 */
#include "core/objects/file/xref_entries.h"

#include <algorithm>

namespace Core {

// Both positions already point past the current entry, so each call takes the smaller of the two
// candidates and moves only that side. Replacing a held entry during a visit is fine, but adding a
// number may erase the map entry an iterator stands at.
void XrefEntries::const_iterator::Advance() {
  const std::vector<XrefEntry>& dense = owner_->dense_;
  while (dense_ < dense.size() && dense[dense_].type == kNoEntry) ++dense_;
  const bool haveDense = dense_ < dense.size();
  const bool haveSparse = sparse_ != owner_->sparse_.end();
  if (!haveDense && !haveSparse) {
    atEnd_ = true;
    return;
  }
  atEnd_ = false;
  // Compared as signed 64-bit values, so that a map key of -5 comes before slot 0 instead of
  // turning into a huge unsigned number.
  if (haveDense && (!haveSparse || static_cast<std::int64_t>(dense_) < sparse_->first)) {
    current_ = {static_cast<std::int32_t>(dense_), dense[dense_]};
    ++dense_;
  } else {
    current_ = *sparse_;
    ++sparse_;
  }
}

XrefEntries::const_iterator XrefEntries::find(std::int32_t number) const {
  return Slot(number) ? LowerBound(number) : end();
}

XrefEntries::const_iterator XrefEntries::upper_bound(std::int32_t number) const {
  // The 1 is added after widening, since the largest number plus one would overflow 32 bits.
  const std::size_t dense = number < 0 ? 0 : std::min(dense_.size(), static_cast<std::size_t>(number) + 1);
  return const_iterator(*this, dense, sparse_.upper_bound(number));
}

XrefEntries::const_iterator XrefEntries::LowerBound(std::int32_t number) const {
  const std::size_t dense = number < 0 ? 0 : std::min(dense_.size(), static_cast<std::size_t>(number));
  return const_iterator(*this, dense, sparse_.lower_bound(number));
}

std::int32_t XrefEntries::Largest() const {
  // The vector's last slot always holds an entry: it grows only to store one there.
  std::int32_t largest = dense_.empty() ? 0 : static_cast<std::int32_t>(dense_.size() - 1);
  // With an empty vector the map's last key is taken even if negative, not raised to 0.
  if (!sparse_.empty()) largest = dense_.empty() ? sparse_.rbegin()->first : std::max(largest, sparse_.rbegin()->first);
  return largest;
}

bool XrefEntries::Insert(std::int32_t number, const XrefEntry& entry) {
  if (Slot(number)) return false;
  Assign(number, entry);
  return true;
}

void XrefEntries::Assign(std::int32_t number, const XrefEntry& entry) {
  if (XrefEntry* held = Slot(number)) {
    *held = entry;
    return;
  }
  // Counted before FitsDense runs, so its limit includes the new entry.
  ++size_;
  if (entry.type != kNoEntry && FitsDense(number)) {
    GrowDense(number);
    dense_[static_cast<std::size_t>(number)] = entry;
  } else {
    sparse_.emplace(number, entry);
  }
}

const XrefEntry* XrefEntries::Slot(std::int32_t number) const {
  if (number >= 0 && static_cast<std::size_t>(number) < dense_.size()) {
    const XrefEntry& slot = dense_[static_cast<std::size_t>(number)];
    if (slot.type != kNoEntry) return &slot;
  }
  const auto found = sparse_.find(number);
  return found == sparse_.end() ? nullptr : &found->second;
}

XrefEntry* XrefEntries::Slot(std::int32_t number) {
  return const_cast<XrefEntry*>(static_cast<const XrefEntries&>(*this).Slot(number));
}

bool XrefEntries::FitsDense(std::int32_t number) const {
  if (number < 0) return false;
  const auto index = static_cast<std::size_t>(number);
  return index < dense_.size() || index < std::max(kDenseFloor, 4 * (size_ + 1));
}

void XrefEntries::GrowDense(std::int32_t number) {
  const auto index = static_cast<std::size_t>(number);
  if (index < dense_.size()) return;
  const std::size_t before = dense_.size();
  // The filler needs its type given: a default entry has type 0, which would pass for a held one.
  dense_.resize(index + 1, XrefEntry{0, 0, kNoEntry});
  // Entries that went to the map while their numbers were far move into the vector's new reach,
  // so that a number is only ever in one of the two.
  const auto from = sparse_.lower_bound(static_cast<std::int32_t>(before));
  auto to = from;
  for (; to != sparse_.end() && static_cast<std::size_t>(to->first) <= index; ++to) {
    if (to->second.type == kNoEntry) break;
    dense_[static_cast<std::size_t>(to->first)] = to->second;
  }
  sparse_.erase(from, to);
}

}  // namespace Core
