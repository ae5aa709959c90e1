#pragma once
// One drawing state of a hardware sub target: blend mode, transform (relative to the sub target's
// placement), clipping and the two soft masks. Shared, so that saved states and the pending batch
// can refer to it; a clone shares the masks and copies the clipping, so clips made after a push
// vanish with the pop.
// Underneath runs OpenGL ES 3 over EGL; the Direct3D 9 name is kept.

#include <memory>

#include "gles/d3d9_clipping.h"
#include "gles/d3d9_mask_source.h"
#include "graphics/blend_mode.h"
#include "graphics/enumerations.h"
#include "graphics/matrix.h"

namespace Graphics {

class D3D9Device;
class Geometry;

class D3D9State {
 public:
  explicit D3D9State(std::shared_ptr<D3D9Device> device) : device_(std::move(device)) {}

  std::shared_ptr<D3D9State> Clone() const;
  // Adds the clip under base matrix x state transform; the first clip creates the clipping.
  void Clip(std::shared_ptr<Geometry> geometry, const Matrix& baseMatrix, CombineMode::Enum mode);

  BlendMode::Enum blendMode = BlendMode::Normal;
  Matrix transform;
  std::shared_ptr<D3D9Clipping> clipping;
  std::shared_ptr<D3D9MaskSource> opacityMask;
  std::shared_ptr<D3D9MaskSource> shapeMask;

 private:
  std::shared_ptr<D3D9Device> device_;
};

}  // namespace Graphics
