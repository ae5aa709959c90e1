#pragma once
// One entry of the print back end's state stack, and the clip and soft-mask records it holds.
// cairo's own state is used only inside one fill; between fills the drawing state lives here.

#include <memory>

#include "graphics/blend_mode.h"
#include "graphics/brush.h"
#include "graphics/enumerations.h"
#include "graphics/geometry.h"
#include "graphics/matrix.h"

namespace Graphics {

struct GdiClipping {
  // In device pixels; empty while nothing is clipped.
  std::shared_ptr<Geometry> geometry;
};

struct GdiSoftMask {
  std::shared_ptr<Brush> brush;
  SoftMaskType::Enum type = SoftMaskType::Alpha;
  // The brush's transform when the mask was set: later changes of the brush do not move the mask.
  Matrix transform;
};

struct GdiDrawingState {
  Matrix transform;  // user space to device pixels
  BlendMode::Enum blendMode = BlendMode::Normal;
  InterpolationMode::Enum interpolationMode = InterpolationMode::NearestNeighbor;
  std::shared_ptr<GdiSoftMask> shapeMask;
  std::shared_ptr<GdiSoftMask> opacityMask;
  std::shared_ptr<GdiClipping> clip = std::make_shared<GdiClipping>();
};

}  // namespace Graphics
