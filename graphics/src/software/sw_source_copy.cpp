#include "software/sw_source_copy.h"

#include "bitmaps/sys_mem_bitmap.h"
#include "core/new_shared.h"
#include "graphics/bitmap.h"

namespace Graphics {

std::shared_ptr<BitmapBase> GetSoftwareBitmap(const std::shared_ptr<BitmapSource>& source) {
  if (!source) return nullptr;
  if (auto bitmap = std::dynamic_pointer_cast<Bitmap>(source)) return bitmap->GetImplementation();
  if (auto base = std::dynamic_pointer_cast<BitmapBase>(source)) return base;
  auto copy = NewShared<SysMemBitmap>(source->GetSize(), source->GetPixelFormat(), source->GetDpiX(), source->GetDpiY());
  copy->SetPalette(source->GetPalette());
  copy->CopyFromSameFormat(nullptr, source, nullptr);
  return copy;
}

}  // namespace Graphics
