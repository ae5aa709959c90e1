#pragma once
// Where a previewer's pipe lives: <runtime folder>/pipes/<name>. Both ends find it here.

#include <filesystem>
#include <string>

namespace Common {

// Letters, digits and "{}-_." only, not starting with "."; empty for any other name or without a
// runtime folder. Creates the pipes folder (mode 0700).
std::filesystem::path PipeSocketPath(const std::wstring& name);

}  // namespace Common
