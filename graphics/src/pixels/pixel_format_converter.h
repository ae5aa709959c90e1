#pragma once
// A bitmap source that presents another source in a requested pixel format, converting one row
// at a time. Indexed sources are expanded through their palette into straight colour first.
// Copies between bitmaps of different formats read through it.

#include <memory>

#include "graphics/bitmap_base.h"
#include "graphics/bitmap_source.h"

namespace Graphics {

class PixelFormatConverter : public BitmapSource {
 public:
  PixelFormatConverter(PixelFormat::Enum target, std::shared_ptr<BitmapSource> source);
  ~PixelFormatConverter() override;

  PixelFormat::Enum GetPixelFormat() const override { return target_; }
  Size<int> GetSize() const override { return source_->GetSize(); }
  float GetDpiX() const override { return source_->GetDpiX(); }
  float GetDpiY() const override { return source_->GetDpiY(); }
  std::shared_ptr<Palette> GetPalette() const override { return source_->GetPalette(); }
  // Writes the rectangle (limited to the source) in the target format; raises "Bad format
  // conversion" before the first row when the formats cannot be converted. A target that is no
  // pixel format leaves the destination as it is.
  void CopyToMemory(const Rect<int>* rect, void* destination, int stride, int rowBytes) const override;

 private:
  std::shared_ptr<BitmapSource> source_;
  PixelFormat::Enum sourceFormat_;
  PixelFormat::Enum target_;
  // The source's own pixels when they can be locked and read in place, else empty.
  std::shared_ptr<BitmapBase> direct_;
};

}  // namespace Graphics
