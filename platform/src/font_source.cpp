#include "platform/font_source.h"

#include <system_error>

namespace Platform {

std::vector<std::string> FontSource::GetMetricAliases(const std::string&) const { return {}; }

std::optional<FontSource::Face> FontSource::FindFaceCovering(char32_t, const std::string&) const { return {}; }

std::optional<std::filesystem::path> FontSource::ResolveFontFile(const std::string& name) const {
  if (name.empty()) return std::nullopt;
  std::error_code error;
  const std::filesystem::path given(name);
  if (given.is_absolute()) {
    if (std::filesystem::is_regular_file(given, error)) return given;
    return std::nullopt;
  }
  // A relative name stays inside the folder: no "..", no root name.
  for (const auto& part : given) {
    if (part == "..") return std::nullopt;
  }
  if (given.has_root_name()) return std::nullopt;
  for (const auto& folder : GetFontFolders()) {
    if (folder.empty()) continue;
    auto candidate = folder / given;
    if (std::filesystem::is_regular_file(candidate, error)) return candidate;
  }
  return std::nullopt;
}

}  // namespace Platform
