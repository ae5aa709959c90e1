#pragma once
// A native transfer's pixel record as a core image: line art (a set bit is black), grey or RGB.

#include <memory>

#include "scanbridge/bitmap.h"

namespace Core {
class Image;
}

namespace Scanner {

// Null for a record of another depth or with too few bytes for its size.
std::shared_ptr<Core::Image> ScannedImage(const Twain::Bitmap& bitmap);

}  // namespace Scanner
