#include "gles/d3d9_bitmap_surface.h"

#include <vector>

#include "base/new_shared.h"
#include "bitmaps/bitmap_lock.h"
#include "bitmaps/external_bitmap.h"
#include "gles/d3d9_bitmap_cache.h"
#include "gles/d3d9_device.h"
#include "gles/scoped_resource_lock.h"

namespace Graphics {

D3D9BitmapSurface::D3D9BitmapSurface(std::shared_ptr<D3D9Device> device, std::shared_ptr<Bitmap> bitmap)
    : D3D9Surface(std::move(device)), bitmap_(std::move(bitmap)) {
  texture_ = GetDevice()->GetBitmapCache()->GetRenderTexture(bitmap_);
}

D3D9BitmapSurface::~D3D9BitmapSurface() {
  ScopedResourceLock lock(GetDevice());
  texture_.reset();
}

bool D3D9BitmapSurface::EndDraw() {
  std::vector<std::uint8_t> copy;
  int stride = 0;
  {
    ScopedResourceLock lock(GetDevice());
    if (!texture_ || !texture_->IsAllocated()) return false;
    BitmapLock pixels(*texture_, nullptr, LockMode::Read);
    if (!GetDevice()->IsReady()) return false;
    const LockedData& data = pixels.Data();
    stride = data.stride;
    copy.assign(data.data, data.data + static_cast<std::size_t>(stride) * static_cast<std::size_t>(GetSize().height));
  }
  // Written outside the device lock: the bitmap's change notification takes its cache lock, which
  // comes before the device lock.
  auto view = NewShared<ExternalBitmap>(copy.data(), stride, GetSize(), GetPixelFormat(), GetDpiX(), GetDpiY());
  bitmap_->CopyFromBitmap(nullptr, view, nullptr);
  return GetDevice()->IsReady();
}

}  // namespace Graphics
