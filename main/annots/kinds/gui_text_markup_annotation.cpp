#include "main/annots/kinds/gui_text_markup_annotation.h"

#include <algorithm>

#include "core/annots/annotations/annotation.h"
#include "core/content/color/color.h"
#include "graphics/render_target.h"
#include "graphics/solid_brush.h"

namespace Annots {

void GUITextMarkupAnnotation::Draw(Graphics::RenderTarget& target) {
  const Math::Rectangle box = GetViewRect();
  const Graphics::Rect<float> rect(std::min(box.left, box.right), std::min(box.top, box.bottom),
                                   std::max(box.left, box.right), std::max(box.top, box.bottom));
  const auto& core = GetCoreAnnotation();
  // The core draws text markups itself, from their appearance or their quadrilaterals.
  const bool drawn = DrawAppearance(target);
  const auto color = core ? core->GetColor() : nullptr;
  Graphics::StrokeParameters stroke;
  stroke.miterLimit = 10.0f;
  if (color && IsShown()) {
    const auto brush = std::make_shared<Graphics::SolidBrush>(color->GetRGB(0) | 0xFF000000u);
    if (drawn) {
      if (IsTransforming()) target.StrokeRectangle(rect, brush, 1.0f, stroke);
    } else if (const float width = core->GetBorderWidth(); width != 0.0f) {
      if (IsTransforming()) target.StrokeRectangle(rect, brush, width + 1.0f, stroke);
      target.FillRectangle(rect, brush);
    }
  }
  DrawCallout(target);
}

}  // namespace Annots
