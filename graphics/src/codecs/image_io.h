#pragma once
// Loading and saving bitmaps as image files.

#include <memory>
#include <string>

#include "graphics/bitmap.h"

namespace Graphics {

// The text after the last "." of the path (the whole path when it has none); "jpg" in any case
// becomes "jpeg".
std::wstring ExtensionOfPath(const std::wstring& path);

// Writes the image with the encoder named by `extension` ("png", "jpeg", "gif", "bmp", "tiff",
// compared without case); none raises "Failed to save bitmap: Unknown file format". A source
// without pixels writes nothing. The file goes to a temporary name in the target's folder first
// and is renamed over the target when complete.
void SaveImageFile(const BitmapSource& source, const std::wstring& path, const std::wstring& extension);

// Reads the file as whichever of the five formats its first bytes show, at 96 dots per inch, or
// with `stated` at the resolution a PNG, JPEG or TIFF file states (96 when it states none).
std::shared_ptr<Bitmap> LoadImageFile(const std::wstring& path, bool stated = false);
// Reads a PNG, JPEG, GIF or BMP image from memory at 96 dots per inch.
std::shared_ptr<Bitmap> LoadImageMemory(const void* data, std::size_t size);

}  // namespace Graphics
