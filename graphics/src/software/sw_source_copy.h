#pragma once
// The pixels of a bitmap source as a back-end bitmap in system memory that the software back end
// can lock and read: a public bitmap's own back end, a back-end bitmap itself, or else a copy.

#include <memory>

#include "graphics/bitmap_base.h"

namespace Graphics {

std::shared_ptr<BitmapBase> GetSoftwareBitmap(const std::shared_ptr<BitmapSource>& source);

}  // namespace Graphics
