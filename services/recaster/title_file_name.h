#pragma once
// A print job's title as the name of its PDF: anyone who can print may set the title, so it only
// ever names a file in the user's output folder.

#include <string>
#include <string_view>

namespace Recaster {

// `title` (UTF-8) as a plain file name: path separators and control characters become '_',
// leading dots and blanks and trailing blanks go, and the name is cut so that it stays a file name
// with ".pdf" added. Empty when nothing is left (the default name is taken then).
std::wstring TitleFileName(std::string_view title);

}  // namespace Recaster
