#pragma once
// Software surfaces over the platform's devices. The window surface draws straight into the
// window's pixels (nothing to present: the window shows them). The device surface draws into a
// back buffer of its rectangle and copies it into the device at Present, 1:1 or stretched.

#include <memory>

#include "graphics/device_pixels.h"
#include "graphics/rect.h"
#include "software/sw_surface.h"

namespace Graphics {

class SwWindowSurface : public SwSurface {
 public:
  explicit SwWindowSurface(std::shared_ptr<NativeWindow> window);

  PixelFormat::Enum GetPixelFormat() override { return PixelFormat::PARGB32; }
  Size<int> GetSize() override;
  float GetDpiX() override { return window_->GetPixels().dpiX; }
  float GetDpiY() override { return window_->GetPixels().dpiY; }
  // A bitmap over the window's pixels as they are at this pass.
  std::shared_ptr<BitmapBase> GetDrawingBitmap() override;
  void Invalidate() override {}
  void Present() override {}

 private:
  std::shared_ptr<NativeWindow> window_;
};

class SwDeviceSurface : public SwSurface {
 public:
  // A null rectangle is the whole device.
  SwDeviceSurface(std::shared_ptr<NativeDevice> device, const Rect<int>* rect, float presentScale);

  PixelFormat::Enum GetPixelFormat() override { return PixelFormat::PARGB32; }
  Size<int> GetSize() override { return {rect_.GetWidth(), rect_.GetHeight()}; }
  float GetDpiX() override { return device_->GetPixels().dpiX; }
  float GetDpiY() override { return device_->GetPixels().dpiY; }
  std::shared_ptr<BitmapBase> GetDrawingBitmap() override { return backBuffer_; }
  void Invalidate() override {}
  void Present() override;
  // Copies the device's picture inside the rectangle into the back buffer.
  void LoadFromDevice();

 private:
  std::shared_ptr<NativeDevice> device_;
  Rect<int> rect_;
  float presentScale_;
  std::shared_ptr<BitmapBase> backBuffer_;
};

}  // namespace Graphics
