#pragma once
// The installed fonts of a font source, built on first use and cached, with the lookups by name
// cached too. InstalledFonts() is the process-wide table over fontconfig; tests make their own
// over a folder. Safe to use from any thread.

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/fonts/system/system_fonts.h"
#include "platform/font_source.h"

namespace Core {

class SystemFontTable {
 public:
  explicit SystemFontTable(std::shared_ptr<const Platform::FontSource> source);
  ~SystemFontTable();
  SystemFontTable(const SystemFontTable&) = delete;
  SystemFontTable& operator=(const SystemFontTable&) = delete;

  // The table, built once on the first call.
  const SystemFonts& GetFonts() const;
  // SystemFonts::Find, then the source's metric aliases of the name (fontconfig's Liberation Serif
  // for Times New Roman, ...) as family names; cached by name and format.
  const SystemFontInfo* Find(std::string_view name, std::int32_t isTrueType) const;
  // The source's families with the same metrics as `family`, best first.
  std::vector<std::string> GetMetricAliases(const std::string& family) const;
  // The source's face that has a glyph for the character, near `family`; cached.
  std::optional<Platform::FontSource::Face> FindFaceCovering(char32_t character, const std::string& family) const;

 private:
  std::shared_ptr<const Platform::FontSource> source_;
  mutable std::once_flag built_;
  mutable SystemFonts fonts_;
  mutable std::mutex cacheMutex_;
  mutable std::map<std::pair<std::string, std::int32_t>, const SystemFontInfo*, std::less<>> cache_;
  mutable std::map<std::pair<char32_t, std::string>, std::optional<Platform::FontSource::Face>> covering_;
};

// The machine's installed fonts, as fontconfig lists them; built on first use.
const SystemFontTable& InstalledFonts();

}  // namespace Core
