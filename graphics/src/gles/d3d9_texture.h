#pragma once
// A texture of the hardware device that is also an ordinary back-end bitmap: it can be locked,
// filled and copied like any other. CPU access goes through a system-memory staging copy made for
// each Lock and dropped at Unlock; between the two the locking thread holds the device lock and
// the texture's own lock, so no other thread's device call (or an eviction) runs in between.
// Underneath runs OpenGL ES 3 over EGL; the Direct3D 9 name is kept.

#include <memory>
#include <mutex>

#include "base/error_texts.h"
#include "gles/d3d9_resource.h"
#include "gles/gpu_object.h"
#include "gles/sys_mem_surface.h"
#include "graphics/bitmap_base.h"
#include "graphics/exception.h"

namespace Graphics {

class D3D9Texture : public BitmapBase, public D3D9Resource {
 public:
  ~D3D9Texture() override;

  std::shared_ptr<Palette> GetPalette() const override { return nullptr; }
  // Raises "Not applicable": textures have no palette.
  void SetPalette(std::shared_ptr<Palette> palette) override;

  bool IsAllocated() const override;
  void ReleaseDeviceObject() override;

  // A mip level of the texture; "Failed to get surface" when the texture has none (test
  // IsAllocated first).
  TextureSurface GetSurface(int level) const;
  // The GL texture, or empty while not allocated.
  GpuHandle GetD3DTexture() const;

  // Copies the source texture's rectangle (all when null) to `destination` ((0, 0) when null).
  virtual void CopyFromTexture(const Point<int>* destination, std::shared_ptr<D3D9Texture> source,
                               const Rect<int>* sourceRect) = 0;

 protected:
  D3D9Texture(const Size<int>& size, PixelFormat::Enum format, float dpiX, float dpiY,
              std::shared_ptr<D3D9Device> device);

  void SetObject(GpuHandle texture);
  // Lock and Unlock over a staging copy of level 0. With `readBack` the staging copy starts with
  // the texture's pixels (transparent black when the texture is not allocated or the read-back
  // could not run).
  LockedData LockStaging(const Rect<int>* rect, LockMode::Enum mode, bool readBack);
  // Ends the lock taken by LockStaging: `upload` runs (with the staging copy, before the locks
  // are left) when the texture is allocated and was locked for writing.
  template <typename Upload>
  void UnlockStaging(Upload upload);

  std::recursive_mutex& OwnLock() const { return ownLock_; }
  const SysMemHandle& Staging() const { return staging_; }
  const Rect<int>& LockedRect() const { return lockedRect_; }
  bool HasLockedRect() const { return hasLockedRect_; }

 private:
  void FinishUnlock();

  mutable std::recursive_mutex ownLock_;
  GpuHandle texture_;
  SysMemHandle staging_;
  Rect<int> lockedRect_;
  bool hasLockedRect_ = false;
  LockMode::Enum lockMode_ = LockMode::Read;
};

template <typename Upload>
void D3D9Texture::UnlockStaging(Upload upload) {
  if (!staging_) throw Exception(ErrorText::FailedToUnlock);
  try {
    staging_->Unlock();
    if (IsAllocated() && (lockMode_ & LockMode::Write)) upload(*staging_);
  } catch (...) {
    FinishUnlock();
    throw;
  }
  FinishUnlock();
}

}  // namespace Graphics
