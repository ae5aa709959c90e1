#pragma once
// One image of the file store: the BMP file the library wrote for it.

#include <string>

#include "scanbridge/scanbridge_export.h"

namespace Twain {

struct SCANBRIDGE_EXPORT ImagePathAndInfo {
  std::string path;
  int xDpi = 0;
  int yDpi = 0;
  int width = 0;
  int height = 0;
};

}  // namespace Twain
