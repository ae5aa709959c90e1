#include "graphics/bitmap_source.h"

namespace Graphics {

BitmapSource::~BitmapSource() { ClearCaches(); }

}  // namespace Graphics
