#pragma once
// The table of installed faces and the lookups by name that the font kinds use to find an
// installed font for a font a document names but does not embed. Built from a font source
// (fontconfig for the machine, a folder for tests) and read-only afterwards.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/fonts/system/system_font_info.h"

namespace Platform {
class FontSource;
}

namespace Core {

class SystemFonts {
 public:
  SystemFonts() = default;
  explicit SystemFonts(std::vector<SystemFontInfo> entries) : entries_(std::move(entries)) {}

  // Every face of every file of the source, in the source's file order and by face index within
  // a file. Files that FreeType cannot open and faces that are not TrueType, Type 1 or CFF give no
  // entries; nothing is reported.
  static SystemFonts Build(const Platform::FontSource& source);

  const std::vector<SystemFontInfo>& Entries() const { return entries_; }

  // By PostScript name, then by styled name (both exact and of the format asked), then the
  // closest name of any format. Null when none fits.
  const SystemFontInfo* Find(std::string_view name, std::int32_t isTrueType) const;
  const SystemFontInfo* FindByPostScriptName(std::string_view name, std::int32_t isTrueType) const;
  const SystemFontInfo* FindByStyledName(std::string_view name, std::int32_t isTrueType) const;
  // The first name at the smallest edit distance when the query's length is at least three times
  // that distance, else the first name that contains the query; PostScript then styled name of
  // each entry in table order.
  const SystemFontInfo* FindClosest(std::string_view name) const;
  // The regular face of a family (of the format asked when it has one), else its first face.
  const SystemFontInfo* FindFamily(std::string_view family, std::int32_t isTrueType) const;

 private:
  std::vector<SystemFontInfo> entries_;
};

// Levenshtein distance over bytes, case-sensitive, every edit costing 1.
int EditDistance(std::string_view a, std::string_view b);
// The distance when it is at most `limit`, else nothing; cheaper than EditDistance for far names.
std::optional<int> EditDistanceWithin(std::string_view a, std::string_view b, int limit);

}  // namespace Core
