#pragma once
// Tests of files and folders: whether they can be written, whether they are links, what a folder
// holds.

#include <string>
#include <vector>

namespace Common {

// Answers of the use-state tests.
namespace FileUseState {
inline constexpr int Missing = 0;
// The path exists but is in use or cannot be written (also every unexpected failure of the test).
inline constexpr int Locked = 1;
inline constexpr int Free = 2;
}  // namespace FileUseState

// True when the existing file cannot be opened for writing or another opener holds it
// exclusively; false for a missing path. The file is never changed. A failure of the existence
// query raises std::filesystem::filesystem_error.
bool IsFileWriteLocked(const std::wstring& path);

// Missing, Locked (read-only, held by any other opener, or the test failed) or Free.
int GetFileUseState(const std::wstring& path);

// Missing, Locked (no folder can be made in it, or the test failed) or Free. The test makes a
// sub-folder named by a new UUID and removes it again.
int GetFolderWriteState(const std::wstring& folder);

// Whether the path itself is a symbolic link. Raises std::runtime_error("GetFileAttributes fails
// use GetLastError") when the path cannot be examined (it is missing, say).
bool IsReparsePoint(const std::wstring& path);

// Appends the full path of every entry of the folder (not recursive, in the file system's order);
// nothing when it is not an existing folder. Failures to read it raise
// std::filesystem::filesystem_error.
void ListFolder(const std::wstring& folder, std::vector<std::wstring>& paths);

}  // namespace Common
