#pragma once
// An image file (".bmp", ".gif", ".png", ".jpg", ".jpeg") into a one-page PDF made from the blank
// template: the page is exactly the image at the resolution its file states, with the image's
// alpha channel, when it has one, as its soft mask.

#include <filesystem>

namespace Converter::Import {

// False, with nothing written, for a template that does not load, an image that cannot be read or
// a failed save. Calling thread.
bool ConvertImageFileToPdf(const std::filesystem::path& source, const std::filesystem::path& target);
bool ConvertImageFileToPdf(const std::filesystem::path& source, const std::filesystem::path& target,
                           const std::filesystem::path& templatePath);

}  // namespace Converter::Import
