#pragma once
// A print job's title as the name of its PDF: anyone who can print may set the title, so it only
// ever names a file in the user's output folder.

#include <string>
#include <string_view>

namespace Recaster {

// `title` (UTF-8) as a plain file name: path separators and control characters become '_',
// leading dots and blanks and trailing blanks go, and the name is cut so that it stays a file name
// with ".pdf" added. Empty when nothing is left (the default name is taken then). The engine puts
// ".pdf" in place of the name's extension: a title whose last dot starts no document's extension
// ("Invoice 2026.01.15", "Report v1.2 final") has ".pdf" added here, so that none of it is lost.
std::wstring TitleFileName(std::string_view title);

// Whether `extension` (with its dot, any case) is that of a document kind that is printed: PDF,
// PostScript, text, office and web documents, images.
bool IsDocumentExtension(std::wstring_view extension);

}  // namespace Recaster
