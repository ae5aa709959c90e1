#include "core/fonts/cmaps/cmap_tables_builder.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "core/fonts/cmaps/fill_gaps.h"

namespace Core {

namespace {

// Units a CMap's destination strings may hold in all; past them strings are dropped.
constexpr std::size_t kMaxPoolUnits = std::size_t{1} << 22;
constexpr std::uint32_t kNoPool = std::numeric_limits<std::uint32_t>::max();

// How many steps the string takes before its first unit would carry out: the string read as a
// number of 16-bit digits, subtracted from the largest such number (saturating).
std::uint64_t Headroom(std::u16string_view text) {
  std::uint64_t room = 0;
  for (char16_t unit : text) {
    if (room > (std::numeric_limits<std::uint64_t>::max() >> 16)) return std::numeric_limits<std::uint64_t>::max();
    room = (room << 16) | (0xFFFFu - unit);
  }
  return room;
}

std::uint32_t UnitAt(const std::u16string& pool, const CMapUnicodeRow& row, std::uint32_t code) {
  return std::uint32_t{pool[row.offset]} + row.delta + (row.step ? code - row.lo : 0);
}

}  // namespace

CMapTablesBuilder::CMapTablesBuilder(const CMapTables& start) { Merge(start); }

std::uint32_t CMapTablesBuilder::ValueOf(std::string_view code) {
  std::uint32_t value = 0;
  for (char byte : code) value = (value << 8) | static_cast<unsigned char>(byte);
  return value;
}

bool CMapTablesBuilder::IsUsableRange(std::string_view low, std::string_view high) {
  return !low.empty() && low.size() <= static_cast<std::size_t>(CMapTables::kMaxCodeLength) &&
         low.size() == high.size();
}

void CMapTablesBuilder::AddCodespaceRange(std::string_view low, std::string_view high) {
  if (IsUsableRange(low, high)) codespace_.emplace(std::string(low), std::string(high));
}

template <class Visit>
void CMapTablesBuilder::ForEachRow(std::string_view low, std::string_view high, Visit visit) {
  const std::size_t n = low.size();
  std::array<std::uint32_t, CMapTables::kMaxCodeLength> from{}, span{}, digit{};
  for (std::size_t i = 0; i < n; ++i) {
    from[i] = static_cast<unsigned char>(low[i]);
    const std::uint32_t to = static_cast<unsigned char>(high[i]);
    // The walk starts at the low bound, so a position whose high byte is below it holds the low
    // byte alone.
    span[i] = to >= from[i] ? to - from[i] + 1 : 1;
  }
  // Positions after `run` run over every byte, so each row is contiguous from `run` on.
  std::size_t run = n - 1;
  while (run > 0 && from[run] == 0 && span[run] == 256) --run;
  const std::uint64_t rowCodes = std::uint64_t{span[run]} << (8 * (n - 1 - run));
  for (std::uint64_t row = 0;; ++row) {
    if (visits_ >= kMaxRowVisits) return;
    ++visits_;
    std::uint64_t lo = 0;
    for (std::size_t i = 0; i <= run; ++i) lo |= std::uint64_t{from[i] + (i < run ? digit[i] : 0)} << (8 * (n - 1 - i));
    if (!visit(static_cast<std::uint32_t>(lo), static_cast<std::uint32_t>(lo + rowCodes - 1), row * rowCodes)) return;
    std::size_t i = run;
    while (i > 0) {
      --i;
      if (++digit[i] < span[i]) break;
      digit[i] = 0;
      if (i == 0) return;
    }
    if (run == 0) return;
  }
}

void CMapTablesBuilder::AddCIDRange(std::string_view low, std::string_view high, std::uint32_t first) {
  if (!IsUsableRange(low, high)) return;
  auto& rows = cid_[low.size() - 1];
  ForEachRow(low, high, [&](std::uint32_t lo, std::uint32_t hi, std::uint64_t index) {
    if (cidRows_ >= kMaxRows) return false;
    cidRows_ += rows.Fill(lo, hi, kMaxRows - cidRows_, [&](std::uint32_t a, std::uint32_t b) {
      return CMapCidRow{a, b, static_cast<std::uint32_t>(first + index + (a - lo))};
    });
    return true;
  });
}

std::uint32_t CMapTablesBuilder::Pool(std::u16string_view text) {
  if (text.size() > 0xFFFF || pool_.size() + text.size() > kMaxPoolUnits) return kNoPool;
  const auto offset = static_cast<std::uint32_t>(pool_.size());
  pool_.append(text);
  return offset;
}

void CMapTablesBuilder::StoreUnicode(int length, std::uint32_t lo, std::uint32_t hi, std::uint32_t offset,
                                     std::uint16_t units, std::uint32_t delta, bool step) {
  if (unicodeRows_ >= kMaxRows) return;
  unicodeRows_ += unicode_[static_cast<std::size_t>(length - 1)].Fill(
      lo, hi, kMaxRows - unicodeRows_, [&](std::uint32_t a, std::uint32_t b) {
        return CMapUnicodeRow{a, b, offset, delta + (step ? a - lo : 0), units, step};
      });
}

void CMapTablesBuilder::AddBfRange(std::string_view low, std::string_view high, std::u16string_view first) {
  if (!IsUsableRange(low, high)) return;
  const std::uint32_t offset = Pool(first);
  if (offset == kNoPool) return;
  const std::uint64_t room = Headroom(first);
  const int length = static_cast<int>(low.size());
  ForEachRow(low, high, [&](std::uint32_t lo, std::uint32_t hi, std::uint64_t index) {
    if (index > room || unicodeRows_ >= kMaxRows) return false;
    const std::uint64_t last = std::min<std::uint64_t>(hi, lo + (room - index));
    StoreUnicode(length, lo, static_cast<std::uint32_t>(last), offset, static_cast<std::uint16_t>(first.size()),
                 static_cast<std::uint32_t>(index), true);
    return last == hi;
  });
}

void CMapTablesBuilder::AddBfRangeArray(std::string_view low, std::string_view high,
                                        const std::vector<std::optional<std::u16string>>& items) {
  if (!IsUsableRange(low, high) || items.empty()) return;
  const int length = static_cast<int>(low.size());
  const std::uint64_t lastItem = items.size() - 1;
  std::uint32_t tailOffset = kNoPool;
  if (items.back()) tailOffset = Pool(*items.back());
  ForEachRow(low, high, [&](std::uint32_t lo, std::uint32_t hi, std::uint64_t index) {
    if (unicodeRows_ >= kMaxRows) return false;
    std::uint64_t code = lo;
    // Codes before the last item each take their own item.
    for (; code <= hi && index + (code - lo) < lastItem; ++code) {
      const auto& item = items[static_cast<std::size_t>(index + (code - lo))];
      if (!item) continue;
      const std::uint32_t offset = Pool(*item);
      if (offset == kNoPool) continue;
      StoreUnicode(length, static_cast<std::uint32_t>(code), static_cast<std::uint32_t>(code), offset,
                   static_cast<std::uint16_t>(item->size()), 0, false);
    }
    if (code <= hi && tailOffset != kNoPool) {
      StoreUnicode(length, static_cast<std::uint32_t>(code), hi, tailOffset,
                   static_cast<std::uint16_t>(items.back()->size()), 0, false);
    }
    // Without a last item to repeat, nothing past the items is stored.
    return tailOffset != kNoPool || index + (hi - lo) + 1 < lastItem;
  });
}

void CMapTablesBuilder::AddUsed(std::shared_ptr<const CMapTables> used) {
  if (used) used_.push_back(std::move(used));
}

void CMapTablesBuilder::Merge(const CMapTables& used) {
  for (const auto& range : used.codespace_) codespace_.insert(range);
  for (int length = 1; length <= CMapTables::kMaxCodeLength; ++length) {
    const std::size_t slot = static_cast<std::size_t>(length - 1);
    for (const CMapCidRow& row : used.cid_[slot]) {
      if (cidRows_ >= kMaxRows) break;
      cidRows_ += cid_[slot].Fill(row.lo, row.hi, kMaxRows - cidRows_, [&](std::uint32_t a, std::uint32_t b) {
        return CMapCidRow{a, b, row.cid + (a - row.lo)};
      });
    }
  }
  if (used.pool_.size() > kMaxPoolUnits - std::min(kMaxPoolUnits, pool_.size())) return;
  const auto base = static_cast<std::uint32_t>(pool_.size());
  pool_ += used.pool_;
  for (int length = 1; length <= CMapTables::kMaxCodeLength; ++length) {
    for (const CMapUnicodeRow& row : used.unicode_[static_cast<std::size_t>(length - 1)]) {
      StoreUnicode(length, row.lo, row.hi, base + row.offset, row.length, row.delta, row.step);
    }
  }
}

std::shared_ptr<const CMapTables> CMapTablesBuilder::Build() {
  for (const auto& used : used_) Merge(*used);
  used_.clear();

  auto tables = std::make_shared<CMapTables>();
  tables->codespace_.assign(codespace_.begin(), codespace_.end());
  for (std::size_t slot = 0; slot < cid_.size(); ++slot) {
    // Neighbouring rows that count on make one row.
    tables->cid_[slot] = cid_[slot].Take([](CMapCidRow& last, const CMapCidRow& row) {
      if (std::uint64_t{last.hi} + 1 != row.lo || last.cid + (last.hi - last.lo) + 1 != row.cid) return false;
      last.hi = row.hi;
      return true;
    });
  }
  for (std::size_t slot = 0; slot < unicode_.size(); ++slot) {
    tables->unicode_[slot] = unicode_[slot].Take([this](CMapUnicodeRow& last, const CMapUnicodeRow& row) {
      const bool lastSteps = last.step || last.lo == last.hi;
      const bool rowSteps = row.step || row.lo == row.hi;
      if (last.length != 1 || row.length != 1 || !lastSteps || !rowSteps || std::uint64_t{last.hi} + 1 != row.lo ||
          UnitAt(pool_, last, last.hi) + 1 != UnitAt(pool_, row, row.lo)) {
        return false;
      }
      last.hi = row.hi;
      last.step = true;
      return true;
    });
  }
  tables->pool_ = std::move(pool_);
  pool_.clear();
  return tables;
}

}  // namespace Core
