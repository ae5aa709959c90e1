#pragma once
// Collects the definitions of a CMap while its text is parsed and freezes them into CMapTables.
//
// The first mapping stored for a code wins among the CMap's own definitions. The tables of a used
// CMap (usecmap, UseCMap) fill only the codes that the CMap's own definitions leave unmapped, so a
// vertical CMap's own codes win over those of the horizontal CMap it uses.
//
// A range is walked like an odometer over the positions of its low bound, each byte running from
// the low byte to the high byte at its position; each run of consecutive codes becomes one row.
// Ranges whose bounds are empty, longer than four bytes or of different lengths are ignored. The
// rows of a CMap are capped, so no range can exhaust memory or time.

#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "core/fonts/cmaps/cmap_tables.h"
#include "core/fonts/cmaps/fill_gaps.h"

namespace Core {

class CMapTablesBuilder {
 public:
  // Rows kept per kind of mapping, and range rows walked in all; past them definitions are dropped.
  static constexpr std::size_t kMaxRows = std::size_t{1} << 19;
  static constexpr std::size_t kMaxRowVisits = std::size_t{1} << 22;

  CMapTablesBuilder() = default;
  // Starts from existing tables, which keep precedence over what is added.
  explicit CMapTablesBuilder(const CMapTables& start);

  void AddCodespaceRange(std::string_view low, std::string_view high);
  // The n-th code of the range gets first + n.
  void AddCIDRange(std::string_view low, std::string_view high, std::uint32_t first);
  // The first code gets `first`; each next code the string one higher in its last unit, carrying
  // into the units before it. The range ends where the carry would leave the first unit.
  void AddBfRange(std::string_view low, std::string_view high, std::u16string_view first);
  // The n-th code gets item n, codes past the last item the last item; an empty item stores nothing.
  void AddBfRangeArray(std::string_view low, std::string_view high,
                       const std::vector<std::optional<std::u16string>>& items);
  // A used CMap, merged below the own definitions when the tables are built.
  void AddUsed(std::shared_ptr<const CMapTables> used);

  // The builder is spent afterwards.
  std::shared_ptr<const CMapTables> Build();

  // The value of 1 to 4 code bytes, big-endian.
  static std::uint32_t ValueOf(std::string_view code);

 private:
  using CidRows = RowStore<CMapCidRow>;
  using UnicodeRows = RowStore<CMapUnicodeRow>;

  static bool IsUsableRange(std::string_view low, std::string_view high);
  // Calls visit(lo, hi, n) for each run of consecutive codes of the range, n being the index of the
  // run's first code within the range; stops when visit answers false or the walk budget is spent.
  template <class Visit>
  void ForEachRow(std::string_view low, std::string_view high, Visit visit);
  std::uint32_t Pool(std::u16string_view text);
  void StoreUnicode(int length, std::uint32_t lo, std::uint32_t hi, std::uint32_t offset, std::uint16_t units,
                    std::uint32_t delta, bool step);
  void Merge(const CMapTables& used);

  std::set<CMapTables::CodespaceRange> codespace_;
  std::array<CidRows, CMapTables::kMaxCodeLength> cid_;
  std::array<UnicodeRows, CMapTables::kMaxCodeLength> unicode_;
  std::size_t cidRows_ = 0;
  std::size_t unicodeRows_ = 0;
  std::size_t visits_ = 0;
  std::u16string pool_;
  std::vector<std::shared_ptr<const CMapTables>> used_;
};

}  // namespace Core
