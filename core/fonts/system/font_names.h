#pragma once
// Helpers about font names: name sets without subset tags, the style a name's ending gives, and
// the default font families for new text.

#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Core {

class FreeTypeFace;
class SystemFontTable;

// Adds each name to the set; a name of the form "ABCDEF+Name" (six capitals, "+", at least one
// more character) without its subset tag.
void AddFontNames(const std::vector<std::string>& names, std::set<std::string>& set);
// The face's family name (or the fallback when that is empty) and its styled name, as AddFontNames
// adds them.
std::set<std::string> FaceFontNames(const FreeTypeFace& face, const std::string& fallback);
// Empty for an empty name, else the one name as AddFontNames adds it.
std::set<std::string> BaseFontNames(const std::string& name);

// Name endings and their style codes, ordered by the ending's bytes.
const std::vector<std::pair<std::string, std::int32_t>>& StyleSuffixes();
// The style code of the first ending of StyleSuffixes the name ends with (case counts); 0 when
// none does.
std::int32_t StyleFromName(std::string_view name);

// Whether the table finds a TrueType face for the name (exact, closest or a metric alias).
bool IsInstalledFont(const SystemFontTable& fonts, std::string_view name);

// The interface languages the font defaults depend on.
inline constexpr std::int32_t kJapaneseLanguage = 5;

// "MS Gothic" when installed, else "Meiryo" before Windows Vista (version code below 11) or
// "MS Mincho" from it on, when installed; else "Times New Roman".
// The running system's version code, or the one given.
std::string JapaneseFontFamily(const SystemFontTable& fonts);
std::string JapaneseFontFamily(const SystemFontTable& fonts, int windowsVersion);
// The Japanese family for the Japanese interface language, else "Times New Roman". The language
// is the interface language of the localisation manager, passed in by the caller.
std::string DefaultFontFamily(const SystemFontTable& fonts, std::int32_t interfaceLanguage);

}  // namespace Core
