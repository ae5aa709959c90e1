#include "gles/d3d9_basic_sub_target.h"

#include "gles/d3d9_target_space.h"

namespace Graphics {

bool D3D9BasicSubTarget::CanJoinBatch(const std::shared_ptr<D3D9ColorSource>& source, const Rect<float>& bounds) {
  if (!BatchAcceptsState()) return false;
  // The device blends Normal fills one after another, so they may overlap; their colours travel in
  // the vertices.
  if (batch_.blendMode == BlendMode::Normal && SameSampling(*source, *batch_.source)) return true;
  return SameSource(*source, *batch_.source) && !OverlapsBatch(bounds);
}

Color D3D9BasicSubTarget::GetFillColor(const Color& color) {
  return state_->blendMode == BlendMode::Normal ? color : Color(1.0f, 1.0f, 1.0f, 1.0f);
}

void D3D9BasicSubTarget::DrawBatch() {
  const Size<int> size = colorTexture_->GetSize();
  const int width = size.width, height = size.height;
  const Rect<float>& u = batch_.united;
  if (!(u.right > u.left && u.bottom > u.top) || !(u.left < width && u.top < height && u.right > 0 && u.bottom > 0)) {
    return;
  }
  const PixelRegion region = PixelRegion::Of(u, width, height);
  if (region.IsEmpty()) return;
  if (batch_.blendMode == BlendMode::Normal) {
    D3D9DrawState pass(device_, shaders_);
    pass.SetTargetInputs(D3D9TargetInputs());
    pass.SetTarget(colorTexture_);
    pass.SetPositionTransform(TargetSpace::ClipSpace(width, height));
    ApplyBatch(pass, TargetSpace::Translation(0.5f, 0.5f), nullptr);
    pass.SetVertices(vertices_);
    pass.Execute();
    return;
  }
  // The backdrop path: the shader reads the colour texture while it writes a copy of the region,
  // which then goes back; no texture is read and written by one draw.
  const int w = region.Width(), h = region.Height();
  D3D9MaskSource coverage;
  coverage.source = D3D9ColorSource::ForTexture(DrawCoverage(region.left, region.top, w, h));
  coverage.source->matrix = TargetSpace::RegionToTexture(0, 0, w, h);
  auto copy = NewTexture(w, h, PixelFormat::PARGB32);
  const Rect<int> pixels(region.left, region.top, region.right, region.bottom);
  copy->CopyFromTexture(nullptr, colorTexture_, &pixels);
  D3D9DrawState pass(device_, shaders_);
  D3D9TargetInputs inputs;
  inputs.composition = 1;
  inputs.clipTexture = colorTexture_;
  inputs.clipMatrix = TargetSpace::RegionToTexture(region.left, region.top, width, height);
  pass.SetTargetInputs(inputs);
  pass.SetTarget(copy);
  pass.SetPositionTransform(TargetSpace::ClipSpace(w, h));
  ApplyBatch(pass,
             TargetSpace::Translation(static_cast<float>(region.left) + 0.5f, static_cast<float>(region.top) + 0.5f),
             &coverage);
  pass.SetVertices(CreateQuad(0, 0, w, h));
  pass.Execute();
  const Point<int> at(region.left, region.top);
  colorTexture_->CopyFromTexture(&at, copy, nullptr);
}

}  // namespace Graphics
