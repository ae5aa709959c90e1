#pragma once
// A render target that draws a rectangle of a device (a paint device or a printer page) in
// software: each pass draws into a back buffer of the rectangle's size, which EndPaint presents
// into the device. Copies share the device and the back end.

#include <memory>

#include "graphics/device_pixels.h"
#include "graphics/rect.h"
#include "graphics/render_target.h"

namespace Graphics {

struct DeviceRenderTargetParameters {
  // 1 copies the back buffer 1:1 into the rectangle; any other value stretches it by that factor.
  float presentScale = 1.0f;
  // Copies the device's picture inside the rectangle into the back buffer before any drawing.
  bool copyBackground = false;
};

class DeviceRenderTarget : public RenderTarget {
 public:
  // A null rectangle covers the whole device. Raises "Invalid device" for a null device.
  DeviceRenderTarget(std::shared_ptr<NativeDevice> device, const Rect<int>* rect,
                     const DeviceRenderTargetParameters& parameters);
  DeviceRenderTarget(const DeviceRenderTarget&) = default;
  DeviceRenderTarget& operator=(const DeviceRenderTarget&) = default;
  ~DeviceRenderTarget() override;

  std::shared_ptr<NativeDevice> GetDC() const { return device_; }

 private:
  std::shared_ptr<NativeDevice> device_;
};

}  // namespace Graphics
