#pragma once
// The constant metrics of the fourteen standard fonts, generated at build time from Adobe's core-14
// AFM files. The records of StandardFonts are built from these tables on first use.

#include <cstddef>

namespace Core {

inline constexpr int kStandardFontCount = 14;

struct StandardGlyphWidth {
  // The name held in the record rather than pointed to: the tables then need no relocation when a
  // program starts, and stay in read-only pages that only the fonts' first use reads.
  char name[20];
  float width;  // glyph units
};

struct StandardFontData {
  const char* fontName;
  const char* familyName;
  bool serif;
  bool symbolic;
  bool italic;
  float box[4];  // left, bottom, right, top
  float ascent;
  float descent;
  float missingWidth;
  const StandardGlyphWidth* widths;  // in the AFM file's order
  std::size_t widthCount;
};

// In table order: 0 Times-Roman to 13 ZapfDingbats.
extern const StandardFontData kStandardFontData[kStandardFontCount];

}  // namespace Core
