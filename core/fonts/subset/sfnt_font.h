#pragma once
// One face of a TrueType or OpenType file, read in place: its table directory over the caller's
// bytes, which must outlive it. A collection gives one face per entry of its header.

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include "core/fonts/subset/sfnt_bytes.h"

namespace Core {

class SfntFont {
 public:
  // Every face the bytes hold, in the file's order; empty when they hold no sfnt header. A face of
  // a collection that has no valid header is an invalid font in its place. Directory entries that
  // reach past the end of the bytes are left out.
  static std::vector<SfntFont> LoadAll(SfntBytes data);

  bool IsValid() const { return version_ != 0; }
  std::uint32_t GetVersion() const { return version_; }
  bool HasTable(std::uint32_t tag) const { return tables_.contains(tag); }
  std::optional<SfntBytes> GetTable(std::uint32_t tag) const;
  const std::map<std::uint32_t, SfntBytes>& GetTables() const { return tables_; }

 private:
  static std::optional<SfntFont> LoadFace(SfntBytes data, std::size_t offset);

  std::uint32_t version_ = 0;
  std::map<std::uint32_t, SfntBytes> tables_;
};

}  // namespace Core
