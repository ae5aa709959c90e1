#include "main/ribbon/galleries/gallery_item_stamp.h"

#include <algorithm>
#include <cmath>

#include "core/annots/annotations/annotation.h"
#include "core/content/elements/draw_context.h"
#include "core/content/elements/drawing_work_budget.h"
#include "core/content/elements/matrix_helpers.h"
#include "core/content/images/raster_image.h"
#include "core/content/xobjects/xobject_form.h"
#include "core/document/document/document.h"
#include "core/page/page/page.h"
#include "graphics/bitmap.h"
#include "graphics/bitmap_render_target.h"
#include "main/controls/stamps/stamp_info.h"
#include "platform/ui/paint_surface.h"

namespace Ribbon {

namespace {

constexpr std::uint32_t kBackground = 0xFFFFFFFFu;
constexpr std::uint32_t kHotBackground = 0xFFFCE4A8u;

void DrawBackground(Platform::Ui::PaintSurface& surface, const Math::RECT& rect,
                    const Platform::Ui::GalleryItemState& state) {
  surface.Fill(rect, state.selected || state.pressed ? kHotBackground : kBackground);
  if (state.selected || state.checked) surface.Frame(rect, 0xFFE3A21Au);
}

Math::RECT Deflated(const Math::RECT& rect) {
  return {rect.left + kStampPreviewMargin, rect.top + kStampPreviewMargin, rect.right - kStampPreviewMargin,
          rect.bottom - kStampPreviewMargin};
}

std::shared_ptr<Graphics::Bitmap> WhiteBitmap(int width, int height,
                                              std::shared_ptr<Graphics::BitmapRenderTarget>& target) {
  auto bitmap = std::make_shared<Graphics::Bitmap>(Graphics::Size<int>(width, height), Graphics::PixelFormat::PARGB32,
                                                   96.0f, 96.0f);
  target = std::make_shared<Graphics::BitmapRenderTarget>(bitmap, Graphics::RuntimeMode::Software);
  target->BeginPaint();
  target->Clear(kBackground);
  return bitmap;
}

}  // namespace

void DrawStampPicture(Platform::Ui::PaintSurface& surface, const Math::RECT& clip, const Graphics::Bitmap& bitmap,
                      int x, int y, float opacity) {
  const Graphics::Size<int> size = bitmap.GetSize();
  auto& source = const_cast<Graphics::Bitmap&>(bitmap);
  const Graphics::Rect<int> all(0, 0, size.width, size.height);
  const Graphics::LockedData data = source.Lock(&all, Graphics::LockMode::Read);
  const auto mix = [opacity](std::uint32_t pixel, int shift) {
    const float over = static_cast<float>((pixel >> shift) & 0xFFu);
    return static_cast<std::uint32_t>(std::lround(over * opacity + 255.0f * (1.0f - opacity))) << shift;
  };
  for (int row = 0; row < size.height; ++row) {
    const int sy = y + row;
    if (sy < std::max(0, static_cast<int>(clip.top)) || sy >= std::min(surface.Height(), static_cast<int>(clip.bottom)))
      continue;
    const auto* line =
        reinterpret_cast<const std::uint32_t*>(data.data + static_cast<std::ptrdiff_t>(row) * data.stride);
    std::uint32_t* out = surface.Row(sy);
    for (int column = 0; column < size.width; ++column) {
      const int sx = x + column;
      if (sx < std::max(0, static_cast<int>(clip.left)) ||
          sx >= std::min(surface.Width(), static_cast<int>(clip.right)))
        continue;
      const std::uint32_t pixel = line[column];
      out[sx] = 0xFF000000u | mix(pixel, 16) | mix(pixel, 8) | mix(pixel, 0);
    }
  }
  source.Unlock();
}

GalleryItemCustomIcon::GalleryItemCustomIcon(const std::wstring& text, int id, int picture) : picture_(picture) {
  SetId(id);
  SetCaption(text);
  SetTooltip(text);
}

bool GalleryItemCustomIcon::Draw(Platform::Ui::PaintSurface&, const Math::RECT&,
                                 const Platform::Ui::GalleryItemState&) const {
  return false;
}

GalleryItemBusinessStamp::GalleryItemBusinessStamp(int index, const std::wstring& name, ActiveDocument document)
    : document_(std::move(document)) {
  SetId(index);
  SetCaption(name);
  SetTooltip(name);
}

bool GalleryItemBusinessStamp::Draw(Platform::Ui::PaintSurface& surface, const Math::RECT& rect,
                                    const Platform::Ui::GalleryItemState& state) const {
  DrawBackground(surface, rect, state);
  Core::Document* document = document_ ? document_() : nullptr;
  Core::IPredefinedAppStreams* stamps =
      document && document->IsLoaded() ? document->GetPredefinedAppStreamsMan() : nullptr;
  // Not built yet: the loader builds it, and the gallery is drawn again once it has.
  const auto element = stamps ? stamps->PeekStampAppearance(GetId()) : nullptr;
  const auto form = element ? std::dynamic_pointer_cast<Core::XObjectForm>(element->GetXObject()) : nullptr;
  if (!form) return true;
  const Math::RECT target = Deflated(rect);
  const Math::Rectangle box = form->GetFormBBox();
  const float boxWidth = std::fabs(box.right - box.left), boxHeight = std::fabs(box.top - box.bottom);
  const int width = target.right - target.left, height = target.bottom - target.top;
  if (boxWidth <= 0 || boxHeight <= 0 || width <= 0 || height <= 0) return true;
  const float scale = std::min(width / boxWidth, height / boxHeight);
  std::shared_ptr<Graphics::BitmapRenderTarget> painter;
  const auto bitmap = WhiteBitmap(width, height, painter);
  // The box centred, y upwards.
  const float left = (width - boxWidth * scale) / 2.0f, top = (height - boxHeight * scale) / 2.0f;
  const Math::Matrix place(scale, 0, 0, -scale, left - std::min(box.left, box.right) * scale,
                           top + std::max(box.top, box.bottom) * scale);
  Graphics::Matrix transform;
  painter->SetTransform(Core::ToGraphicsMatrix(transform, place));
  const Core::DrawContext context(painter);
  element->Draw(context, false);
  painter->EndPaint();
  DrawStampPicture(surface, rect, *bitmap, target.left, target.top, 0.75f);
  return true;
}

GalleryItemCustomStamp::GalleryItemCustomStamp(int id, std::shared_ptr<Controls::StampInfoCustom> stamp)
    : stamp_(std::move(stamp)) {
  SetId(id);
  SetCaption(stamp_ ? stamp_->name : std::wstring());
  SetTooltip(GetCaption());
}

bool GalleryItemCustomStamp::Draw(Platform::Ui::PaintSurface& surface, const Math::RECT& rect,
                                  const Platform::Ui::GalleryItemState& state) const {
  DrawBackground(surface, rect, state);
  if (!stamp_) return true;
  const std::lock_guard guard(stamp_->lock);
  const auto document = stamp_->GetDocument();
  if (!document) return true;
  if (!namesSet_) {
    // The file's title, now that it is open.
    auto& self = const_cast<GalleryItemCustomStamp&>(*this);
    self.SetCaption(stamp_->name);
    self.SetTooltip(stamp_->name);
    namesSet_ = true;
  }
  const Math::RECT target = Deflated(rect);
  const int width = target.right - target.left, height = target.bottom - target.top;
  if (width <= 0 || height <= 0) return true;
  const auto fit = [&](double w, double h, int& outWidth, int& outHeight) {
    const double scale = std::min(width / w, height / h);
    outWidth = std::max(1, static_cast<int>(w * scale));
    outHeight = std::max(1, static_cast<int>(h * scale));
    return scale;
  };
  int fittedWidth = 0, fittedHeight = 0;
  if (!stamp_->thumbnailPath.empty()) {
    const auto thumbnail = stamp_->GetThumbnail();
    if (!thumbnail) return true;
    const auto size = thumbnail->GetSize();
    const double scale = fit(size.width, size.height, fittedWidth, fittedHeight);
    std::shared_ptr<Graphics::BitmapRenderTarget> painter;
    const auto bitmap = WhiteBitmap(fittedWidth, fittedHeight, painter);
    Graphics::Matrix transform;
    const auto factor = static_cast<float>(scale);
    painter->SetTransform(Core::ToGraphicsMatrix(transform, Math::Matrix(factor, 0, 0, factor, 0, 0)));
    painter->DrawBitmap(thumbnail, 1.0f);
    painter->EndPaint();
    DrawStampPicture(surface, rect, *bitmap, target.left + (width - fittedWidth) / 2,
                     target.top + (height - fittedHeight) / 2, 1.0f);
    return true;
  }
  auto* page = dynamic_cast<Core::Page*>(document->GetPage(0));
  if (!page) return true;
  page->Load();
  const Math::Point size = page->GetSize();
  const double scale = fit(std::fabs(size.x) * 96.0 / 72.0, std::fabs(size.y) * 96.0 / 72.0, fittedWidth, fittedHeight);
  std::shared_ptr<Graphics::BitmapRenderTarget> painter;
  const auto bitmap = WhiteBitmap(fittedWidth, fittedHeight, painter);
  // Drawn on the interface thread: a stamp file that asks for hours of drawing shows what the
  // budget drew.
  const Core::DrawingWorkBudget work;
  page->DrawPage(painter, static_cast<float>(scale * 100.0), 0.0f, Math::Matrix(), true, true, true);
  painter->EndPaint();
  DrawStampPicture(surface, rect, *bitmap, target.left + (width - fittedWidth) / 2,
                   target.top + (height - fittedHeight) / 2, 1.0f);
  return true;
}

}  // namespace Ribbon
