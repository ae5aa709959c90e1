#include "main/annots/kinds/gui_caret_annotation.h"

#include <algorithm>

#include "core/annots/annotations/annotation.h"
#include "core/content/color/color.h"
#include "core/content/elements/draw_context.h"
#include "core/content/elements/matrix_helpers.h"
#include "graphics/render_target.h"
#include "graphics/solid_brush.h"

namespace Annots {

void GUICaretAnnotation::Draw(Graphics::RenderTarget& target) {
  const Math::Rectangle box = GetViewRect();
  if (IsShown() && GetCoreAnnotation()) {
    target.PushState();
    Graphics::Matrix transform;
    target.MultiplyTransform(Core::ToGraphicsMatrix(transform, GetPageToViewMatrix()));
    Core::DrawContext context(std::shared_ptr<Graphics::RenderTarget>(std::shared_ptr<void>(), &target));
    GetCoreAnnotation()->DrawIfVisible(context, false);
    target.PopState();
    const auto& color = GetCoreAnnotation()->GetColor();
    if (color && IsTransforming() && GetCoreAnnotation()->IsVisible()) {
      Graphics::StrokeParameters stroke;
      stroke.miterLimit = 10.0f;
      target.StrokeRectangle(Graphics::Rect<float>(std::min(box.left, box.right), std::min(box.top, box.bottom),
                                                   std::max(box.left, box.right), std::max(box.top, box.bottom)),
                             std::make_shared<Graphics::SolidBrush>(color->GetRGB(0) | 0xFF000000u), 1.0f, stroke);
    }
  }
  DrawCallout(target);
}

}  // namespace Annots
