/*
 * Looks up CIDs and Unicode text by code, and codes by CID or character. Rows are kept in one
 * table per code length, sorted and disjoint, so a forward lookup is a binary search. Reverse
 * lookups use indexes of the same shape, built from those rows at the first request; where several
 * codes lead to one target, the lowest is kept.
 */
#include "core/fonts/cmaps/cmap_tables.h"

#include <algorithm>
#include <limits>
#include <map>

#include "core/fonts/cmaps/fill_gaps.h"

namespace Core {

namespace {

// The row of `rows` (sorted, disjoint) that holds `value`, or null.
template <class Row>
const Row* FindRow(const std::vector<Row>& rows, std::uint32_t value) {
  // Finds the first row that starts after value and steps back one. With rows 10-20 and 30-40,
  // value 25 steps back to 10-20, lies above 20 and gives null.
  auto it = std::upper_bound(rows.begin(), rows.end(), value, [](std::uint32_t v, const Row& r) { return v < r.lo; });
  if (it == rows.begin()) return nullptr;
  --it;
  return value <= it->hi ? &*it : nullptr;
}

// The map is ordered by first value, so the vector comes out sorted as FindRow needs it.
template <class Row>
std::vector<Row> Flatten(const std::map<std::uint32_t, Row>& rows) {
  std::vector<Row> out;
  out.reserve(rows.size());
  for (const auto& [lo, row] : rows) out.push_back(row);
  return out;
}

}  // namespace

// Treats the units as digits of one big number, last unit lowest. Adding 1 to 0041 FFFF gives 0042
// 0000. Returns false if a carry is left over after the first unit; the units have been changed by
// then.
bool AddToUnits(std::u16string& units, std::uint64_t addend) {
  for (std::size_t i = units.size(); i-- > 0 && addend != 0;) {
    const std::uint64_t sum = std::uint64_t{units[i]} + (addend & 0xFFFF);
    units[i] = static_cast<char16_t>(sum & 0xFFFF);
    addend = (addend >> 16) + (sum >> 16);
  }
  return addend == 0;
}

bool CMapTables::IsEmpty() const {
  // Codespace ranges alone make the tables count as filled, even without a single mapping.
  if (!codespace_.empty()) return false;
  for (int length = 1; length <= kMaxCodeLength; ++length) {
    if (!cid_[Slot(length)].empty() || !unicode_[Slot(length)].empty()) return false;
  }
  return true;
}

bool CMapTables::FindCID(int length, std::uint32_t value, std::uint32_t& cid) const {
  if (length < 1 || length > kMaxCodeLength) return false;
  const CMapCidRow* row = FindRow(cid_[Slot(length)], value);
  if (!row) return false;
  // A row stores just its first CID: for codes 0x20-0x7E starting at CID 1, code 0x41 gives 1 +
  // 0x21 = 34.
  cid = row->cid + (value - row->lo);
  return true;
}

const CMapUnicodeRow* CMapTables::FindUnicodeRow(int length, std::uint32_t value) const {
  if (length < 1 || length > kMaxCodeLength) return nullptr;
  return FindRow(unicode_[Slot(length)], value);
}

std::u16string CMapTables::UnicodeOf(const CMapUnicodeRow& row, std::uint32_t value) const {
  std::u16string text = pool_.substr(row.offset, row.length);
  // A step row moves on by one per code: text A for code 0x20 becomes C for code 0x22. Without
  // step, each code of the row has the same text.
  const std::uint64_t addend = std::uint64_t{row.delta} + (row.step ? value - row.lo : 0);
  AddToUnits(text, addend);
  return text;
}

bool CMapTables::FindInIndex(const ReverseIndex& index, std::uint32_t key, int& length, std::uint32_t& value) {
  bool found = false;
  std::uint64_t best = 0;
  for (int l = 1; l <= kMaxCodeLength; ++l) {
    const ReverseRow* row = FindRow(index[Slot(l)], key);
    if (!row) continue;
    const std::uint32_t code = row->code + (key - row->lo);
    // Each length can hold a match of its own; the smallest OrderKey wins. On failure length and
    // value are left untouched.
    const std::uint64_t order = OrderKey(l, code);
    if (!found || order < best) {
      found = true;
      best = order;
      length = l;
      value = code;
    }
  }
  return found;
}

void CMapTables::BuildCidIndex() const {
  for (int length = 1; length <= kMaxCodeLength; ++length) {
    // Rows in code order, so the lowest code of a CID is painted first and keeps it.
    std::map<std::uint32_t, ReverseRow> painted;
    for (const CMapCidRow& row : cid_[Slot(length)]) {
      // In 64 bits, since a row over the whole 32-bit range holds 2^32 codes, which would wrap to
      // 0.
      const std::uint64_t count = std::uint64_t{row.hi} - row.lo + 1;
      std::uint64_t done = 0;
      while (done < count) {
        // A CID run that passes the top of the 32-bit range goes on from 0.
        const std::uint32_t first = row.cid + static_cast<std::uint32_t>(done);
        const std::uint64_t room = std::uint64_t{std::numeric_limits<std::uint32_t>::max()} - first + 1;
        // A run of four from CID 0xFFFFFFFE has room for 2, so it is painted in two parts: two
        // CIDs up to the top, then 0 and 1.
        const std::uint64_t part = std::min(count - done, room);
        const std::uint32_t code = row.lo + static_cast<std::uint32_t>(done);
        FillGaps(painted, first, static_cast<std::uint32_t>(first + part - 1), std::numeric_limits<std::size_t>::max(),
                 [&](std::uint32_t a, std::uint32_t b) {
                   // Called for each stretch not yet painted. If CIDs 5-9 start at code 0x30 and
                   // 5-6 are taken, the gap 7-9 gets code 0x32.
                   return ReverseRow{a, b, code + (a - first)};
                 });
        done += part;
      }
    }
    cidIndex_[Slot(length)] = Flatten(painted);
  }
}

void CMapTables::BuildUnitIndex() const {
  for (int length = 1; length <= kMaxCodeLength; ++length) {
    std::map<std::uint32_t, ReverseRow> painted;
    // Just rows whose text is one character can be reversed: a single unit or a surrogate pair.
    // Longer texts are skipped.
    for (const CMapUnicodeRow& row : unicode_[Slot(length)]) {
      std::uint32_t first = 0, last = 0;
      if (row.length == 1) {
        first = static_cast<std::uint32_t>(pool_[row.offset]) + row.delta;
        if (first > 0xFFFF) continue;
        // Step rows were cut where the unit would pass 0xFFFF.
        last = row.step ? first + (row.hi - row.lo) : first;
      } else if (row.length == 2) {
        std::u16string pair = pool_.substr(row.offset, 2);
        if (!AddToUnits(pair, row.delta)) continue;
        const char16_t high = pair[0], low = pair[1];
        // After the addition the two units must still form a proper pair, or they name no single
        // character.
        if (high < 0xD800 || high >= 0xDC00 || low < 0xDC00 || low >= 0xE000) continue;
        // D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600.
        first = 0x10000 + ((std::uint32_t{high} - 0xD800) << 10) + (std::uint32_t{low} - 0xDC00);
        // A step carries out of the low surrogate into no character: the row ends there.
        const std::uint32_t steps = row.step ? std::min<std::uint32_t>(row.hi - row.lo, 0xDFFF - low) : 0;
        last = first + steps;
      } else {
        continue;
      }
      FillGaps(painted, first, last, std::numeric_limits<std::size_t>::max(), [&](std::uint32_t a, std::uint32_t b) {
        return ReverseRow{a, b, row.lo + (a - first)};
      });
    }
    unitIndex_[Slot(length)] = Flatten(painted);
  }
}

bool CMapTables::FindCodeOfCID(std::uint32_t cid, int& length, std::uint32_t& value) const {
  // The index is built one time, at the first lookup, and shared by all threads; the rows must be
  // complete by then.
  std::call_once(cidIndexOnce_, [this] { BuildCidIndex(); });
  return FindInIndex(cidIndex_, cid, length, value);
}

bool CMapTables::FindCodeOfCharacter(char32_t character, int& length, std::uint32_t& value) const {
  // Has its own flag, so looking up CIDs alone does not build the character index.
  std::call_once(unitIndexOnce_, [this] { BuildUnitIndex(); });
  return FindInIndex(unitIndex_, character, length, value);
}

bool CMapTables::FindFirstCIDCode(int& length, std::uint32_t& value) const {
  bool found = false;
  std::uint64_t best = 0;
  for (int l = 1; l <= kMaxCodeLength; ++l) {
    const auto& rows = cid_[Slot(l)];
    if (rows.empty()) continue;
    // Rows are sorted, so the front one holds the lowest code of its length; lengths are then
    // compared by OrderKey.
    const std::uint64_t order = OrderKey(l, rows.front().lo);
    if (!found || order < best) {
      found = true;
      best = order;
      length = l;
      value = rows.front().lo;
    }
  }
  return found;
}

}  // namespace Core
