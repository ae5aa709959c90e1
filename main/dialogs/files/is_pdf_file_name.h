#pragma once
// Whether a file is taken as PDF by its name: the extension of the file name, in any case, is
// ".pdf" (a PDF file behind another extension is converted like any other file).

#include <filesystem>

namespace Dialogs {

bool IsPdfFileName(const std::filesystem::path& path);

}  // namespace Dialogs
