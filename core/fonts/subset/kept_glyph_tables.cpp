/*
 * Rewrites the tables that depend on the glyph set, so that they describe only the kept glyphs and
 * the face's own names. Each function reads the face and returns new bytes, or none when the
 * source can't be cut, which leaves the caller to use the original. KeptGlyphCount comes first:
 * the count it settles is the one the cut 'maxp', 'hhea' and 'hmtx' must share with the new
 * 'loca'. The character map is read into one sorted map of characters to glyphs and written out
 * again from it.
 */
#include "core/fonts/subset/kept_glyph_tables.h"

#include <map>
#include <utility>

#include "core/fonts/subset/sfnt_font.h"

namespace Core {

namespace {

// Offsets of the fields this file reads and writes.
constexpr std::size_t kMaxpGlyphCount = 4;
// The number of long metrics fills the last two bytes of the 36-byte 'hhea'.
constexpr std::size_t kHheaMetricCount = 34;
constexpr std::size_t kHheaSize = 36;
// The highest naming record kept: 0 copyright to 6 PostScript name.
constexpr std::uint16_t kLastFaceName = 6;
// A format 4 map's length is a 16-bit count of bytes: segments of 8 bytes each, one per character.
constexpr std::size_t kMostBmpCharacters = 8000;

using CharacterGlyphs = std::map<std::uint32_t, std::uint16_t>;

// Overwrites two bytes in place, high byte first. The caller must have checked that both lie
// inside `out`.
void PutU16At(std::vector<std::uint8_t>& out, std::size_t offset, std::uint32_t value) {
  out[offset] = static_cast<std::uint8_t>(value >> 8);
  out[offset + 1] = static_cast<std::uint8_t>(value);
}

// 0 stands both for a missing or short 'hhea' and for a stored count of 0; the callers take it as
// metrics that can't be cut.
std::uint32_t MetricCount(const SfntFont& font) {
  const auto hhea = font.GetTable(SfntTag("hhea"));
  return hhea && hhea->size() >= kHheaSize ? SfntU16(*hhea, kHheaMetricCount) : 0;
}

// The characters of kept glyphs in a format 4 subtable.
void ReadFormat4(SfntBytes table, const std::set<std::int32_t>& kept, CharacterGlyphs& out) {
  // The table stores twice the segment count. With 3 segments the end codes start at 14, the start
  // codes at 22 after a 2-byte pad, the deltas at 28 and the range offsets at 34.
  const std::size_t segments = SfntU16(table, 6) / 2;
  const std::size_t ends = 14, starts = ends + 2 * segments + 2, deltas = starts + 2 * segments;
  const std::size_t ranges = deltas + 2 * segments;
  // The range offsets come last of the four arrays, so this one test covers them all.
  if (!SfntFits(table, ranges, 2 * segments)) return;
  for (std::size_t i = 0; i < segments; ++i) {
    const std::uint32_t end = SfntU16(table, ends + 2 * i), start = SfntU16(table, starts + 2 * i);
    const std::uint16_t delta = SfntU16(table, deltas + 2 * i);
    const std::uint16_t rangeOffset = SfntU16(table, ranges + 2 * i);
    // 0xFFFF belongs to the closing segment and is no character. The 32-bit counter can pass an
    // end of 0xFFFF without wrapping.
    for (std::uint32_t c = start; c <= end && c < 0xFFFF; ++c) {
      std::uint32_t glyph = 0;
      if (rangeOffset == 0) {
        // The sum is taken modulo 65536, which lets a delta act as negative: character 65 with
        // delta 65475 gives glyph 4.
        glyph = (c + delta) & 0xFFFF;
      } else {
        // A range offset counts bytes from its own slot in the array, not from the start of the
        // table.
        const std::size_t at = ranges + 2 * i + rangeOffset + 2 * (c - start);
        // Later characters of the segment lie further on still, so the rest of it is given up.
        if (!SfntFits(table, at, 2)) break;
        const std::uint16_t raw = SfntU16(table, at);
        // A stored 0 means no glyph and must not have the delta added.
        glyph = raw == 0 ? 0 : (raw + delta) & 0xFFFF;
      }
      // emplace keeps the first glyph found for a character when segments overlap.
      if (glyph != 0 && kept.contains(static_cast<std::int32_t>(glyph)))
        out.emplace(c, static_cast<std::uint16_t>(glyph));
    }
  }
}

// The characters of kept glyphs in a format 12 subtable.
void ReadFormat12(SfntBytes table, const std::set<std::int32_t>& kept, CharacterGlyphs& out) {
  const std::uint32_t groups = SfntU32(table, 12);
  for (std::uint32_t g = 0; g < groups && SfntFits(table, 16 + 12 * std::size_t{g}, 12); ++g) {
    const std::size_t at = 16 + 12 * std::size_t{g};
    const std::uint32_t start = SfntU32(table, at), end = SfntU32(table, at + 4), first = SfntU32(table, at + 8);
    // A group that runs backwards or past the last Unicode code point is passed over, and the
    // groups after it are still read.
    if (end < start || end > 0x10FFFF) continue;
    // Only the kept glyphs inside the group's run are looked at, however long the run.
    const std::uint64_t last = std::uint64_t{first} + (end - start);
    for (auto it = kept.lower_bound(static_cast<std::int32_t>(std::min<std::uint64_t>(first, INT32_MAX)));
         it != kept.end() && static_cast<std::uint64_t>(*it) <= last; ++it) {
      // With characters 100 to 199 starting at glyph 10, kept glyph 15 belongs to character 105.
      // Glyph 0 is left out, as it stands for a missing character.
      if (*it != 0) out.emplace(start + (static_cast<std::uint32_t>(*it) - first), static_cast<std::uint16_t>(*it));
    }
  }
}

// Gives every character a segment of its own, with equal start and end, and lets the delta alone
// lead to the glyph, so no glyph array is needed. The map's sorted order gives the ascending end
// codes that the format's binary search needs.
std::vector<std::uint8_t> WriteFormat4(const CharacterGlyphs& map) {
  std::vector<std::pair<std::uint32_t, std::uint16_t>> bmp;
  for (const auto& [c, glyph] : map) {
    if (c < 0xFFFF) bmp.emplace_back(c, glyph);
  }
  // One more for the closing 0xFFFF segment, which is there even when the map is empty.
  const std::size_t segments = bmp.size() + 1;
  std::size_t power = 1, selector = 0;
  // Finds the largest power of two within the segment count for the search fields. 5 characters
  // make 6 segments: power 4, selector 2, search range 8, range shift 4 and a length of 64 bytes.
  while (power * 2 <= segments) {
    power *= 2;
    ++selector;
  }
  std::vector<std::uint8_t> out;
  SfntPutU16(out, 4);
  SfntPutU16(out, static_cast<std::uint32_t>(16 + 8 * segments));
  SfntPutU16(out, 0);
  SfntPutU16(out, static_cast<std::uint32_t>(2 * segments));
  SfntPutU16(out, static_cast<std::uint32_t>(2 * power));
  SfntPutU16(out, static_cast<std::uint32_t>(selector));
  SfntPutU16(out, static_cast<std::uint32_t>(2 * segments - 2 * power));
  for (const auto& entry : bmp) SfntPutU16(out, entry.first);
  SfntPutU16(out, 0xFFFF);
  SfntPutU16(out, 0);
  for (const auto& entry : bmp) SfntPutU16(out, entry.first);
  SfntPutU16(out, 0xFFFF);
  // The difference wraps to 16 bits: glyph 4 for character 65 is stored as 65475, which
  // ReadFormat4 turns back into 4.
  for (const auto& [c, glyph] : bmp) SfntPutU16(out, (glyph - c) & 0xFFFF);
  // Delta 1 takes 0xFFFF to glyph 0.
  SfntPutU16(out, 1);
  for (std::size_t i = 0; i < segments; ++i) SfntPutU16(out, 0);
  return out;
}

// Writes one 12-byte group per character, with the same start and end. It holds all characters of
// the map, those below 0xFFFF too, since a reader may use this subtable alone.
std::vector<std::uint8_t> WriteFormat12(const CharacterGlyphs& map) {
  std::vector<std::uint8_t> out;
  SfntPutU16(out, 12);
  SfntPutU16(out, 0);
  SfntPutU32(out, static_cast<std::uint32_t>(16 + 12 * map.size()));
  SfntPutU32(out, 0);
  SfntPutU32(out, static_cast<std::uint32_t>(map.size()));
  for (const auto& [c, glyph] : map) {
    SfntPutU32(out, c);
    SfntPutU32(out, c);
    SfntPutU32(out, glyph);
  }
  return out;
}

// Composite glyph component flags.
constexpr std::uint16_t kArgsAreWords = 0x0001;
constexpr std::uint16_t kHasScale = 0x0008;
constexpr std::uint16_t kMoreComponents = 0x0020;
constexpr std::uint16_t kHasXYScale = 0x0040;
constexpr std::uint16_t kHasTwoByTwo = 0x0080;
// Says that instructions follow the last component record.
constexpr std::uint16_t kHasInstructions = 0x0100;
// A glyph header: contour count and bounding box.
constexpr std::size_t kGlyphHeader = 10;

}  // namespace

std::optional<std::vector<std::uint8_t>> WithoutInstructions(SfntBytes glyph) {
  if (glyph.size() < kGlyphHeader) return std::nullopt;
  const auto contours = static_cast<std::int16_t>(SfntU16(glyph, 0));
  std::vector<std::uint8_t> out;
  if (contours >= 0) {
    // The instruction length follows the contour end points, two bytes each. With 2 contours it
    // sits at 24 - 10 = 14; with 20 instruction bytes the flags and coordinates start at 36, so
    // bytes 0 to 13, a zero length and everything from 36 on are kept.
    const std::size_t lengthAt = kGlyphHeader + 2 * static_cast<std::size_t>(contours);
    if (!SfntFits(glyph, lengthAt, 2)) return std::nullopt;
    const std::size_t rest = lengthAt + 2 + SfntU16(glyph, lengthAt);
    if (rest > glyph.size()) return std::nullopt;
    out.assign(glyph.begin(), glyph.begin() + static_cast<std::ptrdiff_t>(lengthAt));
    SfntPutU16(out, 0);
    out.insert(out.end(), glyph.begin() + static_cast<std::ptrdiff_t>(rest), glyph.end());
    return out;
  }
  // Starting from a full copy keeps positions the same in `glyph` and `out`, so flags can be
  // changed in place while the records are walked.
  out.assign(glyph.begin(), glyph.end());
  std::size_t at = kGlyphHeader;
  for (;;) {
    if (!SfntFits(glyph, at, 4)) return std::nullopt;
    const std::uint16_t flags = SfntU16(glyph, at);
    // With the flag left set, a reader would look for an instruction length where the glyph now
    // ends.
    PutU16At(out, at, flags & ~kHasInstructions);
    std::size_t size = 4 + ((flags & kArgsAreWords) ? 4 : 2);
    if (flags & kHasScale) size += 2;
    if (flags & kHasXYScale) size += 4;
    if (flags & kHasTwoByTwo) size += 8;
    if (!SfntFits(glyph, at, size)) return std::nullopt;
    at += size;
    if (!(flags & kMoreComponents)) break;
  }
  // The instructions after the last component go.
  out.resize(at);
  return out;
}

// Returns the full count whenever cutting is impossible or gains nothing, which tells BuildFont to
// leave the metrics tables alone.
std::uint32_t KeptGlyphCount(const SfntFont& font, std::uint32_t glyphCount, const std::set<std::int32_t>& kept) {
  if (kept.empty()) return glyphCount;
  const auto count = static_cast<std::uint32_t>(*kept.rbegin()) + 1;
  if (count >= glyphCount) return glyphCount;
  const auto maxp = font.GetTable(SfntTag("maxp"));
  const auto hmtx = font.GetTable(SfntTag("hmtx"));
  const std::uint32_t metrics = MetricCount(font);
  if (!maxp || maxp->size() < kMaxpGlyphCount + 2 || !hmtx || metrics == 0) return glyphCount;
  // Glyphs past the long metrics have only a 2-byte bearing. For 401 glyphs and 300 long metrics
  // that is 1200 + 202 = 1402 bytes.
  const std::size_t needed =
      metrics >= count ? 4 * std::size_t{count} : 4 * std::size_t{metrics} + 2 * (count - metrics);
  return hmtx->size() >= needed ? count : glyphCount;
}

std::optional<std::vector<std::uint8_t>> CutMaximumProfile(const SfntFont& font, std::uint32_t count) {
  const auto maxp = font.GetTable(SfntTag("maxp"));
  if (!maxp || maxp->size() < kMaxpGlyphCount + 2) return std::nullopt;
  std::vector<std::uint8_t> out(maxp->begin(), maxp->end());
  // The other limits in 'maxp' stay as they were: no kept glyph grows, so they still hold as upper
  // bounds.
  PutU16At(out, kMaxpGlyphCount, count);
  return out;
}

std::optional<std::pair<std::vector<std::uint8_t>, std::vector<std::uint8_t>>> CutMetrics(const SfntFont& font,
                                                                                          std::uint32_t count) {
  const auto hhea = font.GetTable(SfntTag("hhea"));
  const auto hmtx = font.GetTable(SfntTag("hmtx"));
  const std::uint32_t metrics = MetricCount(font);
  if (!hhea || !hmtx || metrics == 0) return std::nullopt;
  // For 401 glyphs, 300 long metrics in the face stay 300 and 101 bearings follow, while 500 are
  // cut to 401 with no bearings after them.
  const std::uint32_t longMetrics = std::min(metrics, count);
  const std::size_t longBytes = 4 * std::size_t{longMetrics};
  const std::size_t shortBytes = 2 * std::size_t{count - longMetrics};
  // The bearings after the long metrics start where the face's own long metrics end.
  const std::size_t shortFrom = 4 * std::size_t{metrics};
  if (!SfntFits(*hmtx, 0, longBytes) || (shortBytes > 0 && !SfntFits(*hmtx, shortFrom, shortBytes)))
    return std::nullopt;
  std::vector<std::uint8_t> header(hhea->begin(), hhea->end());
  PutU16At(header, kHheaMetricCount, longMetrics);
  std::vector<std::uint8_t> table(hmtx->begin(), hmtx->begin() + static_cast<std::ptrdiff_t>(longBytes));
  table.insert(table.end(), hmtx->begin() + static_cast<std::ptrdiff_t>(shortFrom),
               hmtx->begin() + static_cast<std::ptrdiff_t>(shortFrom + shortBytes));
  return std::make_pair(std::move(header), std::move(table));
}

// BuildFont passes the covered set here, so a requested space keeps its character although it has
// no outline.
std::optional<std::vector<std::uint8_t>> KeptCharacterMap(const SfntFont& font, const std::set<std::int32_t>& kept) {
  const auto cmap = font.GetTable(SfntTag("cmap"));
  if (!cmap) return std::nullopt;
  std::optional<SfntBytes> full, bmp;
  const std::size_t count = SfntU16(*cmap, 2);
  for (std::size_t i = 0; i < count && SfntFits(*cmap, 4 + 8 * i, 8); ++i) {
    const std::uint16_t platform = SfntU16(*cmap, 4 + 8 * i), encoding = SfntU16(*cmap, 6 + 8 * i);
    const std::size_t offset = SfntU32(*cmap, 8 + 8 * i);
    if (!SfntFits(*cmap, offset, 4)) continue;
    const bool unicode = platform == 0 || (platform == 3 && (encoding == 1 || encoding == 10));
    // A face with only other encodings, such as a Windows symbol map, ends in none, and its own
    // 'cmap' is used whole.
    if (!unicode) continue;
    const std::uint16_t format = SfntU16(*cmap, offset);
    const SfntBytes table = cmap->subspan(offset);
    // The first subtable of each format wins. Format 12 is preferred below because it can hold
    // characters past 0xFFFF.
    if (format == 12 && !full) full = table;
    if (format == 4 && !bmp) bmp = table;
  }
  CharacterGlyphs map;
  if (full) {
    ReadFormat12(*full, kept, map);
  } else if (bmp) {
    ReadFormat4(*bmp, kept, map);
  } else {
    return std::nullopt;
  }
  const auto beyond = map.lower_bound(0xFFFF);
  // At the limit the format 4 length is 16 + 8 * 8001 = 64024, which still fits its 16-bit field.
  if (static_cast<std::size_t>(std::distance(map.begin(), beyond)) > kMostBmpCharacters) return std::nullopt;
  const bool wide = beyond != map.end();
  const std::vector<std::uint8_t> format4 = WriteFormat4(map);
  std::vector<std::uint8_t> out;
  SfntPutU16(out, 0);
  SfntPutU16(out, wide ? 2 : 1);
  // Subtables start after the 4-byte header and 8 bytes per record: at 12 for one, at 20 for two.
  const std::size_t first = 4 + 8 * (wide ? 2 : 1);
  SfntPutU16(out, 3);
  SfntPutU16(out, 1);
  SfntPutU32(out, static_cast<std::uint32_t>(first));
  if (wide) {
    SfntPutU16(out, 3);
    SfntPutU16(out, 10);
    SfntPutU32(out, static_cast<std::uint32_t>(first + format4.size()));
  }
  out.insert(out.end(), format4.begin(), format4.end());
  if (wide) {
    const std::vector<std::uint8_t> format12 = WriteFormat12(map);
    out.insert(out.end(), format12.begin(), format12.end());
  }
  return out;
}

std::optional<std::vector<std::uint8_t>> FaceNames(const SfntFont& font) {
  const auto names = font.GetTable(SfntTag("name"));
  if (!names || names->size() < 6) return std::nullopt;
  const std::size_t count = SfntU16(*names, 2), storage = SfntU16(*names, 4);
  std::vector<std::uint8_t> records, strings;
  std::size_t kept = 0;
  for (std::size_t i = 0; i < count && SfntFits(*names, 6 + 12 * i, 12); ++i) {
    const std::size_t record = 6 + 12 * i;
    if (SfntU16(*names, record + 6) > kLastFaceName) continue;
    const std::size_t length = SfntU16(*names, record + 8), offset = storage + SfntU16(*names, record + 10);
    // Also skips a string that would push the stored total past what the 16-bit offsets can reach;
    // a shorter one later may still fit.
    if (!SfntFits(*names, offset, length) || strings.size() + length > 0xFFFF) continue;
    // The first 8 bytes (platform, encoding, language, name id) are copied; length and offset are
    // written anew because the strings are packed again. Strings of 10 and 24 bytes get offsets 0
    // and 10.
    records.insert(records.end(), names->begin() + static_cast<std::ptrdiff_t>(record),
                   names->begin() + static_cast<std::ptrdiff_t>(record + 8));
    SfntPutU16(records, static_cast<std::uint32_t>(length));
    SfntPutU16(records, static_cast<std::uint32_t>(strings.size()));
    strings.insert(strings.end(), names->begin() + static_cast<std::ptrdiff_t>(offset),
                   names->begin() + static_cast<std::ptrdiff_t>(offset + length));
    ++kept;
  }
  if (kept == 0) return std::nullopt;
  std::vector<std::uint8_t> out;
  SfntPutU16(out, 0);
  SfntPutU16(out, static_cast<std::uint32_t>(kept));
  // The strings start right after the records: at 66 for 5 records.
  SfntPutU16(out, static_cast<std::uint32_t>(6 + records.size()));
  out.insert(out.end(), records.begin(), records.end());
  out.insert(out.end(), strings.begin(), strings.end());
  return out;
}

}  // namespace Core
