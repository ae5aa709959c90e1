#include "common/files/file_extension.h"
#include "platform/wide_path.h"

#include <algorithm>
#include <cwctype>

namespace Common {

std::wstring LowerExtension(const std::filesystem::path& path) {
  std::wstring extension = Platform::FromPath(path.extension());
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](wchar_t c) { return static_cast<wchar_t>(std::towlower(c)); });
  return extension;
}

}  // namespace Common
