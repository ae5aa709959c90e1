#pragma once
// A folder only its owner may enter (mode 0700), for files that hold the user's secrets.

#include <filesystem>

namespace Platform {

// Creates `folder` and its missing parents; the folder itself gets mode 0700, also when it was
// there already. False when it is not a folder of ours afterwards (a link is not followed).
bool EnsurePrivateFolder(const std::filesystem::path& folder);

}  // namespace Platform
