#pragma once
// A file's kind as the program compares it: its extension, dot included, lower-cased
// (".PDF" and ".pdf" alike); empty for a name without one.

#include <filesystem>
#include <string>

namespace Common {

std::wstring LowerExtension(const std::filesystem::path& path);

}  // namespace Common
