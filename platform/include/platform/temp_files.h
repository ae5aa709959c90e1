#pragma once
// The temporary folder, this user's private folder below it, the folder of this process inside
// that, and new files in a folder that only this user can reach.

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

// The folder of this process: a folder of its own inside "Temporary PDF Files" in the private
// folder, created on first use (mode 0700, never a link). Each process holds a lock on a file
// beside its folder, so that a starting process removes only the folders of processes that have
// ended. "Temporary PDF Files" must be a folder of this user; access that others have to it is
// taken away. Empty when there is no such folder.
std::filesystem::path InstanceTempFolder();

// Empties the folder of this process (made when needed) and removes the folders of processes
// that have ended.
void ClearInstanceTempFolder();

// Removes the folder of this process and its lock; a later InstanceTempFolder makes a new one.
void ReleaseInstanceTempFolder();

// Deletes every file and sub-folder inside `folder` (the folder stays). Symbolic links are
// deleted, never followed; an entry that cannot be deleted is skipped. A `folder` that is itself a
// link is left.
void RemoveFolderContents(const std::filesystem::path& folder);

}  // namespace Platform
