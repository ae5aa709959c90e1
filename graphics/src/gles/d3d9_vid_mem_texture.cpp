#include "gles/d3d9_vid_mem_texture.h"

#include <utility>

#include "base/new_shared.h"
#include "gles/d3d9_device.h"
#include "gles/d3d9_render_texture.h"
#include "gles/mip_level_filter.h"
#include "gles/scoped_resource_lock.h"

namespace Graphics {

D3D9VidMemTexture::D3D9VidMemTexture(std::shared_ptr<D3D9Device> device, const Size<int>& size,
                                     PixelFormat::Enum format, float dpiX, float dpiY, bool mipmaps)
    : D3D9Texture(size, format, dpiX, dpiY, std::move(device)), mipmaps_(mipmaps) {
  SetObject(GetDevice()->CreateTexture(size, format, mipmaps));
}

int D3D9VidMemTexture::GetLevelCount() const {
  const GpuHandle texture = GetD3DTexture();
  return texture ? texture->levels : 0;
}

LockedData D3D9VidMemTexture::Lock(const Rect<int>* rect, LockMode::Enum mode) {
  // Refused before anything is written: an unlock that raised would leave the caller's scope
  // guard throwing from its destructor.
  if ((mode & LockMode::Write) && GetLevelCount() > 1 && !CanReduceMipLevel(GetPixelFormat())) {
    throw Exception(ErrorText::BadFormatForDownsampling);
  }
  const bool whole = !rect || (rect->left <= 0 && rect->top <= 0 && rect->right >= GetSize().width &&
                               rect->bottom >= GetSize().height);
  return LockStaging(rect, mode, (mode & LockMode::Read) != 0 || !whole);
}

void D3D9VidMemTexture::Unlock() {
  UnlockStaging([this](SysMemSurface& staging) { UploadWithMipLevels(staging); });
}

void D3D9VidMemTexture::UploadWithMipLevels(SysMemSurface& levelZero) {
  D3D9Device& device = *GetDevice();
  device.CountTextureUpload();
  const int levels = GetLevelCount();
  SysMemSurface* last = &levelZero;
  Size<int> size = GetSize();
  if (levels > 1) {
    // Two surfaces of the level-0 size take turns holding the level being built.
    SysMemHandle spare = device.CreateSystemMemorySurface(GetSize(), GetPixelFormat());
    SysMemSurface* current = &levelZero;
    SysMemSurface* next = spare.get();
    for (int level = 1; level < levels; ++level) {
      ReduceMipLevel(GetPixelFormat(), current->Row(0), current->GetPitch(), size, next->Row(0), next->GetPitch());
      const Rect<int> area(0, 0, size.width, size.height);
      device.UpdateSurface(*current, &area, GetSurface(level - 1), nullptr);
      size = NextMipSize(size);
      std::swap(current, next);
    }
    const Rect<int> area(0, 0, size.width, size.height);
    device.UpdateSurface(*current, &area, GetSurface(levels - 1), nullptr);
    return;
  }
  device.UpdateSurface(*last, nullptr, GetSurface(0), nullptr);
}

void D3D9VidMemTexture::ColorFill(const Rect<int>* rect, const Color& color) {
  const Size<int> size = rect ? Size<int>(rect->GetWidth(), rect->GetHeight()) : GetSize();
  if (size.width <= 0 || size.height <= 0) return;
  ScopedResourceLock lock(GetDevice());
  auto fill = NewShared<D3D9RenderTexture>(size, GetPixelFormat(), GetDpiX(), GetDpiY(), GetDevice());
  fill->ColorFill(nullptr, color);
  const Point<int> at = rect ? Point<int>(rect->left, rect->top) : Point<int>(0, 0);
  CopyFromTexture(&at, fill, nullptr);
}

void D3D9VidMemTexture::CopyFromTexture(const Point<int>* destination, std::shared_ptr<D3D9Texture> source,
                                        const Rect<int>* sourceRect) {
  CopyFromSource(destination, std::move(source), sourceRect);
}

}  // namespace Graphics
