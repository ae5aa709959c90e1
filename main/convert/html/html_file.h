#pragma once
// The files of the HTML output (pages, indexes, the style sheet): UTF-16 little-endian after the
// byte-order mark, characters beyond U+FFFF as surrogate pairs. A file is written whole or not
// at all: a failed write leaves no file, and never a half-written one in place of a good one.

#include <filesystem>
#include <string>

namespace Converter::HtmlConverter {

bool WriteHtmlFile(const std::filesystem::path& path, const std::wstring& text);

}  // namespace Converter::HtmlConverter
