/*
 * Reduces font names to sets without subset tags, reads a style from a name's ending and picks
 * default families. The set builders share AddFontNames, so tagged and plain spellings of a name
 * fall together. The family choice asks the installed font table, except for the last resort,
 * which is returned without a check.
 */
#include "core/fonts/system/font_names.h"

#include "common/windows_version.h"
#include "core/fonts/faces/free_type_face.h"
#include "core/fonts/system/system_font_table.h"

namespace Core {
namespace {

bool HasSubsetTag(const std::string& name) {
  // The length test comes first: it makes index 6 valid and leaves a bare "ABCDEF+" whole, so
  // stripping never yields an empty name.
  if (name.size() < 8 || name[6] != '+') return false;
  for (int i = 0; i < 6; ++i) {
    if (name[i] < 'A' || name[i] > 'Z') return false;
  }
  return true;
}

constexpr const char* kDefaultFamily = "Times New Roman";

}  // namespace

void AddFontNames(const std::vector<std::string>& names, std::set<std::string>& set) {
  // Empty names would be inserted as they are, so the callers below filter them out.
  for (const auto& name : names) set.insert(HasSubsetTag(name) ? name.substr(7) : name);
}

std::set<std::string> FaceFontNames(const FreeTypeFace& face, const std::string& fallback) {
  std::vector<std::string> candidates;
  const std::string& family = face.GetFamilyName();
  if (!family.empty()) {
    // The fallback stands in for the family only; a styled name is added either way, and equal
    // names merge in the set.
    candidates.push_back(family);
  } else if (!fallback.empty()) {
    candidates.push_back(fallback);
  }
  if (!face.GetFontName().empty()) candidates.push_back(face.GetFontName());
  std::set<std::string> set;
  AddFontNames(candidates, set);
  return set;
}

std::set<std::string> BaseFontNames(const std::string& name) {
  std::set<std::string> set;
  if (!name.empty()) AddFontNames({name}, set);
  return set;
}

const std::vector<std::pair<std::string, std::int32_t>>& StyleSuffixes() {
  static const std::vector<std::pair<std::string, std::int32_t>> suffixes = {
      {"Bold", 1}, {"BoldItalic", 3}, {"BoldOblique", 3}, {"It", 2}, {"Italic", 2}, {"Oblique", 2}, {"Regular", 0},
  };
  return suffixes;
}

std::int32_t StyleFromName(std::string_view name) {
  if (name.empty()) return 0;
  // The first match wins, so "BoldItalic" has to come before "Italic": "Arial-BoldItalic" gives 3,
  // where the reverse order would give 2.
  for (const auto& [ending, style] : StyleSuffixes()) {
    if (name.ends_with(ending)) return style;
  }
  return 0;
}

bool IsInstalledFont(const SystemFontTable& fonts, std::string_view name) { return fonts.Find(name, 1) != nullptr; }

std::string JapaneseFontFamily(const SystemFontTable& fonts) {
  // Only this overload reads the running system; the other depends on its arguments alone.
  return JapaneseFontFamily(fonts, Common::WindowsVersion().GetCode());
}

std::string JapaneseFontFamily(const SystemFontTable& fonts, int windowsVersion) {
  if (IsInstalledFont(fonts, "MS Gothic")) return "MS Gothic";
  const std::string candidate = windowsVersion < Common::WindowsVersion::WindowsVista ? "Meiryo" : "MS Mincho";
  return IsInstalledFont(fonts, candidate) ? candidate : kDefaultFamily;
}

std::string DefaultFontFamily(const SystemFontTable& fonts, std::int32_t interfaceLanguage) {
  if (interfaceLanguage == kJapaneseLanguage) return JapaneseFontFamily(fonts);
  return kDefaultFamily;
}

}  // namespace Core
