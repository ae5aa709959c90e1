#pragma once
// A window as a hardware drawing destination. Its swap chain holds a back buffer of the window's
// size at construction; each drawing pass gets a new render texture that starts from the back
// buffer, EndDraw stores it back, and Present copies the back buffer into the window's pixels.
// A device reset releases the swap chain for good: the surface then reports IsAllocated false
// and its owner replaces it.
// Underneath runs OpenGL ES 3 over EGL; the Direct3D 9 name is kept.

#include <memory>
#include <mutex>

#include "gles/d3d9_surface.h"
#include "gles/gpu_object.h"
#include "graphics/device_pixels.h"

namespace Graphics {

class D3D9WindowSurface : public D3D9Surface {
 public:
  D3D9WindowSurface(std::shared_ptr<D3D9Device> device, std::shared_ptr<NativeWindow> window);
  ~D3D9WindowSurface() override;

  bool IsAllocated() const override;
  void ReleaseDeviceObject() override;
  // Premultiplied: the window shows 32-bit premultiplied pixels.
  PixelFormat::Enum GetPixelFormat() const override { return PixelFormat::PARGB32; }
  // The window's size at construction (0 x 0 for a window without pixels).
  Size<int> GetSize() const override { return size_; }
  float GetDpiX() const override { return dpiX_; }
  float GetDpiY() const override { return dpiY_; }
  std::shared_ptr<D3D9RenderTexture> BeginDraw() override;
  bool EndDraw() override;
  void Present() override;

 private:
  void StoreToBackBuffer();

  std::shared_ptr<NativeWindow> window_;
  Size<int> size_;
  float dpiX_ = 96.0f;
  float dpiY_ = 96.0f;
  SwapChainHandle swapChain_;
  std::shared_ptr<D3D9RenderTexture> texture_;
  mutable std::recursive_mutex ownLock_;
};

}  // namespace Graphics
