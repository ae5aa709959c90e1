#include "platform/fontconfig_source.h"

#include <algorithm>
#include <memory>
#include <set>

#include "fontconfig_library.h"

namespace Platform {
namespace {

struct PatternDeleter {
  void operator()(FcPattern* pattern) const { Fontconfig().FcPatternDestroy(pattern); }
};
struct ObjectSetDeleter {
  void operator()(FcObjectSet* set) const { Fontconfig().FcObjectSetDestroy(set); }
};
struct FontSetDeleter {
  void operator()(FcFontSet* set) const { Fontconfig().FcFontSetDestroy(set); }
};
struct CharSetDeleter {
  void operator()(FcCharSet* set) const { Fontconfig().FcCharSetDestroy(set); }
};
struct StrListDeleter {
  void operator()(FcStrList* list) const { Fontconfig().FcStrListDone(list); }
};

// The current configuration, loaded on first use; FcInit is safe to call from several threads.
FcConfig* CurrentConfig() {
  if (!Fontconfig().FcInit()) return nullptr;
  return Fontconfig().FcConfigGetCurrent();
}

}  // namespace

std::vector<std::filesystem::path> FontconfigSource::ListFontFiles() const {
  std::vector<std::filesystem::path> files;
  FcConfig* config = CurrentConfig();
  if (!config) return files;
  std::unique_ptr<FcPattern, PatternDeleter> pattern(Fontconfig().FcPatternCreate());
  std::unique_ptr<FcObjectSet, ObjectSetDeleter> objects(Fontconfig().FcObjectSetBuild(FC_FILE, nullptr));
  if (!pattern || !objects) return files;
  std::unique_ptr<FcFontSet, FontSetDeleter> fonts(Fontconfig().FcFontList(config, pattern.get(), objects.get()));
  if (!fonts) return files;
  std::set<std::string> seen;
  for (int i = 0; i < fonts->nfont; ++i) {
    FcChar8* file = nullptr;
    if (Fontconfig().FcPatternGetString(fonts->fonts[i], FC_FILE, 0, &file) != FcResultMatch || !file) continue;
    seen.insert(reinterpret_cast<const char*>(file));
  }
  files.assign(seen.begin(), seen.end());
  return files;
}

std::vector<std::filesystem::path> FontconfigSource::GetFontFolders() const {
  std::vector<std::filesystem::path> folders;
  FcConfig* config = CurrentConfig();
  if (!config) return folders;
  std::unique_ptr<FcStrList, StrListDeleter> list(Fontconfig().FcConfigGetFontDirs(config));
  if (!list) return folders;
  while (FcChar8* folder = Fontconfig().FcStrListNext(list.get()))
    folders.emplace_back(reinterpret_cast<const char*>(folder));
  return folders;
}

std::vector<std::string> FontconfigSource::GetMetricAliases(const std::string& family) const {
  std::vector<std::string> aliases;
  FcConfig* config = CurrentConfig();
  if (!config || family.empty()) return aliases;
  std::unique_ptr<FcPattern, PatternDeleter> pattern(Fontconfig().FcPatternCreate());
  if (!pattern) return aliases;
  Fontconfig().FcPatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
  if (!Fontconfig().FcConfigSubstitute(config, pattern.get(), FcMatchPattern)) return aliases;
  // The alias rules bind their families strongly right after the requested one; the weakly bound
  // families that follow are generic look-alikes, not metric-compatible replacements.
  FcValue value;
  FcValueBinding binding;
  for (int i = 1; Fontconfig().FcPatternGetWithBinding(pattern.get(), FC_FAMILY, i, &value, &binding) == FcResultMatch;
       ++i) {
    if (binding != FcValueBindingStrong || value.type != FcTypeString) break;
    std::string name(reinterpret_cast<const char*>(value.u.s));
    if (name != family && std::find(aliases.begin(), aliases.end(), name) == aliases.end()) aliases.push_back(name);
  }
  return aliases;
}

std::optional<FontSource::Face> FontconfigSource::FindFaceCovering(char32_t character,
                                                                   const std::string& family) const {
  FcConfig* config = CurrentConfig();
  if (!config) return {};
  std::unique_ptr<FcPattern, PatternDeleter> pattern(Fontconfig().FcPatternCreate());
  std::unique_ptr<FcCharSet, CharSetDeleter> wanted(Fontconfig().FcCharSetCreate());
  if (!pattern || !wanted || !Fontconfig().FcCharSetAddChar(wanted.get(), character)) return {};
  if (!family.empty())
    Fontconfig().FcPatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
  Fontconfig().FcPatternAddCharSet(pattern.get(), FC_CHARSET, wanted.get());
  if (!Fontconfig().FcConfigSubstitute(config, pattern.get(), FcMatchPattern)) return {};
  Fontconfig().FcDefaultSubstitute(pattern.get());
  FcResult result = FcResultNoMatch;
  std::unique_ptr<FcFontSet, FontSetDeleter> fonts(
      Fontconfig().FcFontSort(config, pattern.get(), FcFalse, nullptr, &result));
  if (!fonts) return {};
  // The sort puts coverage after the family: the first face that really has the glyph wins.
  for (int i = 0; i < fonts->nfont; ++i) {
    FcPattern* font = fonts->fonts[i];
    FcCharSet* charset = nullptr;
    if (Fontconfig().FcPatternGetCharSet(font, FC_CHARSET, 0, &charset) != FcResultMatch ||
        !Fontconfig().FcCharSetHasChar(charset, character))
      continue;
    FcChar8* format = nullptr;
    if (Fontconfig().FcPatternGetString(font, FC_FONTFORMAT, 0, &format) != FcResultMatch || !format) continue;
    // TrueType faces only: their embedded copies are written as subsets.
    if (std::string(reinterpret_cast<const char*>(format)) != "TrueType") continue;
    FcChar8* file = nullptr;
    int index = 0;
    if (Fontconfig().FcPatternGetString(font, FC_FILE, 0, &file) != FcResultMatch || !file) continue;
    if (Fontconfig().FcPatternGetInteger(font, FC_INDEX, 0, &index) != FcResultMatch) index = 0;
    // A variable font's named instances share the index's low bits with the face.
    return Face{reinterpret_cast<const char*>(file), index & 0xFFFF};
  }
  return {};
}

}  // namespace Platform
