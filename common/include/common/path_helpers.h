#pragma once
// Where the running program lives.

#include <filesystem>

namespace PathHelpers {

// The full path of the running program's file. Raises std::runtime_error
// ("PathHelpers::GetModuleFileName fail") when the system cannot tell.
std::filesystem::path GetModuleFileName();

// The folder of that file.
std::filesystem::path GetModuleFolder();

}  // namespace PathHelpers
