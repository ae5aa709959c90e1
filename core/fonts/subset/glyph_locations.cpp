/*
 * Finds glyph outlines in a TrueType face by reading pairs of 'loca' offsets into 'glyf'. Read
 * checks once that 'loca' covers the glyph count, and the offset lookups rely on that; where an
 * offset leads is checked only when a glyph's bytes are fetched.
 */
#include "core/fonts/subset/glyph_locations.h"

#include "core/fonts/subset/sfnt_font.h"

namespace Core {

std::optional<GlyphLocations> GlyphLocations::Read(const SfntFont& font) {
  auto glyf = font.GetTable(SfntTag("glyf"));
  auto loca = font.GetTable(SfntTag("loca"));
  auto head = font.GetTable(SfntTag("head"));
  auto maxp = font.GetTable(SfntTag("maxp"));
  if (!glyf || !loca || !head || !maxp || !SfntFits(*head, 50, 2) || !SfntFits(*maxp, 4, 2)) return std::nullopt;
  GlyphLocations locations;
  locations.glyf_ = *glyf;
  locations.loca_ = *loca;
  locations.glyphCount_ = SfntU16(*maxp, 4);
  locations.longFormat_ = SfntU16(*head, 50) != 0;
  std::size_t entry = locations.longFormat_ ? 4 : 2;
  // 100 glyphs with short offsets need 101 entries, 202 bytes.
  if (!SfntFits(*loca, 0, (std::size_t{locations.glyphCount_} + 1) * entry)) return std::nullopt;
  return locations;
}

std::uint32_t GlyphLocations::GetOffset(std::uint32_t glyph) const {
  // An index equal to the glyph count is allowed: its entry is the end of the last glyph.
  if (glyph > glyphCount_) return 0;
  return longFormat_ ? SfntU32(loca_, std::size_t{glyph} * 4)
                     : std::uint32_t{SfntU16(loca_, std::size_t{glyph} * 2)} * 2;
}

std::uint32_t GlyphLocations::GetLength(std::uint32_t glyph) const {
  if (glyph >= glyphCount_) return 0;
  std::uint32_t start = GetOffset(glyph);
  std::uint32_t end = GetOffset(glyph + 1);
  return end > start ? end - start : 0;
}

std::optional<SfntBytes> GlyphLocations::GetGlyph(std::uint32_t glyph) const {
  if (glyph >= glyphCount_) return std::nullopt;
  std::uint32_t start = GetOffset(glyph);
  std::uint32_t end = GetOffset(glyph + 1);
  // The order is tested first because the unsigned difference would wrap. An empty glyph gives an
  // empty span, not none.
  if (end < start || !SfntFits(glyf_, start, end - start)) return std::nullopt;
  return glyf_.subspan(start, end - start);
}

std::vector<std::uint32_t> GlyphLocations::GetComponents(SfntBytes glyph) {
  std::vector<std::uint32_t> components;
  // A negative contour count marks a composite.
  if (glyph.size() < 10 || static_cast<std::int16_t>(SfntU16(glyph, 0)) >= 0) return components;
  constexpr std::uint16_t kWords = 0x0001, kScale = 0x0008, kMore = 0x0020, kXYScale = 0x0040, kTwoByTwo = 0x0080;
  std::size_t at = 10;
  // Preset so that the first record is read.
  std::uint16_t flags = kMore;
  while ((flags & kMore) != 0 && SfntFits(glyph, at, 4)) {
    flags = SfntU16(glyph, at);
    components.push_back(SfntU16(glyph, at + 2));
    at += 4 + ((flags & kWords) != 0 ? 4 : 2);
    if ((flags & kScale) != 0)
      at += 2;
    else if ((flags & kXYScale) != 0)
      at += 4;
    else if ((flags & kTwoByTwo) != 0)
      at += 8;
  }
  return components;
}

}  // namespace Core
