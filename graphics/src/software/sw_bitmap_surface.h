#pragma once
// Software surfaces over bitmaps. A bitmap surface draws into a public bitmap: 32-bit
// premultiplied and RGB bitmaps in place, every other format through a premultiplied copy kept in
// the bitmap's cache and converted back at Present. A fallback surface draws straight into a
// back-end bitmap.

#include <memory>

#include "graphics/bitmap.h"
#include "software/sw_surface.h"

namespace Graphics {

class SwBitmapSurface : public SwSurface {
 public:
  explicit SwBitmapSurface(std::shared_ptr<Bitmap> bitmap);

  PixelFormat::Enum GetPixelFormat() override { return bitmap_->GetPixelFormat(); }
  Size<int> GetSize() override { return bitmap_->GetSize(); }
  float GetDpiX() override { return bitmap_->GetDpiX(); }
  float GetDpiY() override { return bitmap_->GetDpiY(); }
  std::shared_ptr<BitmapBase> GetDrawingBitmap() override;
  void Invalidate() override {}
  // Copies a cached premultiplied copy back into the bitmap ("Bitmap is not cached" when a bitmap
  // of another format was never drawn), then drops the bitmap's caches.
  void Present() override;

 private:
  std::shared_ptr<Bitmap> bitmap_;
};

class SwFallbackSurface : public SwSurface {
 public:
  explicit SwFallbackSurface(std::shared_ptr<BitmapBase> bitmap) : bitmap_(std::move(bitmap)) {}

  PixelFormat::Enum GetPixelFormat() override { return bitmap_->GetPixelFormat(); }
  Size<int> GetSize() override { return bitmap_->GetSize(); }
  float GetDpiX() override { return bitmap_->GetDpiX(); }
  float GetDpiY() override { return bitmap_->GetDpiY(); }
  std::shared_ptr<BitmapBase> GetDrawingBitmap() override { return bitmap_; }
  void Invalidate() override {}
  void Present() override {}

 private:
  std::shared_ptr<BitmapBase> bitmap_;
};

}  // namespace Graphics
