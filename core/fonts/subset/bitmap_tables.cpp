/*
 * Shrinks a font's embedded bitmap tables to the glyphs in a kept set. SubsetBitmapTables picks a
 * data and location table pair, ReadStrikes checks and indexes the location table in place,
 * PruneBitmapStrikes selects the images to keep, and RebuildBitmapIndex writes both tables anew.
 * The intermediate structures hold spans and pointers into the stage before them, so the source
 * bytes and the strikes vector must stay alive until the rebuild ends. A failed stage yields an
 * empty optional or list, and then nothing is added to the builder.
 */
#include "core/fonts/subset/bitmap_tables.h"

#include <algorithm>
#include <map>
#include <optional>
#include <vector>

#include "core/fonts/subset/sfnt_font.h"
#include "core/fonts/subset/sfnt_font_builder.h"

namespace Core {

namespace {

constexpr std::size_t kLocationHeader = 8;
constexpr std::size_t kSizeRecord = 48;
constexpr std::size_t kDataHeader = 4;

struct ImageInfo {
  // Already absolute: GetImage adds the subtable's imageDataOffset to the glyph's own offset.
  std::uint32_t offset = 0;  // in the source data table
  std::uint32_t length = 0;
};

// One index subtable of the source location table, read in place.
struct IndexSubTable {
  std::uint16_t first = 0;
  std::uint16_t last = 0;
  std::uint16_t indexFormat = 0;
  std::uint16_t imageFormat = 0;
  std::uint32_t imageDataOffset = 0;
  SfntBytes body;  // after the 8-byte header, to the end of the location table

  // The image of a glyph of the range; none when the subtable has none for it.
  std::optional<ImageInfo> GetImage(std::uint16_t glyph) const {
    // The glyph must not be below first, or the subtraction would wrap to a huge index.
    // PruneBitmapStrikes ensures this by starting at lower_bound(first).
    std::size_t index = glyph - first;
    switch (indexFormat) {
      case 1:
      case 3: {
        // Both formats store one offset per glyph plus a closing one, 4 bytes wide in format 1 and
        // 2 in format 3. An image's length is the distance to the next offset, so the check covers
        // entry index + 1. With first 10, glyph 12 and format 3, the offsets are read at bytes 4
        // and 6.
        std::size_t size = indexFormat == 1 ? 4 : 2;
        if (!SfntFits(body, (index + 1) * size, size)) return std::nullopt;
        auto at = [&](std::size_t i) { return size == 4 ? SfntU32(body, i * size) : SfntU16(body, i * size); };
        std::uint32_t start = at(index), end = at(index + 1);
        if (end < start) return std::nullopt;
        return ImageInfo{imageDataOffset + start, end - start};
      }
      case 2:
        // Every image has the same size, stored at the start of the body, so the position is a
        // plain multiple: index 3 with size 20 lies 60 bytes past imageDataOffset.
        return ImageInfo{static_cast<std::uint32_t>(imageDataOffset + index * SfntU32(body, 0)), SfntU32(body, 0)};
      case 4: {
        std::uint32_t count = SfntU32(body, 0);
        // The array holds count + 1 pairs of glyph and offset, because the last image needs a
        // following offset to end at. The count is widened before adding one, so that the sum is
        // not taken in 32 bits.
        if (!SfntFits(body, 4, (std::size_t{count} + 1) * 4)) return std::nullopt;
        // Lower-bound search over pairs sorted by glyph; low ends at the first pair whose glyph is
        // not below the wanted one, or at count when there is none.
        std::uint32_t low = 0, high = count;
        while (low < high) {
          std::uint32_t middle = low + (high - low) / 2;
          if (SfntU16(body, 4 + std::size_t{middle} * 4) < glyph)
            low = middle + 1;
          else
            high = middle;
        }
        if (low >= count || SfntU16(body, 4 + std::size_t{low} * 4) != glyph) return std::nullopt;
        // Within the pair at 4 + low * 4, the offset sits 2 bytes in. The next pair's offset, 4
        // bytes further on, is this image's end.
        std::uint32_t start = SfntU16(body, 6 + std::size_t{low} * 4);
        std::uint32_t end = SfntU16(body, 10 + std::size_t{low} * 4);
        if (end < start) return std::nullopt;
        return ImageInfo{imageDataOffset + start, end - start};
      }
      case 5: {
        // The body holds the common image size at 0, eight bytes of shared metrics at 4, the glyph
        // count at 12 and the glyph list from 16. A glyph's place in that list, not its distance
        // from first, selects the image.
        std::uint32_t size = SfntU32(body, 0);
        std::uint32_t count = SfntU32(body, 12);
        if (!SfntFits(body, 16, std::size_t{count} * 2)) return std::nullopt;
        for (std::uint32_t i = 0; i < count; ++i) {
          if (SfntU16(body, 16 + std::size_t{i} * 2) == glyph)
            return ImageInfo{static_cast<std::uint32_t>(imageDataOffset + std::size_t{i} * size), size};
        }
        return std::nullopt;
      }
      default: return std::nullopt;
    }
  }
};

// One bitmap size of the font. Both members view the source location table and own none of its
// bytes.
struct Strike {
  SfntBytes record;  // the 48-byte size record
  std::vector<IndexSubTable> subTables;
};

std::optional<std::vector<Strike>> ReadStrikes(SfntBytes location) {
  std::uint32_t count = SfntU32(location, 4);
  // Checked before the vector is allocated, so a count larger than the table can hold is rejected
  // without reserving memory for it.
  if (!SfntFits(location, kLocationHeader, std::size_t{count} * kSizeRecord)) return std::nullopt;
  std::vector<Strike> strikes(count);
  for (std::uint32_t s = 0; s < count; ++s) {
    Strike& strike = strikes[s];
    strike.record = location.subspan(kLocationHeader + s * kSizeRecord, kSizeRecord);
    std::uint32_t arrayOffset = SfntU32(strike.record, 0);
    std::uint32_t tables = SfntU32(strike.record, 8);
    if (!SfntFits(location, arrayOffset, std::size_t{tables} * 8)) return std::nullopt;
    strike.subTables.reserve(tables);
    for (std::uint32_t t = 0; t < tables; ++t) {
      std::size_t entry = arrayOffset + std::size_t{t} * 8;
      // The stored offset counts from the start of this strike's subtable array, not from the
      // start of the location table. RebuildBitmapIndex writes it the same way.
      std::size_t header = std::size_t{arrayOffset} + SfntU32(location, entry + 4);
      if (!SfntFits(location, header, 8)) return std::nullopt;
      IndexSubTable table;
      table.first = SfntU16(location, entry);
      table.last = SfntU16(location, entry + 2);
      table.indexFormat = SfntU16(location, header);
      table.imageFormat = SfntU16(location, header + 2);
      table.imageDataOffset = SfntU32(location, header + 4);
      // An array entry gives no length for its subtable, so the body runs to the end of the table
      // and GetImage works out how much of it each format uses.
      table.body = location.subspan(header + 8);
      strike.subTables.push_back(table);
    }
  }
  return strikes;
}

// An index subtable of the new layout: its kept images in ascending glyph order.
struct NewSubTable {
  // Points into the vector given to PruneBitmapStrikes, which must be neither destroyed nor
  // resized while this is in use.
  const IndexSubTable* source = nullptr;
  std::vector<std::pair<std::uint16_t, ImageInfo>> images;
};

struct NewStrike {
  const Strike* source = nullptr;
  std::vector<NewSubTable> subTables;
};

// Drops strikes and subtables without a kept glyph (by range first, so that image information
// is fetched only for kept glyphs inside ranges that remain) and collects the kept images.
std::vector<NewStrike> PruneBitmapStrikes(const std::vector<Strike>& strikes, const std::set<std::int32_t>& kept) {
  std::vector<NewStrike> result;
  for (const Strike& strike : strikes) {
    // Bytes 40 and 42 of the size record hold the strike's first and last glyph; a strike whose
    // range misses every kept glyph is skipped without looking at its subtables.
    if (!RangeHasGlyph(SfntU16(strike.record, 40), SfntU16(strike.record, 42), kept)) continue;
    NewStrike newStrike{&strike, {}};
    for (const IndexSubTable& table : strike.subTables) {
      if (!RangeHasGlyph(table.first, table.last, kept)) continue;
      NewSubTable newTable{&table, {}};
      // Walks only the kept glyphs inside the range. The set is ordered, so the images come out in
      // ascending glyph order, which the rebuilt glyph lists and the front() and back() range ends
      // rely on.
      for (auto it = kept.lower_bound(table.first); it != kept.end() && *it <= table.last; ++it) {
        auto image = table.GetImage(static_cast<std::uint16_t>(*it));
        // In the offset-array formats a glyph without a bitmap has two equal offsets, hence length
        // zero, and is treated like a missing one.
        if (image && image->length != 0) newTable.images.emplace_back(static_cast<std::uint16_t>(*it), *image);
      }
      // A subtable left without images would describe glyphs it has no data for.
      if (!newTable.images.empty()) newStrike.subTables.push_back(std::move(newTable));
    }
    if (!newStrike.subTables.empty()) result.push_back(std::move(newStrike));
  }
  return result;
}

void CopyBigMetrics(SfntBytes source, std::vector<std::uint8_t>& out) {
  // Writes exactly eight bytes, padding a short source with zeros, so that the fields after the
  // metrics keep their positions.
  for (std::size_t i = 0; i < 8; ++i) out.push_back(i < source.size() ? source[i] : 0);
}

// Index format 4 over images laid out from `imageOffset`; none when its 16-bit offsets overflow.
std::optional<std::vector<std::uint8_t>> MakeIndexFormat4(const NewSubTable& table, std::uint32_t imageOffset,
                                                          std::uint32_t& size) {
  std::vector<std::uint8_t> out;
  SfntPutU16(out, 4);
  SfntPutU16(out, table.source->imageFormat);
  SfntPutU32(out, imageOffset);
  SfntPutU32(out, static_cast<std::uint32_t>(table.images.size()));
  std::uint32_t sum = 0;
  for (const auto& [glyph, image] : table.images) {
    SfntPutU16(out, glyph);
    // The running sum before this image is its offset from imageOffset. Images of 100 and 50 bytes
    // get offsets 0 and 100, and the closing pair gets 150.
    SfntPutU16(out, sum);
    sum += image.length;
    if (sum > 0xFFFF) return std::nullopt;
  }
  // The closing pair gives the last image its end. It is not part of the count written above, just
  // as GetImage expects.
  SfntPutU16(out, 0xFFFF);
  SfntPutU16(out, sum);
  size = sum;
  return out;
}

std::vector<std::uint8_t> MakeIndexFormat5(const NewSubTable& table, std::uint32_t imageOffset, std::uint32_t& size) {
  std::vector<std::uint8_t> out;
  SfntPutU16(out, 5);
  SfntPutU16(out, table.source->imageFormat);
  SfntPutU32(out, imageOffset);
  // Source formats 2 and 5 both begin with the image size and the shared metrics, so the same
  // reads serve either. Format 5 is written because the kept glyphs may have gaps, which format 2
  // cannot express.
  SfntPutU32(out, SfntU32(table.source->body, 0));
  // The start is capped at the body's size because subspan must not begin past the end.
  CopyBigMetrics(table.source->body.subspan(std::min<std::size_t>(4, table.source->body.size())), out);
  SfntPutU32(out, static_cast<std::uint32_t>(table.images.size()));
  std::uint32_t sum = 0;
  for (const auto& [glyph, image] : table.images) {
    SfntPutU16(out, glyph);
    sum += image.length;
  }
  size = sum;
  return out;
}

struct NewTables {
  std::vector<std::uint8_t> data;
  std::vector<std::uint8_t> location;
};

// Lays the kept images out strike by strike and subtable by subtable after the data header, in
// the order the rewritten index subtables describe them.
std::optional<NewTables> RebuildBitmapIndex(SfntBytes data, SfntBytes location, const std::vector<NewStrike>& strikes) {
  NewTables tables;
  tables.data.assign(data.begin(), data.begin() + kDataHeader);
  auto& loc = tables.location;
  loc.assign(location.begin(), location.begin() + 4);
  SfntPutU32(loc, static_cast<std::uint32_t>(strikes.size()));
  // All size records come first and are reserved now; they are filled in once each strike's
  // subtables have been placed behind them.
  loc.resize(kLocationHeader + strikes.size() * kSizeRecord);
  for (std::size_t s = 0; s < strikes.size(); ++s) {
    const NewStrike& strike = strikes[s];
    std::size_t arrayOffset = loc.size();
    std::size_t count = strike.subTables.size();
    loc.resize(loc.size() + count * 8);
    for (std::size_t t = 0; t < count; ++t) {
      const NewSubTable& table = strike.subTables[t];
      // Must be taken before this subtable's images are appended, since it is where the first of
      // them will land.
      auto imageOffset = static_cast<std::uint32_t>(tables.data.size());
      std::uint32_t size = 0;
      std::optional<std::vector<std::uint8_t>> bytes;
      // Fixed-size formats keep their common size and metrics in format 5. The rest become format
      // 4, which lists glyphs explicitly and so copes with gaps; formats GetImage does not know
      // yield no images and never get here.
      switch (table.source->indexFormat) {
        case 2:
        case 5: bytes = MakeIndexFormat5(table, imageOffset, size); break;
        default: bytes = MakeIndexFormat4(table, imageOffset, size); break;
      }
      if (!bytes) return std::nullopt;
      for (const auto& [glyph, image] : table.images) {
        if (!SfntFits(data, image.offset, image.length)) return std::nullopt;
        tables.data.insert(tables.data.end(), data.begin() + image.offset, data.begin() + image.offset + image.length);
      }
      std::size_t entry = arrayOffset + t * 8;
      loc[entry] = static_cast<std::uint8_t>(table.images.front().first >> 8);
      loc[entry + 1] = static_cast<std::uint8_t>(table.images.front().first);
      loc[entry + 2] = static_cast<std::uint8_t>(table.images.back().first >> 8);
      loc[entry + 3] = static_cast<std::uint8_t>(table.images.back().first);
      // The subtable is about to be appended, so the current end is its start. With two subtables
      // the array takes 16 bytes, and the first offset is therefore 16.
      SfntSetU32(loc, entry + 4, static_cast<std::uint32_t>(loc.size() - arrayOffset));
      loc.insert(loc.end(), bytes->begin(), bytes->end());
      // Pads to a multiple of four, so the next subtable or array starts aligned: a size of 22
      // becomes 24.
      loc.resize((loc.size() + 3) & ~std::size_t{3}, 0);
    }
    // The size record: a copy with the new array offset, size, count and glyph range.
    std::size_t record = kLocationHeader + s * kSizeRecord;
    // The copy carries over the fields that do not depend on the glyph set; it must precede the
    // writes below, which would otherwise be overwritten.
    std::copy(strike.source->record.begin(), strike.source->record.end(),
              loc.begin() + static_cast<std::ptrdiff_t>(record));
    SfntSetU32(loc, record, static_cast<std::uint32_t>(arrayOffset));
    SfntSetU32(loc, record + 4, static_cast<std::uint32_t>(loc.size() - arrayOffset));
    SfntSetU32(loc, record + 8, static_cast<std::uint32_t>(count));
    // Subtables keep their source order, which need not follow glyph order, so the strike's range
    // is taken as the minimum and maximum over all of them.
    std::uint16_t first = strike.subTables.front().images.front().first;
    std::uint16_t last = strike.subTables.back().images.back().first;
    for (const NewSubTable& table : strike.subTables) {
      first = std::min(first, table.images.front().first);
      last = std::max(last, table.images.back().first);
    }
    loc[record + 40] = static_cast<std::uint8_t>(first >> 8);
    loc[record + 41] = static_cast<std::uint8_t>(first);
    loc[record + 42] = static_cast<std::uint8_t>(last >> 8);
    loc[record + 43] = static_cast<std::uint8_t>(last);
  }
  return tables;
}

}  // namespace

bool RangeHasGlyph(std::int64_t first, std::int64_t last, const std::set<std::int32_t>& kept) {
  if (first > last) return false;
  // The smallest kept glyph not below first decides the answer. With 3 and 40 kept, the range 10
  // to 39 finds 40, which is above last, so the result is false. Clamping makes the 64-bit bound
  // fit the set's key type.
  auto it = kept.lower_bound(static_cast<std::int32_t>(std::clamp<std::int64_t>(first, INT32_MIN, INT32_MAX)));
  return it != kept.end() && *it <= last;
}

BitmapSubsetResult SubsetBitmapTables(const SfntFont& font, SfntFontBuilder& builder,
                                      const std::set<std::int32_t>& kept) {
  std::uint32_t dataTag = SfntTag("EBDT"), locationTag = SfntTag("EBLC");
  bool standard = true;
  // A pair counts only when both of its tables exist; a data table without its location table is
  // passed over.
  if (!font.HasTable(dataTag) || !font.HasTable(locationTag)) {
    dataTag = SfntTag("bdat");
    locationTag = SfntTag("bloc");
    standard = false;
    if (!font.HasTable(dataTag) || !font.HasTable(locationTag)) return BitmapSubsetResult::None;
  }
  // When the standard pair is used, the caller is told to drop the other group even if the tables
  // turn out too small to subset.
  const auto kept_result = standard ? BitmapSubsetResult::RemoveApple : BitmapSubsetResult::None;
  SfntBytes data = *font.GetTable(dataTag);
  SfntBytes location = *font.GetTable(locationTag);
  if (data.size() + location.size() < kBitmapSubsetThreshold) return kept_result;

  std::optional<NewTables> tables;
  // RebuildBitmapIndex copies the leading four bytes of both tables unchecked, and ReadStrikes
  // reads the strike count after them, so these minimum sizes must hold first.
  if (data.size() >= kDataHeader && location.size() >= kLocationHeader) {
    if (auto strikes = ReadStrikes(location)) {
      std::vector<NewStrike> pruned = PruneBitmapStrikes(*strikes, kept);
      if (!pruned.empty()) tables = RebuildBitmapIndex(data, location, pruned);
    }
  }
  if (!tables) return standard ? BitmapSubsetResult::RemoveBoth : BitmapSubsetResult::RemoveStandard;
  builder.AddTable(dataTag, std::move(tables->data));
  builder.AddTable(locationTag, std::move(tables->location));
  return kept_result;
}

}  // namespace Core
