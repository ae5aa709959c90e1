#include "gles/d3d9_window_surface.h"

#include "base/new_shared.h"
#include "gles/d3d9_device.h"
#include "gles/d3d9_render_texture.h"
#include "gles/scoped_resource_lock.h"

namespace Graphics {

D3D9WindowSurface::D3D9WindowSurface(std::shared_ptr<D3D9Device> device, std::shared_ptr<NativeWindow> window)
    : D3D9Surface(std::move(device)), window_(std::move(window)) {
  const DevicePixels pixels = window_ ? window_->GetPixels() : DevicePixels();
  size_ = pixels.data ? Size<int>(std::max(pixels.width, 0), std::max(pixels.height, 0)) : Size<int>(0, 0);
  dpiX_ = pixels.dpiX;
  dpiY_ = pixels.dpiY;
  swapChain_ = GetDevice()->CreateSwapChain(window_);
}

D3D9WindowSurface::~D3D9WindowSurface() {
  ScopedResourceLock lock(GetDevice());
  std::lock_guard<std::recursive_mutex> own(ownLock_);
  texture_.reset();
  swapChain_.reset();
}

bool D3D9WindowSurface::IsAllocated() const {
  std::lock_guard<std::recursive_mutex> own(ownLock_);
  return swapChain_ != nullptr;
}

void D3D9WindowSurface::ReleaseDeviceObject() {
  ScopedResourceLock lock(GetDevice());
  std::lock_guard<std::recursive_mutex> own(ownLock_);
  swapChain_.reset();
}

std::shared_ptr<D3D9RenderTexture> D3D9WindowSurface::BeginDraw() {
  ScopedResourceLock lock(GetDevice());
  std::lock_guard<std::recursive_mutex> own(ownLock_);
  texture_ = NewShared<D3D9RenderTexture>(size_, PixelFormat::PARGB32, dpiX_, dpiY_, GetDevice());
  if (texture_->IsAllocated() && swapChain_ && size_.width > 0 && size_.height > 0) {
    const Rect<int> area(0, 0, size_.width, size_.height);
    GetDevice()->StretchRect(TextureSurface{swapChain_->backBuffer, 0}, &area, texture_->GetSurface(0), &area);
  }
  return texture_;
}

void D3D9WindowSurface::StoreToBackBuffer() {
  if (size_.width <= 0 || size_.height <= 0) return;
  const Rect<int> area(0, 0, size_.width, size_.height);
  GetDevice()->StretchRect(texture_->GetSurface(0), &area, TextureSurface{swapChain_->backBuffer, 0}, &area);
}

bool D3D9WindowSurface::EndDraw() {
  ScopedResourceLock lock(GetDevice());
  std::lock_guard<std::recursive_mutex> own(ownLock_);
  bool result = false;
  if (texture_ && texture_->IsAllocated() && swapChain_) {
    StoreToBackBuffer();
    result = GetDevice()->IsReady();
  }
  texture_.reset();
  return result;
}

void D3D9WindowSurface::Present() {
  ScopedResourceLock lock(GetDevice());
  std::lock_guard<std::recursive_mutex> own(ownLock_);
  if (!swapChain_) return;
  if (texture_ && texture_->IsAllocated()) StoreToBackBuffer();
  // Copied: a reset inside Present releases the surface's swap chain.
  const SwapChainHandle swapChain = swapChain_;
  GetDevice()->Present(swapChain);
}

}  // namespace Graphics
