#pragma once
// Where the running program's file lives.

#include <filesystem>
#include <optional>

namespace Platform {

// The full path of the running executable; nothing when the system cannot tell.
std::optional<std::filesystem::path> ExecutablePath();

}  // namespace Platform
