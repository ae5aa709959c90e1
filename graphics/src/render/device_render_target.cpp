#include "graphics/device_render_target.h"

#include "base/error_texts.h"
#include "base/new_shared.h"
#include "graphics/exception.h"
#include "software/sw_render_target.h"
#include "software/sw_window_surface.h"

namespace Graphics {

namespace {
std::shared_ptr<RenderTargetBase> MakeBackEnd(const std::shared_ptr<NativeDevice>& device, const Rect<int>* rect,
                                              const DeviceRenderTargetParameters& parameters) {
  if (!device) throw Exception(ErrorText::InvalidDevice);
  auto surface = NewShared<SwDeviceSurface>(device, rect, parameters.presentScale);
  if (parameters.copyBackground) surface->LoadFromDevice();
  return NewShared<SwRenderTarget>(surface);
}
}  // namespace

DeviceRenderTarget::DeviceRenderTarget(std::shared_ptr<NativeDevice> device, const Rect<int>* rect,
                                       const DeviceRenderTargetParameters& parameters)
    : RenderTarget(MakeBackEnd(device, rect, parameters)), device_(std::move(device)) {}

DeviceRenderTarget::~DeviceRenderTarget() = default;

}  // namespace Graphics
