#include "gles/d3d9_layer_sub_target.h"

#include "gles/d3d9_device.h"
#include "gles/d3d9_target_space.h"

namespace Graphics {

void D3D9LayerSubTarget::CreateTextures(const std::shared_ptr<D3D9RenderTexture>& parentColor,
                                        const Rect<int>& region) {
  const int w = region.GetWidth(), h = region.GetHeight();
  colorTexture_ = parentColor;  // the new textures take its resolution
  // Render textures start transparent.
  if (parameters_.isolated) {
    colorTexture_ = NewTexture(w, h, PixelFormat::PARGB32);
  } else {
    auto backdrop = NewTexture(w, h, PixelFormat::PARGB32);
    backdrop->CopyFromTexture(nullptr, parentColor, &region);
    auto color = NewTexture(w, h, PixelFormat::PARGB32);
    color->CopyFromTexture(nullptr, backdrop, nullptr);
    backdropTexture_ = std::move(backdrop);
    colorTexture_ = std::move(color);
  }
  shapeTexture_ = NewTexture(w, h, PixelFormat::ARGB32);
}

D3D9TargetInputs D3D9LayerSubTarget::Inputs(int composition, const Matrix& toTexture) const {
  D3D9TargetInputs inputs;
  inputs.composition = composition;
  if (!parameters_.isolated) {
    inputs.clipTexture = backdropTexture_;
    inputs.clipMatrix = toTexture;
  }
  inputs.layerTextures[0] = colorTexture_;
  inputs.layerTextures[1] = shapeTexture_;
  inputs.layerMatrix = toTexture;
  return inputs;
}

bool D3D9LayerSubTarget::CanJoinBatch(const std::shared_ptr<D3D9ColorSource>& source, const Rect<float>& bounds) {
  // Every batch is composited over one copy of its region, so its fills may not overlap.
  return BatchAcceptsState() && SameSource(*source, *batch_.source) && !OverlapsBatch(bounds);
}

void D3D9LayerSubTarget::DrawBatch() {
  const Size<int> size = colorTexture_->GetSize();
  const int width = size.width, height = size.height;
  const Rect<float>& u = batch_.united;
  if (!(u.right > u.left && u.bottom > u.top) || !(u.left < width && u.top < height && u.right > 0 && u.bottom > 0)) {
    return;
  }
  const PixelRegion region = PixelRegion::Of(u, width, height);
  if (region.IsEmpty()) return;
  const int w = region.Width(), h = region.Height();
  D3D9MaskSource coverage;
  coverage.source = D3D9ColorSource::ForTexture(DrawCoverage(region.left, region.top, w, h));
  coverage.source->matrix = TargetSpace::RegionToTexture(0, 0, w, h);
  const Rect<int> pixels(region.left, region.top, region.right, region.bottom);
  auto colorCopy = NewTexture(w, h, PixelFormat::PARGB32);
  colorCopy->CopyFromTexture(nullptr, colorTexture_, &pixels);
  auto shapeCopy = NewTexture(w, h, PixelFormat::ARGB32);
  shapeCopy->CopyFromTexture(nullptr, shapeTexture_, &pixels);
  const int composition = (parameters_.isolated ? 5 : 4) + (parameters_.knockout ? 2 : 0);
  D3D9DrawState pass(device_, shaders_);
  pass.SetTargetInputs(Inputs(composition, TargetSpace::RegionToTexture(region.left, region.top, width, height)));
  pass.SetTarget(colorCopy);
  pass.SetSecondTarget(shapeCopy);
  pass.SetPositionTransform(TargetSpace::ClipSpace(w, h));
  ApplyBatch(pass,
             TargetSpace::Translation(static_cast<float>(region.left) + 0.5f, static_cast<float>(region.top) + 0.5f),
             &coverage);
  pass.SetVertices(CreateQuad(0, 0, w, h));
  pass.Execute();
  const Point<int> at(region.left, region.top);
  colorTexture_->CopyFromTexture(&at, colorCopy, nullptr);
  shapeTexture_->CopyFromTexture(&at, shapeCopy, nullptr);
}

void D3D9LayerSubTarget::End() {
  D3D9SubTarget::End();
  const Size<int> size = colorTexture_->GetSize();
  auto result = NewTexture(size.width, size.height, PixelFormat::PARGB32);
  D3D9DrawState pass(device_, shaders_);
  pass.SetTargetInputs(
      Inputs(parameters_.isolated ? 3 : 2, TargetSpace::RegionToTexture(0, 0, size.width, size.height)));
  pass.SetTarget(result);
  pass.SetPositionTransform(TargetSpace::ClipSpace(size.width, size.height));
  pass.SetVertices(CreateQuad(0, 0, size.width, size.height));
  pass.Execute();
  colorTexture_ = std::move(result);
}

}  // namespace Graphics
