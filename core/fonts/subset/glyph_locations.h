#pragma once
// The 'loca' table of a TrueType face over its 'glyf' table: the glyph count from 'maxp', each
// glyph's offset and length, its bytes, and the components of a composite glyph.

#include <cstdint>
#include <optional>
#include <vector>

#include "core/fonts/subset/sfnt_bytes.h"

namespace Core {

class SfntFont;

class GlyphLocations {
 public:
  // None when the face lacks 'glyf', 'loca', 'head' or 'maxp', or when 'loca' is too short for
  // the glyph count.
  static std::optional<GlyphLocations> Read(const SfntFont& font);

  std::uint32_t GetGlyphCount() const { return glyphCount_; }
  bool IsLongFormat() const { return longFormat_; }
  std::uint32_t GetOffset(std::uint32_t glyph) const;
  std::uint32_t GetLength(std::uint32_t glyph) const;
  // The glyph's bytes; none when its location reaches outside 'glyf' or runs backwards.
  std::optional<SfntBytes> GetGlyph(std::uint32_t glyph) const;

  // The component glyph indices of a composite glyph's bytes, in order; empty for a simple glyph.
  // A component record cut off by the end of the bytes ends the list.
  static std::vector<std::uint32_t> GetComponents(SfntBytes glyph);

 private:
  SfntBytes glyf_;
  SfntBytes loca_;
  std::uint32_t glyphCount_ = 0;
  bool longFormat_ = false;
};

}  // namespace Core
