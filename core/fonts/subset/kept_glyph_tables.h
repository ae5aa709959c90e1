#pragma once
// The tables of a subset that describe glyphs, cut down to the glyphs it keeps. Glyph ids stay;
// the glyph count ends after the last kept glyph, so 'maxp', 'hhea' and 'hmtx' shrink with 'loca',
// the character map holds only the characters of kept glyphs, and the naming table only the
// records that name the face (its family, subfamily, unique name, full name, version and
// PostScript name, with the copyright), not its licence text or descriptions. The glyphs go without
// their hinting instructions, and so without the tables those call ('fpgm', 'prep', 'cvt '): PDF
// readers draw outlines unhinted.

#include <cstdint>
#include <optional>
#include <set>
#include <vector>

#include "core/fonts/subset/sfnt_bytes.h"

namespace Core {

class SfntFont;

// The glyph count of the subset: one past the last glyph of `kept`, or `glyphCount` when the face's
// metrics cannot be cut there ('maxp', 'hhea' or 'hmtx' missing or short).
std::uint32_t KeptGlyphCount(const SfntFont& font, std::uint32_t glyphCount, const std::set<std::int32_t>& kept);

// 'maxp' with the glyph count; none when the table is missing or short.
std::optional<std::vector<std::uint8_t>> CutMaximumProfile(const SfntFont& font, std::uint32_t count);
// 'hhea' and 'hmtx' for the first `count` glyphs; none when either is missing or short.
std::optional<std::pair<std::vector<std::uint8_t>, std::vector<std::uint8_t>>> CutMetrics(const SfntFont& font,
                                                                                          std::uint32_t count);
// A character map (format 4, and format 12 for characters beyond the Basic Multilingual Plane) of
// the characters whose glyphs are kept, read from the face's Unicode map (format 4 or 12); none
// when the face has no such map.
std::optional<std::vector<std::uint8_t>> KeptCharacterMap(const SfntFont& font, const std::set<std::int32_t>& kept);
// A glyph's bytes without its instructions; none when its outline data is cut short or it has no
// outline (an empty glyph is copied as it is).
std::optional<std::vector<std::uint8_t>> WithoutInstructions(SfntBytes glyph);
// The naming table with the records that name the face; none when the table is missing or short
// or names none.
std::optional<std::vector<std::uint8_t>> FaceNames(const SfntFont& font);

}  // namespace Core
