#pragma once
// The tables of a new font, and its serialisation as a complete sfnt file: the directory sorted
// by tag, each table padded to four bytes with its checksum, and head's checksum adjustment.

#include <cstdint>
#include <map>
#include <vector>

#include "core/fonts/subset/sfnt_bytes.h"

namespace Core {

class SfntFontBuilder {
 public:
  bool HasTable(std::uint32_t tag) const { return tables_.contains(tag); }
  // Keeps an existing table of the tag: a table made on purpose is not replaced by a later copy.
  void AddTable(std::uint32_t tag, std::vector<std::uint8_t> data);
  void RemoveTable(std::uint32_t tag) { tables_.erase(tag); }
  const std::map<std::uint32_t, std::vector<std::uint8_t>>& GetTables() const { return tables_; }

  // Empty when there is no table.
  std::vector<std::uint8_t> Serialize() const;

 private:
  std::map<std::uint32_t, std::vector<std::uint8_t>> tables_;
};

}  // namespace Core
