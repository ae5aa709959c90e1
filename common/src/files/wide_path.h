#pragma once
// Wide path strings and file-system paths: UTF-8 bytes on disk.

#include <filesystem>
#include <string>

#include "common/text_conversion.h"

namespace Common {

inline std::filesystem::path ToPath(const std::wstring& path) { return std::filesystem::path(WideToUtf8(path)); }

inline std::wstring FromPath(const std::filesystem::path& path) { return Utf8ToWide(path.native()); }

}  // namespace Common
