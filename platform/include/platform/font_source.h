#pragma once
// Where the installed fonts come from: the list of font files, the folders that registered font
// names resolve against, and the families that stand in for a missing one with the same metrics.
// FontconfigSource answers for the machine; FolderFontSource for one folder (tests, fixtures).

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace Platform {

class FontSource {
 public:
  virtual ~FontSource() = default;

  // Every font file, each once, in a stable order (sorted by path).
  virtual std::vector<std::filesystem::path> ListFontFiles() const = 0;
  // The folders that hold the fonts.
  virtual std::vector<std::filesystem::path> GetFontFolders() const = 0;
  // Families that replace `family` with the same metrics, best first (not `family` itself);
  // empty when there are none.
  virtual std::vector<std::string> GetMetricAliases(const std::string& family) const;

  // One face of a font file.
  struct Face {
    std::filesystem::path file;
    int index = 0;
  };
  // A TrueType face that has a glyph for `character`, the faces closest to `family` first;
  // nothing when no face has one (or the source cannot tell).
  virtual std::optional<Face> FindFaceCovering(char32_t character, const std::string& family) const;

  // The file of a registered font name: an absolute path that exists is itself; any other name is
  // looked up in the font folders, in order, never in the working folder. Nothing when no such
  // file exists or the name climbs out of the folder.
  std::optional<std::filesystem::path> ResolveFontFile(const std::string& name) const;

 protected:
  FontSource() = default;
  FontSource(const FontSource&) = default;
  FontSource& operator=(const FontSource&) = default;
};

}  // namespace Platform
