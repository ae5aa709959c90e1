#pragma once
// The temporary folder, and new files in a folder that only this user can reach.

#include <filesystem>

#include "platform/error_code.h"

namespace Platform {

// The system's temporary folder: $TMPDIR when it names a folder, else /tmp.
std::filesystem::path TempFolder();

// This user's private folder below the temporary folder ("kelo-pdf-5-" and the user id), created
// with mode 0700 when missing. A folder of that name that is a link, belongs to another user or
// can be reached by others is refused with Error::AccessDenied.
ErrorCode PrivateTempFolder(std::filesystem::path& folder);

// Creates `path` as a new empty file with mode 0600. Error::AlreadyExists when anything of that
// name exists (a link included), else the reason of the failure.
ErrorCode CreateNewFile(const std::filesystem::path& path);

}  // namespace Platform
