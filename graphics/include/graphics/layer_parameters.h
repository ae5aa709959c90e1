#pragma once
// A transparency layer as RenderTarget::BeginLayer opens it.

#include "graphics/rect.h"

namespace Graphics {

struct LayerParameters {
  // The area the layer may cover, in user space.
  Rect<float> bound;
  // Constant opacity (0..1) applied when the layer is composited.
  float opacity = 1.0f;
  // Starts transparent instead of from the backdrop (a PDF isolated group).
  bool isolated = false;
  // Each object composites against the layer's initial backdrop (a PDF knockout group).
  bool knockout = false;
};

}  // namespace Graphics
