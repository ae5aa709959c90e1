#include "main/ribbon/galleries/gallery_item_signature.h"

#include <algorithm>
#include <cmath>

#include "core/content/elements/matrix_helpers.h"
#include "core/objects/base/caught_exception.h"
#include "graphics/bitmap.h"
#include "graphics/bitmap_render_target.h"
#include "main/document/signatures/signature_manager.h"
#include "main/ribbon/galleries/gallery_item_stamp.h"
#include "platform/ui/paint_surface.h"
#include "platform/wide_path.h"

namespace Ribbon {

namespace {

constexpr std::uint32_t kItemBackground = 0xFFFFFFFFu, kItemHotBackground = 0xFFFCE4A8u, kItemHotFrame = 0xFFE3A21Au;

}  // namespace

GalleryItemSignature::GalleryItemSignature(std::filesystem::path pdf,
                                           std::shared_ptr<Documents::SignatureManager> store)
    : pdf_(std::move(pdf)), store_(std::move(store)) {
  SetId(-1);
  // Stored signatures of two folders with one name show the same caption.
  SetCaption(Platform::FromPath(pdf_.filename()));
  SetTooltip(GetCaption());
}

Math::RECT GalleryItemSignature::FitPicture(const Math::RECT& item, int width, int height) {
  Math::RECT target{item.left + kMargin, item.top + kMargin, item.right - kMargin, item.bottom - kMargin};
  if (width <= 0 || height <= 0) return target;
  const float scale = static_cast<float>(std::max(target.right - target.left, target.bottom - target.top)) /
                      static_cast<float>(std::max(width, height));
  if (height >= width) {
    const int inset = static_cast<int>(static_cast<float>(height - width) * 0.5f * scale);
    target.left += inset;
    target.right -= inset;
  } else {
    const int inset = static_cast<int>(static_cast<float>(width - height) * 0.5f * scale);
    target.top += inset;
    target.bottom -= inset;
  }
  return target;
}

bool GalleryItemSignature::Draw(Platform::Ui::PaintSurface& surface, const Math::RECT& rect,
                                const Platform::Ui::GalleryItemState& state) const {
  surface.Fill(rect, state.selected || state.pressed ? kItemHotBackground : kItemBackground);
  if (state.selected || state.checked) surface.Frame(rect, kItemHotFrame);
  Documents::SignatureManager::Entry* entry = store_ ? store_->Find(pdf_) : nullptr;
  if (!entry) return true;
  if (!entry->bitmap) {
    if (entry->preview.empty()) return true;
    try {
      entry->bitmap = Graphics::Bitmap::LoadFromFile(Platform::FromPath(entry->preview));
    } catch (const std::exception&) {
      Core::LogCaught("main/ribbon", "a stored signature's preview did not load");
    }
    if (!entry->bitmap) return true;
  }
  const auto size = entry->bitmap->GetSize();
  const Math::RECT target = FitPicture(rect, size.width, size.height);
  const int width = target.right - target.left, height = target.bottom - target.top;
  if (width <= 0 || height <= 0) return true;
  // The picture scaled on white, then copied into the item.
  auto scaled = std::make_shared<Graphics::Bitmap>(Graphics::Size<int>(width, height), Graphics::PixelFormat::PARGB32,
                                                   96.0f, 96.0f);
  auto painter = std::make_shared<Graphics::BitmapRenderTarget>(scaled, Graphics::RuntimeMode::Software);
  painter->BeginPaint();
  painter->Clear(0xFFFFFFFF);
  const float scale = std::min(static_cast<float>(width) / static_cast<float>(size.width),
                               static_cast<float>(height) / static_cast<float>(size.height));
  Graphics::Matrix transform;
  painter->SetTransform(Core::ToGraphicsMatrix(transform, Math::Matrix(scale, 0, 0, scale, 0, 0)));
  painter->DrawBitmap(entry->bitmap, 1.0f);
  painter->EndPaint();
  DrawStampPicture(surface, rect, *scaled, target.left, target.top, 1.0f);
  return true;
}

void FillSignatureGallery(Platform::Ui::GalleryItems& items,
                          const std::shared_ptr<Documents::SignatureManager>& store) {
  if (!store) return;
  Platform::Ui::GalleryItems::Batch batch(items);
  for (const auto& [pdf, entry] : store->Entries()) items.Add(std::make_unique<GalleryItemSignature>(pdf, store));
}

}  // namespace Ribbon
