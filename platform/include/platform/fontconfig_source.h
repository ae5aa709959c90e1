#pragma once
// The fonts installed on the machine, as fontconfig lists them, and fontconfig's metric aliases
// (Liberation Serif for Times New Roman, and so on). Each call asks fontconfig's current
// configuration; callers cache what they build from it.

#include "platform/font_source.h"

namespace Platform {

class FontconfigSource : public FontSource {
 public:
  std::vector<std::filesystem::path> ListFontFiles() const override;
  std::vector<std::filesystem::path> GetFontFolders() const override;
  // The families that fontconfig's configuration binds strongly to `family`: those its metric
  // alias rules add, before the generic fallbacks.
  std::vector<std::string> GetMetricAliases(const std::string& family) const override;
  // fontconfig's sorted match for the family and the character.
  std::optional<Face> FindFaceCovering(char32_t character, const std::string& family) const override;
};

}  // namespace Platform
