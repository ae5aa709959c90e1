#include "gles/d3d9_texture.h"

#include "gles/d3d9_device.h"
#include "gles/scoped_resource_lock.h"

namespace Graphics {

D3D9Texture::D3D9Texture(const Size<int>& size, PixelFormat::Enum format, float dpiX, float dpiY,
                         std::shared_ptr<D3D9Device> device)
    : BitmapBase(size, format, dpiX, dpiY), D3D9Resource(std::move(device)) {}

D3D9Texture::~D3D9Texture() {
  ScopedResourceLock lock(GetDevice());
  std::lock_guard<std::recursive_mutex> own(ownLock_);
  staging_.reset();
  texture_.reset();
}

void D3D9Texture::SetPalette(std::shared_ptr<Palette>) { throw Exception(ErrorText::NotApplicable); }

bool D3D9Texture::IsAllocated() const {
  std::lock_guard<std::recursive_mutex> own(ownLock_);
  return texture_ != nullptr;
}

void D3D9Texture::ReleaseDeviceObject() {
  ScopedResourceLock lock(GetDevice());
  std::lock_guard<std::recursive_mutex> own(ownLock_);
  texture_.reset();
}

TextureSurface D3D9Texture::GetSurface(int level) const {
  ScopedResourceLock lock(GetDevice());
  std::lock_guard<std::recursive_mutex> own(ownLock_);
  if (!texture_ || level < 0 || level >= texture_->levels) throw Exception(ErrorText::FailedToGetSurface);
  return TextureSurface{texture_, level};
}

GpuHandle D3D9Texture::GetD3DTexture() const {
  std::lock_guard<std::recursive_mutex> own(ownLock_);
  return texture_;
}

void D3D9Texture::SetObject(GpuHandle texture) {
  std::lock_guard<std::recursive_mutex> own(ownLock_);
  texture_ = std::move(texture);
}

LockedData D3D9Texture::LockStaging(const Rect<int>* rect, LockMode::Enum mode, bool readBack) {
  D3D9Device& device = *GetDevice();
  device.lock();
  try {
    SysMemHandle staging = device.CreateSystemMemorySurface(GetSize(), GetPixelFormat());
    ownLock_.lock();
    try {
      staging_ = std::move(staging);
      lockMode_ = mode;
      if (readBack && texture_) device.GetRenderTargetData(TextureSurface{texture_, 0}, *staging_);
      const Rect<int> whole(0, 0, GetSize().width, GetSize().height);
      hasLockedRect_ = rect != nullptr;
      lockedRect_ = rect ? Rect<int>::Intersect(*rect, whole) : whole;
      return staging_->Lock(&lockedRect_);
    } catch (...) {
      staging_.reset();
      ownLock_.unlock();
      throw;
    }
  } catch (...) {
    device.unlock();
    throw;
  }
}

void D3D9Texture::FinishUnlock() {
  staging_.reset();
  ownLock_.unlock();
  GetDevice()->unlock();
}

}  // namespace Graphics
