#include "software/multi_target.h"

namespace Graphics {

void MultiTarget::SetTransform(const Matrix& transform) {
  transform_ = transform;
  if (painting_ && backEnd_) backEnd_->SetTransform(transform);
}

void MultiTarget::SetBlendMode(BlendMode::Enum mode) {
  blendMode_ = mode;
  if (painting_ && backEnd_) backEnd_->SetBlendMode(mode);
}

void MultiTarget::SetInterpolationMode(InterpolationMode::Enum mode) {
  interpolationMode_ = mode;
  if (painting_ && backEnd_) backEnd_->SetInterpolationMode(mode);
}

void MultiTarget::BeginPaint() {
  painting_ = true;
  if (backEnd_) backEnd_->BeginPaint();
  SetTransform(transform_);
  SetBlendMode(blendMode_);
  SetInterpolationMode(interpolationMode_);
  if (backEnd_) backEnd_->SetWrittenRows(writtenTop_, writtenBottom_);
}

void MultiTarget::SetWrittenRows(int top, int bottom) {
  writtenTop_ = top;
  writtenBottom_ = bottom;
  if (painting_ && backEnd_) backEnd_->SetWrittenRows(top, bottom);
}

bool MultiTarget::EndPaint() {
  const bool result = backEnd_ ? backEnd_->EndPaint() : true;
  painting_ = false;
  return result;
}

void MultiTarget::Flush() {
  if (backEnd_) backEnd_->Flush();
}

void MultiTarget::Push() { saved_.push_front(SavedState{transform_, blendMode_, interpolationMode_}); }

bool MultiTarget::Pop() {
  if (saved_.empty()) return false;
  const SavedState state = saved_.front();
  saved_.pop_front();
  transform_ = state.transform;
  blendMode_ = state.blendMode;
  interpolationMode_ = state.interpolationMode;
  return true;
}

void MultiTarget::PushState() {
  Push();
  if (painting_ && backEnd_) backEnd_->PushState();
}

void MultiTarget::PopState() {
  if (!Pop()) return;
  if (painting_ && backEnd_) backEnd_->PopState();
}

void MultiTarget::BeginLayer(const LayerParameters& parameters) {
  Push();
  blendMode_ = BlendMode::Normal;
  if (backEnd_) backEnd_->BeginLayer(parameters);
}

void MultiTarget::EndLayer() {
  if (!Pop()) return;
  if (backEnd_) backEnd_->EndLayer();
}

void MultiTarget::Clear(const Color& color) {
  if (backEnd_) backEnd_->Clear(color);
}

void MultiTarget::SetOpacityMask(std::shared_ptr<Brush> brush, SoftMaskType::Enum type) {
  if (backEnd_) backEnd_->SetOpacityMask(std::move(brush), type);
}

void MultiTarget::SetShapeMask(std::shared_ptr<Brush> brush, SoftMaskType::Enum type) {
  if (backEnd_) backEnd_->SetShapeMask(std::move(brush), type);
}

void MultiTarget::ClipGeometry(std::shared_ptr<Geometry> geometry, CombineMode::Enum mode) {
  if (backEnd_) backEnd_->ClipGeometry(std::move(geometry), mode);
}

void MultiTarget::FillGeometry(std::shared_ptr<Geometry> geometry, std::shared_ptr<Brush> brush) {
  if (backEnd_) backEnd_->FillGeometry(std::move(geometry), std::move(brush));
}

}  // namespace Graphics
