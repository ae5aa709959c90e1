#pragma once
// The program's command images by id, each in the sizes it comes in (16 and 32 pixels), given as
// PNG data. Controls take their image from here; an id without one shows no image. Beside them the
// icon strips: numbered rows of images for a set of windows (the side panes). GUI thread only.

#include <cstddef>

namespace Platform::Ui {

class IconList {
 public:
  IconList() = delete;

  // Adds (or replaces) the image of `id` at `size` pixels; false when the data is no image.
  static bool Add(int id, int size, const unsigned char* png, std::size_t length);
  static bool Has(int id, int size);
  // Puts an image at `index` of strip `strip` at `size` pixels; false when the data is no image.
  static bool AddToStrip(int strip, int index, int size, const unsigned char* png, std::size_t length);
  // How many images the strip holds at `size` pixels, counted from index 0 without a gap.
  static int StripLength(int strip, int size);
  // Removes the images and the strips.
  static void Clear();
};

}  // namespace Platform::Ui
