#include "platform/folder_font_source.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string_view>
#include <system_error>

namespace Platform {
namespace {

bool IsFontFileName(const std::filesystem::path& path) {
  static constexpr std::array<std::string_view, 7> kExtensions = {".ttf", ".ttc", ".otf", ".otc",
                                                                  ".pfb", ".pfa", ".t1"};
  std::string extension = path.extension().string();
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return std::find(kExtensions.begin(), kExtensions.end(), extension) != kExtensions.end();
}

}  // namespace

std::vector<std::filesystem::path> FolderFontSource::ListFontFiles() const {
  std::vector<std::filesystem::path> files;
  std::error_code error;
  std::filesystem::recursive_directory_iterator it(folder_, std::filesystem::directory_options::skip_permission_denied,
                                                   error);
  if (error) return files;
  for (const std::filesystem::recursive_directory_iterator end; it != end; it.increment(error)) {
    if (error) break;
    std::error_code statError;
    if (it->is_regular_file(statError) && IsFontFileName(it->path())) files.push_back(it->path());
  }
  std::sort(files.begin(), files.end());
  return files;
}

}  // namespace Platform
