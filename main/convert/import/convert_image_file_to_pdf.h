#pragma once
// An image file (".bmp", ".gif", ".png", ".jpg", ".jpeg", ".tif", ".tiff") into a PDF made from the
// blank template, one page for each picture (a TIFF file's pages, in order): each page is exactly
// its picture at the resolution the file states, stored without loss (ImageFileXObject), with the
// picture's alpha channel, when it has one, as its soft mask.

#include <filesystem>

namespace Converter::Import {

// False, with nothing written, for a template that does not load, an image that cannot be read or
// a failed save. Calling thread.
bool ConvertImageFileToPdf(const std::filesystem::path& source, const std::filesystem::path& target);
bool ConvertImageFileToPdf(const std::filesystem::path& source, const std::filesystem::path& target,
                           const std::filesystem::path& templatePath);

}  // namespace Converter::Import
