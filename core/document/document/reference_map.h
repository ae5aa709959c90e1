#pragma once
// The references of one copy between two files: each source reference (by object number and
// generation) and the destination reference that replaces it. A copy records every object it
// has made, so shared objects are copied once and cycles end; primed entries cut a reference off
// (mapped to a null object) or redirect it to an object the destination has already.

#include <cstdint>
#include <map>
#include <memory>
#include <utility>

#include "core/objects/model/pdf_object_reference.h"

namespace Core {

class ReferenceMap {
 public:
  // The replacement of `source`, or null when the map has none.
  std::shared_ptr<PDFObjectReference> Find(const PDFObjectReference& source) const {
    const auto found = map_.find(KeyOf(source));
    return found == map_.end() ? nullptr : found->second;
  }
  void Set(const PDFObjectReference& source, std::shared_ptr<PDFObjectReference> target) {
    map_[KeyOf(source)] = std::move(target);
  }
  bool Contains(const PDFObjectReference& source) const { return map_.count(KeyOf(source)) > 0; }
  std::size_t Size() const { return map_.size(); }
  void Clear() { map_.clear(); }

 private:
  using Key = std::pair<std::int32_t, std::uint16_t>;
  static Key KeyOf(const PDFObjectReference& reference) { return {reference.GetNumber(), reference.GetGeneration()}; }

  std::map<Key, std::shared_ptr<PDFObjectReference>> map_;
};

}  // namespace Core
