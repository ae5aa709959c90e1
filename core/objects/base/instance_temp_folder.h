#pragma once
// The temporary folder of this process: a folder of its own inside "Temporary PDF Files" in the
// user's private temporary folder (mode 0700, owned by the user, never a symbolic link). Each
// instance holds a lock on a file beside its folder, so a starting instance removes only the
// folders of instances that have ended.

#include <filesystem>

namespace Core::InstanceTempFolder {

// The folder of this instance below the user's private folder `base`, created on first use.
// Empty when "Temporary PDF Files" there is not private to the user (or cannot be made so).
std::filesystem::path Get(const std::filesystem::path& base);

// Empties this instance's folder and removes the folders of instances that have ended.
void Clear(const std::filesystem::path& base);

// Removes this instance's folder and lock; a later Get starts a new one.
void Release();

// Deletes every file and sub-folder inside `folder` (the folder stays). Symbolic links are deleted,
// never followed; an entry that cannot be deleted is skipped. A `folder` that is itself a link is left.
void RemoveContents(const std::filesystem::path& folder);

}  // namespace Core::InstanceTempFolder
