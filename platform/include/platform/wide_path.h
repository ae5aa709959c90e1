#pragma once
// The one road between the program's wide strings and file-system paths. A path's bytes are
// UTF-8 on disk; libstdc++'s own conversion of a path to and from std::wstring goes through the
// "C" code conversion and throws for every character beyond ASCII, so no code converts directly.
//
// Linux allows any bytes in a name. A byte that is not part of valid UTF-8 becomes the lone
// surrogate U+DC00 + byte in the wide form, and back to that byte in the path, so that such a file
// still opens and saves; shown as text (every UTF-8 or UTF-16 conversion of the program) the lone
// surrogate is a replacement character.

#include <filesystem>
#include <string>
#include <string_view>

namespace Platform {

// The path of a wide file or folder name.
std::filesystem::path ToPath(std::wstring_view wide);

// The wide form of a path: the inverse of ToPath, exact for every path's bytes.
std::wstring FromPath(const std::filesystem::path& path);

}  // namespace Platform
