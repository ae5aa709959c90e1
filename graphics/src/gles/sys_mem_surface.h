#pragma once
// A system-memory image in a device pixel format: the staging copy through which textures are
// read and written. Its rows are kept in the library's own layout for the format; the device
// converts at the copy when the GL layout differs. New surfaces are zero-filled, so a read-back
// that could not run hands out transparent black rather than stale memory.

#include <cstdint>
#include <memory>
#include <vector>

#include "graphics/locked_data.h"
#include "graphics/pixel_format.h"
#include "graphics/rect.h"
#include "graphics/size.h"

namespace Graphics {

class SysMemSurface {
 public:
  // Raises "Failed to create surface" for an empty size or a format the device cannot hold.
  SysMemSurface(const Size<int>& size, PixelFormat::Enum format);

  Size<int> GetSize() const { return size_; }
  PixelFormat::Enum GetPixelFormat() const { return format_; }
  int GetPitch() const { return pitch_; }
  int GetBytesPerPixel() const { return bytesPerPixel_; }
  std::uint8_t* Row(int y) { return pixels_.data() + static_cast<std::ptrdiff_t>(y) * pitch_; }
  const std::uint8_t* Row(int y) const { return pixels_.data() + static_cast<std::ptrdiff_t>(y) * pitch_; }

  // The rectangle (null for all; limited to the surface) from its first pixel to the row end.
  // A surface is locked once at a time: a second Lock raises "Failed to lock", an Unlock without
  // a Lock raises "Failed to unlock".
  LockedData Lock(const Rect<int>* rect);
  void Unlock();

 private:
  Size<int> size_;
  PixelFormat::Enum format_;
  int bytesPerPixel_;
  int pitch_;
  bool locked_ = false;
  std::vector<std::uint8_t> pixels_;
};

using SysMemHandle = std::shared_ptr<SysMemSurface>;

}  // namespace Graphics
