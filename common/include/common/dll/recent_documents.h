#pragma once
// Adds an opened file to the desktop's recently used documents, under the program's identity.

#include <filesystem>

#include "common/dll/app_identity.h"

namespace Common {

// False when the identity is empty, the path is not absolute, or the list cannot be written.
// The file's type comes from its extension (application/octet-stream when unknown); the entry
// opens it with this program.
bool AddToRecentDocuments(const AppIdentity& identity, const std::filesystem::path& path);

}  // namespace Common
