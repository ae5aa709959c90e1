#pragma once
// A render target that paints a window: the drawing of a pass goes straight into the window's
// pixels, which the window shows without a copy. The hardware choice falls back to software, as it
// does for a missing driver. Copies share the window and the back end.

#include <memory>

#include "graphics/device_pixels.h"
#include "graphics/enumerations.h"
#include "graphics/render_target.h"

namespace Graphics {

class WindowRenderTarget : public RenderTarget {
 public:
  // Raises "Window is not a window" for a null or destroyed window.
  WindowRenderTarget(std::shared_ptr<NativeWindow> window, RuntimeMode::Enum mode);
  WindowRenderTarget(const WindowRenderTarget&) = default;
  WindowRenderTarget& operator=(const WindowRenderTarget&) = default;
  ~WindowRenderTarget() override;

  std::shared_ptr<NativeWindow> GetWindow() const { return window_; }

 private:
  std::shared_ptr<NativeWindow> window_;
};

}  // namespace Graphics
