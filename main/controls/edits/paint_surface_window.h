#pragma once
// A scroll view window's paint surface as the imaging library's window: a window render target
// over it draws into the surface's pixels in place, which the window then shows without a copy,
// and learns of the window's resizes.

#include "graphics/device_pixels.h"
#include "platform/ui/scroll_view_window.h"

namespace View {

class PaintSurfaceWindow : public Graphics::NativeWindow {
 public:
  explicit PaintSurfaceWindow(Platform::Ui::ScrollViewWindow& window) : window_(&window) {
    window.SetResizeListener([this](int width, int height) { NotifySizeChanged(width, height); });
  }
  ~PaintSurfaceWindow() override { Close(); }
  PaintSurfaceWindow(const PaintSurfaceWindow&) = delete;
  PaintSurfaceWindow& operator=(const PaintSurfaceWindow&) = delete;
  Graphics::DevicePixels GetPixels() override {
    if (!window_) return {};
    Platform::Ui::PaintSurface& surface = window_->Surface();
    if (surface.Width() <= 0 || surface.Height() <= 0) return {};
    const float dpi = static_cast<float>(window_->Dpi());
    return {surface.Row(0), surface.Width(), surface.Height(), surface.Stride() * 4, dpi, dpi};
  }
  bool IsWindow() const override { return window_ != nullptr; }
  // The window is going away.
  void Close() {
    if (window_) window_->SetResizeListener(nullptr);
    window_ = nullptr;
  }

 private:
  Platform::Ui::ScrollViewWindow* window_;
};

}  // namespace View
