#pragma once
// The entries of a dictionary: key and value pairs in one vector, sorted by plain byte order of
// the keys (a prefix before the longer key), each key once. A page can hold a hundred thousand
// small dictionaries; one block per dictionary instead of a tree node per entry keeps them
// small. Inserting a key in the middle moves the later entries: dictionaries read from a file
// are built in one go (FromUnsorted), never a key at a time.
//
// Like any vector, an insertion invalidates iterators and references to the entries (the
// values themselves stay where they are). Replacing the value of a key held does not.

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/objects/model/pdf_object.h"

namespace Core {

class DictionaryEntries {
 public:
  using value_type = std::pair<std::string, std::unique_ptr<PDFObject>>;
  using Storage = std::vector<value_type>;
  using iterator = Storage::iterator;
  using const_iterator = Storage::const_iterator;

  DictionaryEntries() = default;
  DictionaryEntries(DictionaryEntries&&) noexcept = default;
  DictionaryEntries& operator=(DictionaryEntries&&) noexcept = default;
  DictionaryEntries(const DictionaryEntries&) = delete;
  DictionaryEntries& operator=(const DictionaryEntries&) = delete;
  ~DictionaryEntries() = default;

  // Entries in the order they were read; of a repeated key the last one stays. Null values are
  // dropped.
  static DictionaryEntries FromUnsorted(Storage entries);
  // A deep copy (each value cloned).
  DictionaryEntries Clone() const;

  const_iterator begin() const { return entries_.begin(); }
  const_iterator end() const { return entries_.end(); }
  iterator begin() { return entries_.begin(); }
  iterator end() { return entries_.end(); }
  std::size_t size() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }
  void clear() { entries_.clear(); }

  const_iterator lower_bound(std::string_view key) const;
  iterator lower_bound(std::string_view key);
  const_iterator find(std::string_view key) const;
  iterator find(std::string_view key);
  std::size_t count(std::string_view key) const { return find(key) == end() ? 0 : 1; }
  bool contains(std::string_view key) const { return find(key) != end(); }

  // Stores `value` under `key`, replacing what was there; a null value is ignored.
  void Set(std::string_view key, std::unique_ptr<PDFObject> value);
  // The number of entries removed (0 or 1).
  std::size_t erase(std::string_view key);
  iterator erase(const_iterator position) { return entries_.erase(position); }

 private:
  Storage entries_;
};

}  // namespace Core
