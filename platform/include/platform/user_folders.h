#pragma once
// The user's data and documents folders, found as the XDG base-directory and user-directory
// conventions say.

#include <filesystem>

namespace Platform {

// Per-user application data: $XDG_DATA_HOME, else ~/.local/share; created (mode 0700) when missing.
// Empty when there is no home folder or the folder cannot be created.
std::filesystem::path GetUserDataFolder();

// Per-user configuration: $XDG_CONFIG_HOME, else ~/.config; not created. Empty without a home folder.
std::filesystem::path GetUserConfigFolder();

// The user's documents folder: XDG_DOCUMENTS_DIR of user-dirs.dirs, else ~/Documents; created
// when missing. Empty when there is no home folder or the folder cannot be created.
std::filesystem::path GetDocumentsFolder();

}  // namespace Platform
