#pragma once
// A read-only bitmap source of one colour: every pixel is the colour converted from straight
// 0xAARRGGBB into the source's format. Bitmaps fill themselves by copying from it.

#include "bitmaps/pixel_buffer.h"
#include "graphics/bitmap_source.h"
#include "graphics/color.h"

namespace Graphics {

class SolidColorBitmapSource : public BitmapSource {
 public:
  // Raises "Bad format conversion" for formats a straight colour cannot be converted to
  // (Indexed8, Indexed1, Gray1) and for values that are no pixel format.
  SolidColorBitmapSource(const Size<int>& size, PixelFormat::Enum format, const Color& color);
  ~SolidColorBitmapSource() override;

  PixelFormat::Enum GetPixelFormat() const override { return format_; }
  Size<int> GetSize() const override { return size_; }
  float GetDpiX() const override { return 96.0f; }
  float GetDpiY() const override { return 96.0f; }
  std::shared_ptr<Palette> GetPalette() const override { return nullptr; }
  // Every row of the rectangle (limited to the source) gets the colour repeated, at most
  // `rowBytes` bytes of it; in 1-bit formats every bit of the row carries the colour's bit.
  void CopyToMemory(const Rect<int>* rect, void* destination, int stride, int rowBytes) const override;

 private:
  Size<int> size_;
  PixelFormat::Enum format_;
  mutable PixelBuffer pixel_;
};

}  // namespace Graphics
