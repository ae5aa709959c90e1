#pragma once
// PDF font names to the installed family names written into converted documents. Built once per
// conversion and read-only afterwards (an answer depends only on the name and the flags asked
// with it), so the converter's worker and the text measurement share one repository unlocked.

#include <map>
#include <memory>
#include <set>
#include <string>

namespace Core {
class SystemFontTable;
}

namespace Converter {

class FontRepository {
 public:
  // `installed` are the installed family names; the first name (in ascending order) of each
  // normalised name is kept. `fonts` may be null (nothing is measured then).
  FontRepository(const std::set<std::wstring>& installed, const Core::SystemFontTable* fonts);

  // Without every punctuation and white-space character: "Times New Roman" -> "TimesNewRoman".
  static std::wstring NormalizeName(const std::wstring& name);

  // `documentFont`: the PDF's own font program. Falls back to "Times New Roman" for serif fonts
  // and "Arial" otherwise (fontconfig answers both by metric aliases where they are missing); a
  // family name that says it is a serif face ("Times", "Roman", "Serif" ...) counts as serif.
  std::wstring GetOutputFontName(const std::wstring& fontName, bool serif, bool documentFont) const;

  const Core::SystemFontTable* GetInstalledFonts() const { return fonts_; }

 private:
  std::wstring FindInstalled(const std::wstring& normalised) const;

  std::map<std::wstring, std::wstring> installed_;
  const Core::SystemFontTable* fonts_;
};

// Over the machine's installed fonts.
std::shared_ptr<FontRepository> BuildFontNameMap();
// Over the given table's fonts.
std::shared_ptr<FontRepository> BuildFontNameMap(const Core::SystemFontTable& fonts);

}  // namespace Converter
