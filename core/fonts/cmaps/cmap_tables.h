#pragma once
// The lookup tables of one loaded CMap: codespace ranges, code-to-CID rows and code-to-Unicode
// rows. Built once by CMapTablesBuilder, then immutable and shared by every CMap that holds them
// (a predefined CMap is parsed once per process).
//
// Codes of one to four bytes are held per length as rows of consecutive code values, so a range
// costs one row per run of consecutive codes however many codes it covers. A CID row maps its
// codes to consecutive CIDs; a Unicode row maps them to one string stepped by one per code (a
// bfrange) or to the same string (the tail of a bfrange array). The reverse indexes (CID to code,
// character to code) are built on first use.

#include <array>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Core {

struct CMapCidRow {
  std::uint32_t lo;
  std::uint32_t hi;
  std::uint32_t cid;  // CID of `lo`; the next codes count on from it (bits of a signed CID)
};

struct CMapUnicodeRow {
  std::uint32_t lo;
  std::uint32_t hi;
  std::uint32_t offset;  // the first string in the pool
  std::uint32_t delta;  // added to the pool string for `lo`
  std::uint16_t length;  // UTF-16 units of the string
  bool step;  // each following code adds one more; otherwise every code has the same string
};

class CMapTables {
 public:
  static constexpr int kMaxCodeLength = 4;
  using CodespaceRange = std::pair<std::string, std::string>;

  CMapTables() = default;
  CMapTables(const CMapTables&) = delete;
  CMapTables& operator=(const CMapTables&) = delete;

  // Ordered by low bound, then high bound, bytes compared unsigned.
  const std::vector<CodespaceRange>& GetCodespaceRanges() const { return codespace_; }
  const std::vector<CMapCidRow>& GetCidRows(int length) const { return cid_[Slot(length)]; }
  const std::vector<CMapUnicodeRow>& GetUnicodeRows(int length) const { return unicode_[Slot(length)]; }
  const std::u16string& GetPool() const { return pool_; }
  bool IsEmpty() const;

  // The CID of the code of `length` bytes and value `value`; false when it has none.
  bool FindCID(int length, std::uint32_t value, std::uint32_t& cid) const;
  // The row that maps the code, or null.
  const CMapUnicodeRow* FindUnicodeRow(int length, std::uint32_t value) const;
  // The string that `row` gives the code of value `value`.
  std::u16string UnicodeOf(const CMapUnicodeRow& row, std::uint32_t value) const;

  // The first code in code order mapped to `cid`; false when none is.
  bool FindCodeOfCID(std::uint32_t cid, int& length, std::uint32_t& value) const;
  // The first code in code order whose whole string is the one character `character`: a single
  // unit, or a surrogate pair for a character beyond U+FFFF.
  bool FindCodeOfCharacter(char32_t character, int& length, std::uint32_t& value) const;
  // The lowest code with a CID.
  bool FindFirstCIDCode(int& length, std::uint32_t& value) const;

  // Orders codes as their bytes compare (a prefix before the longer code).
  static std::uint64_t OrderKey(int length, std::uint32_t value) {
    return (static_cast<std::uint64_t>(value) << (8 * (kMaxCodeLength - length) + 8)) | static_cast<unsigned>(length);
  }

 private:
  friend class CMapTablesBuilder;

  // Values lo..hi of the reverse axis go to the codes code, code + 1, ...
  struct ReverseRow {
    std::uint32_t lo;
    std::uint32_t hi;
    std::uint32_t code;
  };
  using ReverseIndex = std::array<std::vector<ReverseRow>, kMaxCodeLength>;

  static std::size_t Slot(int length) { return static_cast<std::size_t>(length - 1); }
  void BuildCidIndex() const;
  void BuildUnitIndex() const;
  static bool FindInIndex(const ReverseIndex& index, std::uint32_t key, int& length, std::uint32_t& value);

  std::vector<CodespaceRange> codespace_;
  std::array<std::vector<CMapCidRow>, kMaxCodeLength> cid_;
  std::array<std::vector<CMapUnicodeRow>, kMaxCodeLength> unicode_;
  std::u16string pool_;

  mutable std::once_flag cidIndexOnce_;
  mutable std::once_flag unitIndexOnce_;
  mutable ReverseIndex cidIndex_;
  mutable ReverseIndex unitIndex_;
};

// Adds `addend` to `units` read as one big-endian number of 16-bit digits; false when it carries
// out of the first unit.
bool AddToUnits(std::u16string& units, std::uint64_t addend);

}  // namespace Core
