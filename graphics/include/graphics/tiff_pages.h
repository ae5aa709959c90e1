#pragma once
// The images of a multi-page TIFF file, one by one.

#include <memory>
#include <string>

#include "graphics/bitmap.h"

namespace Graphics {

// How many images the file holds; 0 when it is not a TIFF file that can be read.
int CountTiffPages(const std::wstring& path);
// The image at `page` (counted from 0) at the resolution the file states for it (96 dots per inch
// when it states none), in the formats LoadFromFile gives; raises "Failed to load" for a page
// that cannot be read.
std::shared_ptr<Bitmap> LoadTiffPage(const std::wstring& path, int page);

}  // namespace Graphics
