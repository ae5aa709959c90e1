#pragma once
// A cell of a colour gallery: a colour (0x00BBGGRR) drawn as a swatch. The edge flags say where
// the cell closes a framed block: a top-edge cell leaves 2 pixels above its swatch and draws the
// block's top line, a bottom-edge cell likewise below. A named colour has its name as caption and
// tooltip; palette cells have none.

#include "platform/ui/gallery_items.h"

namespace Ribbon {

class CGallery_Item_Font_Color : public Platform::Ui::GalleryItem {
 public:
  // The frames of the selected cell (outer, inner) and the checked cell's outer frame, ARGB.
  static constexpr unsigned kSelectedOuter = 0xFFF29436;
  static constexpr unsigned kSelectedInner = 0xFFFFE294;
  static constexpr unsigned kCheckedOuter = 0xFFEF4810;
  static constexpr unsigned kGridLine = 0xFFC5C5C5;

  CGallery_Item_Font_Color(unsigned color, bool topEdge, bool bottomEdge);

  unsigned GetColor() const { return static_cast<unsigned>(GetId()); }
  bool IsTopEdge() const { return topEdge_; }
  bool IsBottomEdge() const { return bottomEdge_; }

  bool Draw(Platform::Ui::PaintSurface& surface, const Math::RECT& rect,
            const Platform::Ui::GalleryItemState& state) const override;

 private:
  bool topEdge_;
  bool bottomEdge_;
};

}  // namespace Ribbon
