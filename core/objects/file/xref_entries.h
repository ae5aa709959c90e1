#pragma once
// The entries of a cross-reference table by object number, in number order. A file numbers its
// objects from 1 up with few gaps, so entries sit in a vector indexed by number (16 bytes each,
// where a map spends 64 on every entry); a number far beyond the count of entries, as a damaged
// or hostile section may give, goes to a map instead, so that the vector stays within a few times
// the entries it holds.

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <map>
#include <utility>
#include <vector>

namespace Core {

struct XrefEntry {
  // Type 1: byte offset of "n g obj", counted from the file header. Type 2: the number of the
  // object stream that holds the object.
  std::int64_t offset = 0;
  // Type 1: the generation. Type 2: the index within the object stream.
  std::uint16_t generation = 0;
  // 1 in use at an offset, 2 compressed in an object stream; free entries are never stored.
  std::int32_t type = 0;
};

class XrefEntries {
 public:
  using value_type = std::pair<std::int32_t, XrefEntry>;

  // Visits the entries in number order. Holds a copy of the entry it is at.
  class const_iterator {
   public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = XrefEntries::value_type;
    using difference_type = std::ptrdiff_t;
    using pointer = const value_type*;
    using reference = const value_type&;

    const_iterator() = default;
    reference operator*() const { return current_; }
    pointer operator->() const { return &current_; }
    const_iterator& operator++() {
      Advance();
      return *this;
    }
    const_iterator operator++(int) {
      const_iterator before = *this;
      Advance();
      return before;
    }
    bool operator==(const const_iterator& other) const {
      return atEnd_ == other.atEnd_ && (atEnd_ || current_.first == other.current_.first);
    }

   private:
    friend class XrefEntries;
    // At the first entry from dense index `dense` and the map's `sparse` on.
    const_iterator(const XrefEntries& owner, std::size_t dense,
                   std::map<std::int32_t, XrefEntry>::const_iterator sparse)
        : owner_(&owner), dense_(dense), sparse_(sparse) {
      Advance();
    }
    void Advance();

    const XrefEntries* owner_ = nullptr;
    // The next vector slot and the next map entry not yet visited.
    std::size_t dense_ = 0;
    std::map<std::int32_t, XrefEntry>::const_iterator sparse_;
    value_type current_{};
    bool atEnd_ = true;
  };

  const_iterator begin() const { return const_iterator(*this, 0, sparse_.begin()); }
  const_iterator end() const { return const_iterator(); }
  const_iterator find(std::int32_t number) const;
  // The first entry above the number.
  const_iterator upper_bound(std::int32_t number) const;
  std::size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  std::size_t count(std::int32_t number) const { return Slot(number) ? 1 : 0; }
  // The largest number with an entry; 0 without entries.
  std::int32_t Largest() const;

  // Stores the entry unless the number has one; answers whether it was stored.
  bool Insert(std::int32_t number, const XrefEntry& entry);
  // Stores the entry, replacing any entry of the number.
  void Assign(std::int32_t number, const XrefEntry& entry);

 private:
  // The type of a vector slot that holds no entry.
  static constexpr std::int32_t kNoEntry = -1;
  // Numbers below this always go to the vector; above it, while within four times the entries.
  static constexpr std::size_t kDenseFloor = 4096;

  // The first entry at or above the number.
  const_iterator LowerBound(std::int32_t number) const;
  const XrefEntry* Slot(std::int32_t number) const;
  XrefEntry* Slot(std::int32_t number);
  // Whether the vector may grow to hold the number.
  bool FitsDense(std::int32_t number) const;
  void GrowDense(std::int32_t number);

  std::vector<XrefEntry> dense_;
  std::map<std::int32_t, XrefEntry> sparse_;
  std::size_t size_ = 0;
};

}  // namespace Core
