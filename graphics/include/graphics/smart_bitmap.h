#pragma once
// A picture from a module's resources (a PNG among its compiled-in files, named by a number),
// decoded once and then drawn, measured, copied or handed out. Nothing raises: a failure leaves
// the object empty.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

#include "graphics/bitmap.h"
#include "graphics/size.h"

namespace Platform {
class Resources;
}

namespace Graphics {

class RenderTarget;

class SmartBitmap {
 public:
  SmartBitmap() = default;
  // Loads the resource; empty when that fails.
  SmartBitmap(std::uint16_t id, std::wstring_view type, const Platform::Resources& module);
  virtual ~SmartBitmap() = default;
  SmartBitmap(const SmartBitmap&) = delete;
  SmartBitmap& operator=(const SmartBitmap&) = delete;

  bool IsEmpty() const { return !bitmap_; }
  void Release() { bitmap_.reset(); }

  // The resource of that type named by the number in decimal ("PNG", 130 finds PNG/130.png).
  // False, and empty, when the module has no such resource, it is empty or not an image.
  bool LoadFromResource(std::uint16_t id, std::wstring_view type, const Platform::Resources& module);
  // Decodes a PNG, JPEG, GIF or BMP image; the bytes are not kept. False, and empty, when they are
  // not an image.
  bool LoadFromMemory(const void* bytes, std::size_t size);

  // 0 when empty.
  int GetWidth() const;
  int GetHeight() const;
  Size<int> GetSize() const;

  // Draws the whole picture in its own size with its top-left corner at (x, y) of the target's
  // user space; nothing when empty.
  virtual void Draw(RenderTarget& target, int x, int y);
  // A native bitmap of the window system, owned by the caller; null when empty or when the window
  // layer cannot make one.
  NativeBitmapHandle GetHBITMAP() const;
  // Holds a copy of the other's picture (empty when the other is empty or copying fails); the
  // copy does not depend on the other.
  void CopyFrom(const SmartBitmap& other);

  // The decoded picture, null when empty.
  std::shared_ptr<Bitmap> GetBitmap() const { return bitmap_; }

 private:
  std::shared_ptr<Bitmap> bitmap_;
};

}  // namespace Graphics
