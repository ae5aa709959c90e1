#pragma once
// A use of an image XObject that the page element cropper kept, for the crop job to cut after
// every page was walked: an image drawn by more than one kept use is left whole, because cutting
// it for one use would spoil the others.

#include "common/math/rectangle.h"

namespace Core {

class RasterImage;

struct CroppedImageUse {
  // Borrowed from the sequence that holds it.
  RasterImage* use = nullptr;
  // The crop rectangle in the coordinates of the use.
  Math::Rectangle rectangle;
  // Crosses the rectangle's edge; a use wholly inside is listed only to count the image's uses.
  bool crossing = false;
};

}  // namespace Core
