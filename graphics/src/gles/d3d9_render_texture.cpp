#include "gles/d3d9_render_texture.h"

#include "gles/d3d9_device.h"
#include "gles/scoped_resource_lock.h"

namespace Graphics {

D3D9RenderTexture::D3D9RenderTexture(const Size<int>& size, PixelFormat::Enum format, float dpiX, float dpiY,
                                     std::shared_ptr<D3D9Device> device)
    : D3D9Texture(size, format, dpiX, dpiY, std::move(device)) {
  SetObject(GetDevice()->CreateRenderTexture(size, format));
}

LockedData D3D9RenderTexture::Lock(const Rect<int>* rect, LockMode::Enum mode) {
  return LockStaging(rect, mode, (mode & LockMode::Read) != 0);
}

void D3D9RenderTexture::Unlock() {
  UnlockStaging([this](SysMemSurface& staging) {
    const Point<int> at(LockedRect().left, LockedRect().top);
    GetDevice()->UpdateSurface(staging, &LockedRect(), GetSurface(0), &at);
  });
}

void D3D9RenderTexture::ColorFill(const Rect<int>* rect, const Color& color) {
  ScopedResourceLock lock(GetDevice());
  std::lock_guard<std::recursive_mutex> own(OwnLock());
  if (!IsAllocated()) return;
  GetDevice()->ColorFill(GetSurface(0), rect, color.ToARGB());
}

void D3D9RenderTexture::CopyFromSameFormat(const Point<int>* destination, std::shared_ptr<BitmapSource> source,
                                           const Rect<int>* sourceRect) {
  if (auto texture = std::dynamic_pointer_cast<D3D9Texture>(source)) {
    CopyFromTexture(destination, std::move(texture), sourceRect);
    return;
  }
  D3D9Texture::CopyFromSameFormat(destination, std::move(source), sourceRect);
}

void D3D9RenderTexture::CopyFromTexture(const Point<int>* destination, std::shared_ptr<D3D9Texture> source,
                                        const Rect<int>* sourceRect) {
  if (!source) return;
  ScopedResourceLock lock(GetDevice());
  std::lock_guard<std::recursive_mutex> own(OwnLock());
  if (sourceRect && (sourceRect->left == sourceRect->right || sourceRect->top == sourceRect->bottom)) return;
  const Size<int> size = sourceRect ? Size<int>(sourceRect->GetWidth(), sourceRect->GetHeight()) : source->GetSize();
  const Point<int> at = destination ? *destination : Point<int>(0, 0);
  const Rect<int> to = Rect<int>::Intersect(Rect<int>(at.x, at.y, at.x + size.width, at.y + size.height),
                                            Rect<int>(0, 0, GetSize().width, GetSize().height));
  if (to.GetWidth() <= 0 || to.GetHeight() <= 0) return;
  if (!IsAllocated() || !source->IsAllocated()) return;
  GetDevice()->StretchRect(source->GetSurface(0), sourceRect, GetSurface(0), &to);
}

}  // namespace Graphics
