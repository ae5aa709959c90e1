#include "graphics/smart_bitmap.h"

#include <string>

#include "base/new_shared.h"
#include "graphics/exception.h"
#include "graphics/render_target.h"
#include "platform/resources.h"

namespace Graphics {

SmartBitmap::SmartBitmap(std::uint16_t id, std::wstring_view type, const Platform::Resources& module) {
  LoadFromResource(id, type, module);
}

bool SmartBitmap::LoadFromResource(std::uint16_t id, std::wstring_view type, const Platform::Resources& module) {
  Release();
  const auto bytes = module.Find(type, std::to_wstring(id));
  if (!bytes || bytes->empty()) return false;
  return LoadFromMemory(bytes->data(), bytes->size());
}

bool SmartBitmap::LoadFromMemory(const void* bytes, std::size_t size) {
  Release();
  try {
    bitmap_ = Bitmap::LoadFromMemory(bytes, size);
  } catch (const std::exception&) {
    bitmap_.reset();
  }
  return bitmap_ != nullptr;
}

int SmartBitmap::GetWidth() const { return bitmap_ ? bitmap_->GetSize().width : 0; }

int SmartBitmap::GetHeight() const { return bitmap_ ? bitmap_->GetSize().height : 0; }

Size<int> SmartBitmap::GetSize() const { return bitmap_ ? bitmap_->GetSize() : Size<int>(0, 0); }

void SmartBitmap::Draw(RenderTarget& target, int x, int y) {
  if (!bitmap_) return;
  const Matrix saved = target.GetTransform();
  target.TranslateTransform(static_cast<float>(x), static_cast<float>(y));
  target.DrawBitmap(bitmap_, 1.0f);
  target.SetTransform(saved);
}

NativeBitmapHandle SmartBitmap::GetHBITMAP() const {
  if (!bitmap_) return nullptr;
  try {
    return Bitmap::GetNativeBitmap(bitmap_);
  } catch (const std::exception&) {
    return nullptr;
  }
}

void SmartBitmap::CopyFrom(const SmartBitmap& other) {
  Release();
  if (!other.bitmap_) return;
  try {
    auto copy = NewShared<Bitmap>(other.bitmap_->GetSize(), other.bitmap_->GetPixelFormat(), other.bitmap_->GetDpiX(),
                                  other.bitmap_->GetDpiY());
    if (auto palette = other.bitmap_->GetPalette()) copy->SetPalette(palette);
    copy->CopyFromBitmap(nullptr, other.bitmap_, nullptr);
    bitmap_ = std::move(copy);
  } catch (const std::exception&) {
    bitmap_.reset();
  }
}

}  // namespace Graphics
