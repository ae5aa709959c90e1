#include "render/guarded_render_target.h"

#include <utility>

#include "graphics/brush.h"
#include "graphics/geometry.h"

namespace Graphics {

GuardedRenderTarget::GuardedRenderTarget(std::shared_ptr<RenderTargetBase> backEnd) : backEnd_(std::move(backEnd)) {}

void GuardedRenderTarget::BeginPaint() {
  // Each pass starts from the base state.
  stateDepth_ = 0;
  layerDepth_ = 0;
  backEnd_->BeginPaint();
}

bool GuardedRenderTarget::EndPaint() {
  stateDepth_ = 0;
  layerDepth_ = 0;
  return backEnd_->EndPaint();
}

void GuardedRenderTarget::PushState() {
  backEnd_->PushState();
  ++stateDepth_;
}

void GuardedRenderTarget::PopState() {
  if (stateDepth_ == 0) return;
  --stateDepth_;
  backEnd_->PopState();
}

void GuardedRenderTarget::BeginLayer(const LayerParameters& parameters) {
  backEnd_->BeginLayer(parameters);
  ++layerDepth_;
}

void GuardedRenderTarget::EndLayer() {
  if (layerDepth_ == 0) return;
  --layerDepth_;
  backEnd_->EndLayer();
}

void GuardedRenderTarget::SetOpacityMask(std::shared_ptr<Brush> brush, SoftMaskType::Enum type) {
  backEnd_->SetOpacityMask(std::move(brush), type);
}

void GuardedRenderTarget::SetShapeMask(std::shared_ptr<Brush> brush, SoftMaskType::Enum type) {
  backEnd_->SetShapeMask(std::move(brush), type);
}

void GuardedRenderTarget::ClipGeometry(std::shared_ptr<Geometry> geometry, CombineMode::Enum mode) {
  backEnd_->ClipGeometry(std::move(geometry), mode);
}

void GuardedRenderTarget::FillGeometry(std::shared_ptr<Geometry> geometry, std::shared_ptr<Brush> brush) {
  backEnd_->FillGeometry(std::move(geometry), std::move(brush));
}

}  // namespace Graphics
