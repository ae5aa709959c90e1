#include "gles/d3d9_back_ends.h"

#include "base/new_shared.h"
#include "gles/d3d9_bitmap_surface.h"
#include "gles/d3d9_device.h"
#include "gles/d3d9_render_target.h"
#include "gles/d3d9_window_surface.h"
#include "graphics/exception.h"
#include "startup/runtime_state.h"

namespace Graphics {

namespace {

std::shared_ptr<D3D9Device> UsableDevice() {
  const D3D9Environment* environment = GetD3D9Environment();
  if (!environment) return nullptr;
  std::shared_ptr<D3D9Device> device = environment->GetDevice();
  if (!device || device->IsUnusable()) return nullptr;
  return device;
}

}  // namespace

std::shared_ptr<RenderTargetBase> TryCreateD3D9BitmapTarget(const std::shared_ptr<Bitmap>& bitmap) {
  // The formats the software target draws into; it reports every other one.
  if (!bitmap || (bitmap->GetPixelFormat() != PixelFormat::PARGB32 && bitmap->GetPixelFormat() != PixelFormat::RGB32)) {
    return nullptr;
  }
  std::shared_ptr<D3D9Device> device = UsableDevice();
  if (!device) return nullptr;
  try {
    auto surface = NewShared<D3D9BitmapSurface>(device, bitmap);
    if (!surface->IsAllocated()) return nullptr;
    return NewShared<D3D9RenderTarget>(device, std::move(surface));
  } catch (const Exception&) {
    return nullptr;
  }
}

std::shared_ptr<RenderTargetBase> TryCreateD3D9WindowTarget(const std::shared_ptr<NativeWindow>& window) {
  std::shared_ptr<D3D9Device> device = UsableDevice();
  if (!device || !window) return nullptr;
  try {
    auto surface = NewShared<D3D9WindowSurface>(device, window);
    return NewShared<D3D9RenderTarget>(device, std::move(surface));
  } catch (const Exception&) {
    return nullptr;
  }
}

}  // namespace Graphics
