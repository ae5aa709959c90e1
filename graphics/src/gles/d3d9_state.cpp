#include "gles/d3d9_state.h"

namespace Graphics {

std::shared_ptr<D3D9State> D3D9State::Clone() const {
  auto copy = std::make_shared<D3D9State>(device_);
  copy->blendMode = blendMode;
  copy->transform = transform;
  copy->opacityMask = opacityMask;
  copy->shapeMask = shapeMask;
  if (clipping) copy->clipping = clipping->Clone();
  return copy;
}

void D3D9State::Clip(std::shared_ptr<Geometry> geometry, const Matrix& baseMatrix, CombineMode::Enum mode) {
  if (!clipping) clipping = std::make_shared<D3D9Clipping>(device_);
  clipping->AddClip(baseMatrix.IsIdentity() ? transform : baseMatrix * transform, std::move(geometry), mode);
}

}  // namespace Graphics
