#pragma once
// Fonts named by family and style for text the program writes: one table of families joined
// from the document's fonts and the installed faces, a style picked from it, and an installed
// face turned into an embedded composite font on first use (once per face and document).

#include <array>
#include <compare>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <tuple>
#include <vector>

namespace Core {

class CFree_Type;
class FontResource;
class Repository;
class SystemFonts;

struct FontFamilyKey {
  std::string name;
  // 1 TrueType, 0 other (installed faces); document fonts give their program kind.
  std::int32_t kind = 0;
  auto operator<=>(const FontFamilyKey&) const = default;
};

// One style of a family: the installed face that provides it, the font made from that face, and
// a document font of the same family and style.
struct FontHandle {
  std::string path;
  std::int32_t faceIndex = 0;
  std::shared_ptr<FontResource> createdFont;
  std::shared_ptr<FontResource> documentFont;
};

// Regular, bold, italic and bold italic; each may be missing.
struct FontFamilyStyles {
  std::array<std::shared_ptr<FontHandle>, 4> styles;
};

using FontFamilyTable = std::map<FontFamilyKey, FontFamilyStyles>;

class FontLookup {
 public:
  // `systemFonts` may be null (no installed fonts); both must outlive the lookup.
  FontLookup(Repository& repository, const SystemFonts* systemFonts);

  void AddDocumentFonts(FontFamilyTable& table) const;
  void AddInstalledFonts(FontFamilyTable& table) const;
  // A table built anew.
  FontFamilyTable GetFontFamilies(bool includeDocumentFonts) const;
  // Looks in the table kept by the lookup (see Families).
  bool FindFontFamily(const FontFamilyKey& key, FontFamilyStyles& family) const;
  // How often the kept tables have been built.
  std::size_t GetTableBuildCount() const { return builds_; }

  // The installed face of the family and style, converted; empty when there is none.
  std::shared_ptr<FontResource> GetSystemFont(const FontFamilyKey& key, std::int32_t style);
  // The document font of the family and style, else the installed face converted; another style
  // is never substituted. The default font when neither exists.
  std::shared_ptr<FontResource> GetFont(const FontFamilyKey& key, std::int32_t style);
  // The installed TrueType Times New Roman converted, else the standard Times-Roman; made again
  // once its object has left the file.
  std::shared_ptr<FontResource> GetDefaultFont();
  // The first family of `names` (in order) that has a face, in the asked style when it has it; when
  // none has, the same over each name's metric aliases, best first ("Times New Roman" finds
  // Liberation Serif where only that is installed).
  std::shared_ptr<FontResource> FindSystemFontOfFamilies(const std::set<std::string>& names, std::int32_t kind,
                                                         std::int32_t style);
  // FindSystemFontOfFamilies when its font can encode the character (a code point of the Basic
  // Multilingual Plane), else empty; remembered per names, kind, style and character.
  std::shared_ptr<FontResource> FindSystemFontForCharacter(const std::set<std::string>& names, std::int32_t kind,
                                                           std::int32_t style, char32_t character);
  // Where the metric aliases of a family name come from; none without it.
  using MetricAliases = std::function<std::vector<std::string>(const std::string&)>;
  void SetMetricAliases(MetricAliases aliases) { aliases_ = std::move(aliases); }

  // A composite font of the face at `path` and `faceIndex`, added to the document's file and
  // loaded through its repository; the same font for the same face afterwards. The font embeds
  // a standalone program of that face and is marked for embedding, so that a save writes a
  // subset. Empty when the file holds no usable face.
  std::shared_ptr<FontResource> CreateFontFromFile(const std::string& path, std::int32_t faceIndex = 0);

 private:
  std::shared_ptr<FontResource> Resolve(FontHandle* handle);
  // The document's fonts and the installed faces, built on first use and again only when the
  // document has gained a font since (every installed face takes a while to list). Under mutex_.
  FontFamilyTable& Families() const;
  // The installed faces alone, built once. Under mutex_.
  FontFamilyTable& InstalledFamilies() const;

  Repository& repository_;
  const SystemFonts* systemFonts_;
  mutable std::recursive_mutex mutex_;
  mutable FontFamilyTable families_;
  // The number of document fonts families_ was built with; none before the first build.
  mutable std::size_t familiesFonts_ = static_cast<std::size_t>(-1);
  mutable FontFamilyTable installed_;
  mutable bool installedBuilt_ = false;
  mutable std::size_t builds_ = 0;
  std::map<std::pair<std::string, std::int32_t>, std::shared_ptr<FontResource>> files_;
  std::shared_ptr<FontResource> defaultFont_;
  MetricAliases aliases_;
  std::map<std::tuple<std::set<std::string>, std::int32_t, std::int32_t, char32_t>, std::shared_ptr<FontResource>>
      characterFonts_;
};

}  // namespace Core
