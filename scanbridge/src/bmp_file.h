#pragma once
// Writes a pixel record as a BMP file (bottom-up rows; 1-bit with a white and a black entry,
// 8-bit with a grey palette, 24-bit as blue, green, red), replacing the target in one step.

#include <filesystem>

#include "platform/error_code.h"
#include "scanbridge/bitmap.h"

namespace Twain {

Platform::ErrorCode WriteBmpFile(const std::filesystem::path& path, const Bitmap& image, int xDpi, int yDpi);

}  // namespace Twain
