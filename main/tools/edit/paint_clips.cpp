#include "main/tools/edit/paint_clips.h"

#include <memory>

#include "core/content/elements/clipping.h"
#include "core/content/elements/graphics_object.h"
#include "core/content/elements/matrix_helpers.h"
#include "core/content/elements/vector_clip_object.h"
#include "core/content/elements/vector_image.h"
#include "graphics/geometry.h"
#include "graphics/render_target.h"
#include "graphics/solid_brush.h"
#include "main/tools/edit/render_state_guard.h"

namespace Tools {

void PaintElementClips(Graphics::RenderTarget& target, const Core::GraphicsObject& element, const Math::Matrix& view) {
  const auto& clipping = element.GetParams().clipping;
  if (!clipping) return;
  const auto brush = std::make_shared<Graphics::SolidBrush>(kClipFillColor);
  for (const auto& each : clipping->Clips()) {
    const auto* clip = dynamic_cast<const Core::CVector_Clip_Object*>(each.get());
    if (!clip || !clip->GetImage()) continue;
    const Core::VectorImage& path = *clip->GetImage();
    Graphics::Matrix device;
    Core::ToGraphicsMatrix(device, path.GetParams().matrix * view);
    RenderStateGuard guard(target);
    target.SetTransform(Graphics::Matrix());
    target.FillGeometry(path.BuildGeometry(device, false), brush);
  }
}

}  // namespace Tools
