#pragma once
// The program's own command images, drawn at build time from the committed shape table, put into
// the platform's icon list once, with the icon strips (the side panes' images), and the product
// pictures.

namespace Graphics {
class SmartBitmap;
}

namespace Ribbon {

class CommandIcons {
 public:
  CommandIcons() = delete;
  // Registers every image at 16 and 32 pixels; later calls do nothing.
  static void Register();
  // Loads the image of `id` at `size` pixels; false, and the picture left empty, when none is drawn.
  static bool Load(int id, int size, Graphics::SmartBitmap& picture);
  // Loads the product picture `id` (the splash, the full-screen bar) in its own size; false, and
  // the picture left empty, when none is drawn.
  static bool LoadPicture(int id, Graphics::SmartBitmap& picture);
};

}  // namespace Ribbon
