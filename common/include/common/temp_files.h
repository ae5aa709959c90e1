#pragma once
// Temporary file names and random identifiers.

#include <filesystem>
#include <string>

namespace Common {

// The system's temporary folder, ending in a separator.
std::filesystem::path GetTempPath();

// A random version-4 UUID in its 36-character form, lower-case hexadecimal with dashes.
std::wstring NewUuidString();

// A name no other call gives: a new UUID text.
std::wstring NewUniqueName();

// `folder` and `name` joined by exactly one "/".
std::filesystem::path JoinPath(const std::filesystem::path& folder, const std::filesystem::path& name);

// Creates a new empty file, mode 0600, named by a new unique name followed by `suffix`, in this
// user's private folder below the temporary folder, and returns its path. The file did not exist
// before the call. Raises Common::WinEx when the folder is not private or the file cannot be
// made, and for a suffix holding "/" or NUL (code 87).
std::filesystem::path MakeTempFilePath(const std::wstring& suffix);

}  // namespace Common
