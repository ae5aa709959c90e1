#pragma once
// One image of the native store. The bitmap belongs to the library: it stays valid until
// CloseAll or the destruction of the last Scanbridge sharing the connection.

#include "scanbridge/bitmap.h"
#include "scanbridge/scanbridge_export.h"

namespace Twain {

struct SCANBRIDGE_EXPORT BitmapAndInfo {
  const Bitmap* bitmap = nullptr;
  int xDpi = 0;
  int yDpi = 0;
  int width = 0;
  int height = 0;
};

}  // namespace Twain
