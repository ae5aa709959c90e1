#pragma once
// The back end of WindowRenderTarget: keeps the drawing state itself and draws each pass through
// a software render target over the window's pixels, made anew when the window's size changed or
// the last pass failed. There is no hardware back end here: a hardware request draws in software.

#include <memory>

#include "graphics/device_pixels.h"
#include "graphics/enumerations.h"
#include "graphics/size.h"
#include "software/multi_target.h"

namespace Graphics {

class WindowMultiTarget : public MultiTarget {
 public:
  // Raises "Window is not a window" for a null or destroyed window.
  WindowMultiTarget(std::shared_ptr<NativeWindow> window, RuntimeMode::Enum mode);

  PixelFormat::Enum GetPixelFormat() override { return PixelFormat::PARGB32; }
  Size<int> GetSize() override;
  float GetDpiX() override { return window_->GetPixels().dpiX; }
  float GetDpiY() override { return window_->GetPixels().dpiY; }
  void BeginPaint() override;
  bool EndPaint() override;

  RuntimeMode::Enum GetRuntimeMode() const { return mode_; }

 private:
  std::shared_ptr<NativeWindow> window_;
  RuntimeMode::Enum mode_;
  Size<int> size_{-1, -1};
  bool renew_ = true;
};

// The render target a window draws with: always software on this platform.
std::shared_ptr<RenderTargetBase> CreateWindowTarget(const std::shared_ptr<NativeWindow>& window,
                                                     RuntimeMode::Enum mode);

}  // namespace Graphics
