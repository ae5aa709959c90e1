#pragma once
// The CIDToGIDMap of a CIDFontType2 font: a glyph index per CID, or Identity.

#include <cstdint>
#include <memory>
#include <vector>

namespace Core {

class IObjectSource;
class PDFObject;

// Element i is the glyph of CID i.
using CidToGidEncoding = std::vector<std::uint32_t>;

class CidToGidMap {
 public:
  // The name Identity, or a stream of big-endian 16-bit glyph indices. Errors: "Bad CIDToGIDMap
  // name.", "Bad CIDToGIDMap data" (an odd byte count), "Bad CIDToGIDMap object.".
  void Load(const PDFObject& entry, IObjectSource* file);
  void Clear() { map_.reset(); }

  bool IsIdentity() const { return map_ == nullptr; }
  // The CID itself for Identity; 0 for a CID beyond the map.
  std::uint32_t ToGlyph(std::uint32_t cid) const {
    if (!map_) return cid;
    return cid < map_->size() ? (*map_)[cid] : 0;
  }

 private:
  std::shared_ptr<CidToGidEncoding> map_;
};

}  // namespace Core
