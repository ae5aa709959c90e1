#pragma once
// Subsetting of the embedded bitmap tables (EBDT/EBLC, or Apple's bdat/bloc): strikes and index
// subtables without a kept glyph go, the images of kept glyphs are laid out again and the index
// subtables rewritten over them.

#include <cstdint>
#include <set>

namespace Core {

class SfntFont;
class SfntFontBuilder;

// What the caller must still drop from the kept tables.
enum class BitmapSubsetResult {
  None = 0,  // nothing to remove
  RemoveApple = 1,  // the 'bdat' group
  RemoveBoth = 2,  // both groups
  RemoveStandard = 3,  // the 'EBDT' group
};

// Below this many bytes of data and location table together the tables are copied whole.
inline constexpr std::size_t kBitmapSubsetThreshold = 16384;

// Puts the subset data and location tables into `builder` under their own tags when it subsets
// them. A source whose strikes keep no image, or whose tables cannot be read, loses the group.
BitmapSubsetResult SubsetBitmapTables(const SfntFont& font, SfntFontBuilder& builder,
                                      const std::set<std::int32_t>& kept);

// Whether a kept glyph lies in [first, last]; none when first is above last.
bool RangeHasGlyph(std::int64_t first, std::int64_t last, const std::set<std::int32_t>& kept);

}  // namespace Core
