#include "core/objects/model/dictionary_entries.h"

#include <algorithm>
#include <iterator>

namespace Core {
namespace {

bool KeyBefore(const DictionaryEntries::value_type& entry, std::string_view key) {
  return std::string_view(entry.first) < key;
}

bool EntryBefore(const DictionaryEntries::value_type& a, const DictionaryEntries::value_type& b) {
  return a.first < b.first;
}

}  // namespace

DictionaryEntries DictionaryEntries::FromUnsorted(Storage entries) {
  std::erase_if(entries, [](const value_type& entry) { return !entry.second; });
  // Read dictionaries are mostly sorted already, or short.
  if (!std::is_sorted(entries.begin(), entries.end(), EntryBefore))
    std::stable_sort(entries.begin(), entries.end(), EntryBefore);
  // Equal keys are now neighbours in reading order: the last of each run stays.
  auto kept = entries.begin();
  for (auto it = entries.begin(); it != entries.end(); ++it) {
    if (kept != entries.begin() && std::prev(kept)->first == it->first) {
      std::prev(kept)->second = std::move(it->second);
    } else {
      if (kept != it) *kept = std::move(*it);
      ++kept;
    }
  }
  entries.erase(kept, entries.end());
  entries.shrink_to_fit();
  DictionaryEntries result;
  result.entries_ = std::move(entries);
  return result;
}

DictionaryEntries DictionaryEntries::Clone() const {
  DictionaryEntries copy;
  copy.entries_.reserve(entries_.size());
  for (const auto& [key, value] : entries_) copy.entries_.emplace_back(key, value->Clone());
  return copy;
}

DictionaryEntries::const_iterator DictionaryEntries::lower_bound(std::string_view key) const {
  return std::lower_bound(entries_.begin(), entries_.end(), key, KeyBefore);
}

DictionaryEntries::iterator DictionaryEntries::lower_bound(std::string_view key) {
  return std::lower_bound(entries_.begin(), entries_.end(), key, KeyBefore);
}

DictionaryEntries::const_iterator DictionaryEntries::find(std::string_view key) const {
  const auto it = lower_bound(key);
  return it != entries_.end() && it->first == key ? it : entries_.end();
}

DictionaryEntries::iterator DictionaryEntries::find(std::string_view key) {
  const auto it = lower_bound(key);
  return it != entries_.end() && it->first == key ? it : entries_.end();
}

void DictionaryEntries::Set(std::string_view key, std::unique_ptr<PDFObject> value) {
  if (!value) return;
  // Keys written in order (the common case when building a dictionary) append.
  if (entries_.empty() || std::string_view(entries_.back().first) < key) {
    entries_.emplace_back(std::string(key), std::move(value));
    return;
  }
  const auto it = lower_bound(key);
  if (it != entries_.end() && it->first == key) {
    it->second = std::move(value);
  } else {
    entries_.emplace(it, std::string(key), std::move(value));
  }
}

std::size_t DictionaryEntries::erase(std::string_view key) {
  const auto it = find(key);
  if (it == entries_.end()) return 0;
  entries_.erase(it);
  return 1;
}

}  // namespace Core
