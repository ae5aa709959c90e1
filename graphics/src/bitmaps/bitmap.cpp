#include "graphics/bitmap.h"

#include <algorithm>
#include <utility>

#include "base/error_texts.h"
#include "base/new_shared.h"
#include "bitmaps/sys_mem_bitmap.h"
#include "codecs/image_io.h"
#include "graphics/exception.h"

namespace Graphics {

Bitmap::Bitmap(const Size<int>& size, PixelFormat::Enum format, float dpiX, float dpiY)
    : ImplementationHolder<BitmapBase>(NewShared<SysMemBitmap>(size, format, dpiX, dpiY)) {}

Bitmap::~Bitmap() = default;

PixelFormat::Enum Bitmap::GetPixelFormat() const { return GetImplementation()->GetPixelFormat(); }
Size<int> Bitmap::GetSize() const { return GetImplementation()->GetSize(); }
float Bitmap::GetDpiX() const { return GetImplementation()->GetDpiX(); }
float Bitmap::GetDpiY() const { return GetImplementation()->GetDpiY(); }
std::shared_ptr<Palette> Bitmap::GetPalette() const { return GetImplementation()->GetPalette(); }

void Bitmap::CopyToMemory(const Rect<int>* rect, void* destination, int stride, int rowBytes) const {
  GetImplementation()->CopyToMemory(rect, destination, stride, rowBytes);
}

void Bitmap::SetPalette(std::shared_ptr<Palette> palette) {
  GetImplementation()->SetPalette(std::move(palette));
  ClearCaches();
}

LockedData Bitmap::Lock(const Rect<int>* rect, LockMode::Enum mode) {
  lockMode_ = mode;
  return GetImplementation()->Lock(rect, mode);
}

void Bitmap::Unlock() {
  GetImplementation()->Unlock();
  if (lockMode_ & LockMode::Write) ClearCaches();
}

void Bitmap::CopyFromBitmap(const Point<int>* destination, std::shared_ptr<BitmapSource> source,
                            const Rect<int>* sourceRect) {
  if (!source) return;
  GetImplementation()->CopyFromSource(destination, std::move(source), sourceRect);
  ClearCaches();
}

void Bitmap::CopyFromRenderTarget(const Point<int>*, RenderTarget&, const Rect<int>*) {
  throw Exception(ErrorText::NotImplemented);
}

void Bitmap::CopyFromMemory(const Rect<int>* rect, const void* source, int stride, int rowLength) {
  GetImplementation()->CopyFromMemory(source, stride, rect, rowLength);
  ClearCaches();
}

void Bitmap::ColorFill(const Rect<int>* rect, const Color& color) {
  GetImplementation()->ColorFill(rect, color);
  // Copies that the back ends keep of this bitmap would otherwise still show the old pixels.
  ClearCaches();
}

void Bitmap::ColorFill(const Rect<int>* rect, std::uint32_t argb) { ColorFill(rect, Color(argb)); }

void Bitmap::ZeroRows(int top, int bottom, bool giveBack) {
  if (auto* memory = dynamic_cast<SysMemBitmap*>(GetImplementation().get())) {
    memory->ZeroRows(top, bottom, giveBack);
  } else {
    const Size<int> size = GetSize();
    const Rect<int> rows(0, std::max(top, 0), size.width, std::min(bottom, size.height));
    if (rows.bottom > rows.top) GetImplementation()->ColorFill(&rows, Color(0u));
  }
  ClearCaches();
}

void Bitmap::SaveToFile(const std::wstring& path) const { SaveImageFile(*this, path, ExtensionOfPath(path)); }

void Bitmap::SaveToFile(const std::wstring& path, const std::wstring& extension) const {
  SaveImageFile(*this, path, extension);
}

std::shared_ptr<Bitmap> Bitmap::LoadFromFile(const std::wstring& path) { return LoadImageFile(path); }
std::shared_ptr<Bitmap> Bitmap::LoadFromFileAtItsResolution(const std::wstring& path) {
  return LoadImageFile(path, true);
}

std::shared_ptr<Bitmap> Bitmap::LoadFromMemory(const void* data, std::size_t size) {
  return LoadImageMemory(data, size);
}

}  // namespace Graphics
