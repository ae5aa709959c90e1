#pragma once
// The back end of WindowRenderTarget: keeps the drawing state itself and draws each pass through
// a back end over the window's pixels (the hardware one when the mode asks for it and the device
// can draw, else software), made anew when the window's size changed or the last pass failed.

#include <memory>

#include "graphics/device_pixels.h"
#include "graphics/enumerations.h"
#include "graphics/size.h"
#include "render/window_hook.h"
#include "software/multi_target.h"

namespace Graphics {

class WindowMultiTarget : public MultiTarget, private WindowHook {
 public:
  // Raises "Window is not a window" for a null or destroyed window, and "Window is hooked
  // already" for a window that another target draws into.
  WindowMultiTarget(std::shared_ptr<NativeWindow> window, RuntimeMode::Enum mode);

  PixelFormat::Enum GetPixelFormat() override { return PixelFormat::PARGB32; }
  Size<int> GetSize() override;
  float GetDpiX() override { return window_->GetPixels().dpiX; }
  float GetDpiY() override { return window_->GetPixels().dpiY; }
  void BeginPaint() override;
  bool EndPaint() override;

  RuntimeMode::Enum GetRuntimeMode() const { return mode_; }

 private:
  // A size change renews the back end at the next paint, once the window's pixels have the new
  // size.
  void OnWindowMessage(unsigned message, std::uintptr_t wParam, std::intptr_t lParam) override;

  std::shared_ptr<NativeWindow> window_;
  RuntimeMode::Enum mode_;
  Size<int> size_{-1, -1};
  bool renew_ = true;
};

// The back end a window draws with: the hardware one where it is asked for and can be built,
// else software.
std::shared_ptr<RenderTargetBase> CreateWindowTarget(const std::shared_ptr<NativeWindow>& window,
                                                     RuntimeMode::Enum mode);

}  // namespace Graphics
