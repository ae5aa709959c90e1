#pragma once
// Subsetting of a TrueType program (a single font or one face of a collection) to the glyphs a
// document uses. Glyph ids stay: every glyph that is not kept becomes empty and the glyph count
// ends after the last kept glyph, so a CID-to-glyph map made for the source stays valid for every
// glyph it draws. Kept are the tables that a PDF consumer needs to draw TrueType glyphs, those
// indexed by glyph, the character map and the naming table cut down to the kept glyphs and the
// face's names, the glyphs without their hinting instructions (KeptGlyphTables); OS/2, post, the
// hinting programs and the layout tables go.

#include <cstdint>
#include <optional>
#include <set>
#include <span>
#include <string_view>
#include <vector>

#include "core/fonts/subset/sfnt_font.h"

namespace Core {

class GlyphLocations;
class SfntFontBuilder;

// The subset font program's byte count, its bytes in `out`; 0 when nothing was subset (missing
// arguments, no outlines in 'glyf', nothing kept) with `out` untouched; -1 when no font loads
// from the bytes. `fontName` picks the face of a collection (see FontHasName); null or empty
// takes the first face.
int SubsetTrueTypeProgram(const char* fontName, std::span<const std::uint8_t> fontData,
                          std::span<const std::uint32_t> glyphIds, std::vector<std::uint8_t>& out);

// As SubsetTrueTypeProgram, with the face of a collection given by its index (the one FreeType
// opened for drawing and measuring); -1 for an index the bytes do not hold.
int SubsetTrueTypeFace(std::span<const std::uint8_t> fontData, long faceIndex, std::span<const std::uint32_t> glyphIds,
                       std::vector<std::uint8_t>& out);

class FontSubsetter {
 public:
  // Reads the faces of `data` in place (the bytes must outlive the subsetter) and selects one.
  bool Load(const char* fontName, std::span<const std::uint8_t> data);
  bool Load(std::span<const std::uint8_t> data, long faceIndex);
  int Subset(std::span<const std::uint32_t> glyphIds, std::vector<std::uint8_t>& out);

  const SfntFont* GetSelectedFont() const { return selected_ ? &*selected_ : nullptr; }

 private:
  // `covered`: the kept glyphs and the requested ones without outlines, whose metrics and
  // characters stay.
  std::optional<SfntFontBuilder> BuildFont(const std::set<std::int32_t>& kept, const std::set<std::int32_t>& covered,
                                           const GlyphLocations& locations) const;

  bool loaded_ = false;
  std::optional<SfntFont> selected_;
};

// The face named `name`, else the first; none when there is no face.
std::optional<SfntFont> SelectFont(std::vector<SfntFont> fonts, std::string_view name);

// Whether a name the face builds from its naming table (family and subfamily, full name,
// typographic or WWS family and subfamily, per platform, encoding and language, joined without
// a separator) equals `name`, or `name` + " Regular", without regard to case.
bool FontHasName(std::string_view name, const SfntFont& font);

// {0} and the requested ids, and the components of kept composites, recursively; empty glyphs and
// ids outside the font are left out. False for a request without ids.
bool CollectGlyphs(const GlyphLocations& locations, std::span<const std::uint32_t> glyphIds,
                   std::set<std::int32_t>& kept);

// New 'glyf' and 'loca' tables for the first `count` glyphs (at most the face's) that hold the
// kept glyphs' bytes at their own ids, without their instructions; `hinted` tells whether a glyph
// had to keep its bytes as they were.
bool CopyGlyphs(SfntFontBuilder& builder, const GlyphLocations& locations, const std::set<std::int32_t>& kept,
                std::uint32_t count, bool& hinted);

}  // namespace Core
