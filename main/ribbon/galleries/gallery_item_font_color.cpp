#include "main/ribbon/galleries/gallery_item_font_color.h"

#include "platform/ui/paint_surface.h"

namespace Ribbon {

namespace {

// 0x00BBGGRR as opaque ARGB.
unsigned Argb(unsigned color) {
  return 0xFF000000u | ((color & 0xFF) << 16) | (color & 0xFF00) | ((color >> 16) & 0xFF);
}

Math::RECT Shrunk(Math::RECT rect) { return {rect.left + 1, rect.top + 1, rect.right - 1, rect.bottom - 1}; }

}  // namespace

CGallery_Item_Font_Color::CGallery_Item_Font_Color(unsigned color, bool topEdge, bool bottomEdge)
    : topEdge_(topEdge), bottomEdge_(bottomEdge) {
  SetId(static_cast<int>(color));
}

bool CGallery_Item_Font_Color::Draw(Platform::Ui::PaintSurface& surface, const Math::RECT& rect,
                                    const Platform::Ui::GalleryItemState& state) const {
  Math::RECT swatch{rect.left + 2, rect.top + (topEdge_ ? 2 : 0), rect.right - 2, rect.bottom - (bottomEdge_ ? 2 : 0)};
  surface.Fill(swatch, Argb(GetColor()));
  if (state.selected || state.checked) {
    surface.Frame(swatch, state.selected ? kSelectedOuter : kCheckedOuter);
    surface.Frame(Shrunk(swatch), kSelectedInner);
    return true;
  }
  if (topEdge_) surface.Fill({swatch.left, swatch.top, swatch.right, swatch.top + 1}, kGridLine);
  surface.Fill({swatch.left, swatch.top, swatch.left + 1, swatch.bottom}, kGridLine);
  surface.Fill({swatch.right - 1, swatch.top, swatch.right, swatch.bottom}, kGridLine);
  if (bottomEdge_) surface.Fill({swatch.left, swatch.bottom - 1, swatch.right, swatch.bottom}, kGridLine);
  return true;
}

}  // namespace Ribbon
