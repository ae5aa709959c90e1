#pragma once
// One record of a TrueType naming table, and the choice of the record that names a face.

#include <cstdint>
#include <string>

namespace Core {

struct SfntNameRecord {
  std::uint16_t platformId = 0;
  std::uint16_t encodingId = 0;
  std::uint16_t nameId = 0;
  std::uint16_t languageId = 0;
  std::string bytes;

  // Macintosh Roman (1,0), Windows Unicode BMP (3,1) or (7,3); 0 for any other, else the rank,
  // 3 being the best.
  int Rank() const;
  bool IsUsable() const { return Rank() > 0; }
  // (1,0) as its bytes; the others as big-endian UTF-16 narrowed code unit by code unit to one
  // byte each, a question mark for one that has no byte.
  std::string GetText() const;
  // Whether this candidate replaces `kept` for their name id.
  bool Replaces(const SfntNameRecord& kept) const;

  bool operator==(const SfntNameRecord&) const = default;
};

}  // namespace Core
