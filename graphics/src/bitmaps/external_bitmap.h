#pragma once
// A back-end bitmap over memory it does not own (a window's or a device's pixels): drawing into
// it changes that memory in place. The owner keeps the memory alive and unmoved while the bitmap
// is used.

#include <cstdint>

#include "graphics/bitmap_base.h"

namespace Graphics {

class ExternalBitmap : public BitmapBase {
 public:
  ExternalBitmap(std::uint8_t* data, int stride, const Size<int>& size, PixelFormat::Enum format, float dpiX,
                 float dpiY);

  std::shared_ptr<Palette> GetPalette() const override { return nullptr; }
  void SetPalette(std::shared_ptr<Palette>) override {}
  LockedData Lock(const Rect<int>* rect, LockMode::Enum mode) override;
  void Unlock() override {}

 private:
  std::uint8_t* data_;
  int stride_;
};

}  // namespace Graphics
