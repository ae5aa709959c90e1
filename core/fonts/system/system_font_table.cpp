/*
 * Answers font lookups from a table of faces built once from the font source, and remembers the
 * answers. Find and FindFaceCovering check their cache under the mutex, search with it released,
 * then take it again to store the result, misses included. The pointers Find returns, and those it
 * caches, point into the table, which is not changed after it is built.
 */
#include "core/fonts/system/system_font_table.h"

#include "platform/fontconfig_source.h"

namespace Core {
namespace {

// Documents name fonts freely; the cache is emptied rather than grown without bound.
constexpr std::size_t kMaxCachedNames = 4096;

}  // namespace

SystemFontTable::SystemFontTable(std::shared_ptr<const Platform::FontSource> source) : source_(std::move(source)) {}

SystemFontTable::~SystemFontTable() = default;

const SystemFonts& SystemFontTable::GetFonts() const {
  // Threads that arrive during the build wait here until it is done; without a source the table
  // stays empty.
  std::call_once(built_, [this] {
    if (source_) fonts_ = SystemFonts::Build(*source_);
  });
  return fonts_;
}

const SystemFontInfo* SystemFontTable::Find(std::string_view name, std::int32_t isTrueType) const {
  const SystemFonts& fonts = GetFonts();
  {
    std::lock_guard lock(cacheMutex_);
    if (auto it = cache_.find(std::pair(std::string(name), isTrueType)); it != cache_.end()) return it->second;
  }
  const SystemFontInfo* found = fonts.Find(name, isTrueType);
  if (!found && source_) {
    for (const auto& alias : source_->GetMetricAliases(std::string(name))) {
      if ((found = fonts.FindFamily(alias, isTrueType))) break;
    }
  }
  // Another thread may have stored the same key since the first check; emplace then leaves that
  // entry in place. Clearing drops cached pointers only, so results already handed out stay valid.
  std::lock_guard lock(cacheMutex_);
  if (cache_.size() >= kMaxCachedNames) cache_.clear();
  cache_.emplace(std::pair(std::string(name), isTrueType), found);
  return found;
}

std::vector<std::string> SystemFontTable::GetMetricAliases(const std::string& family) const {
  return source_ ? source_->GetMetricAliases(family) : std::vector<std::string>();
}

std::optional<Platform::FontSource::Face> SystemFontTable::FindFaceCovering(char32_t character,
                                                                            const std::string& family) const {
  if (!source_) return {};
  const auto key = std::pair(character, family);
  {
    std::lock_guard lock(cacheMutex_);
    if (auto it = covering_.find(key); it != covering_.end()) return it->second;
  }
  std::optional<Platform::FontSource::Face> face = source_->FindFaceCovering(character, family);
  std::lock_guard lock(cacheMutex_);
  if (covering_.size() >= kMaxCachedNames) covering_.clear();
  covering_.emplace(key, face);
  return face;
}

const SystemFontTable& InstalledFonts() {
  static const SystemFontTable table(std::make_shared<Platform::FontconfigSource>());
  return table;
}

}  // namespace Core
