/*
 * Passes drawing calls on to a sub target that exists from BeginPaint to EndPaint; outside a pass
 * they are dropped. The transform, blend mode and interpolation mode are held twice, in the sub
 * target's newest state and in members here. Setters write both, the calls that end a state or
 * layer copy the newest state back, and BeginPaint seeds a new sub target from the members.
 */
#include "cairo_print/gdi_render_target.h"

#include "base/error_texts.h"
#include "base/new_shared.h"
#include "graphics/exception.h"
#include "platform/diagnostic_log.h"

namespace Graphics {

GdiRenderTarget::GdiRenderTarget(std::shared_ptr<GdiSurface> surface) : surface_(std::move(surface)) {}

GdiRenderTarget::~GdiRenderTarget() {
  // A pass left open still reaches the surface.
  if (subTarget_) {
    // An exception leaving a destructor would end the program, so a failure here is only logged.
    try {
      EndPaint();
    } catch (...) {
      Platform::LogCaught("graphics/cairo_print", "a paint pass left open did not end with its target");
    }
  }
}

Matrix GdiRenderTarget::GetTransform() { return subTarget_ ? subTarget_->Newest().transform : transform_; }

void GdiRenderTarget::SetTransform(const Matrix& transform) {
  if (subTarget_) subTarget_->Newest().transform = transform;
  transform_ = transform;
}

BlendMode::Enum GdiRenderTarget::GetBlendMode() { return subTarget_ ? subTarget_->Newest().blendMode : blendMode_; }

void GdiRenderTarget::SetBlendMode(BlendMode::Enum mode) {
  if (subTarget_) subTarget_->Newest().blendMode = mode;
  blendMode_ = mode;
}

InterpolationMode::Enum GdiRenderTarget::GetInterpolationMode() {
  return subTarget_ ? subTarget_->Newest().interpolationMode : interpolationMode_;
}

void GdiRenderTarget::SetInterpolationMode(InterpolationMode::Enum mode) {
  if (subTarget_) subTarget_->Newest().interpolationMode = mode;
  interpolationMode_ = mode;
}

void GdiRenderTarget::BeginPaint() {
  // Checked before anything changes, so a throw leaves an open pass and the remembered values as
  // they were.
  if (surface_->GetPixelFormat() != PixelFormat::RGB32) throw Exception(ErrorText::UnsuportedPixelFormat);
  if (subTarget_) {
    // A pass begun again: what was drawn stays, the state starts afresh.
    subTarget_->CloseLayers();
    // The sub target holds the context the surface handed out, so it goes before the surface ends
    // its pass.
    subTarget_.reset();
    surface_->EndPaint();
  }
  auto subTarget = NewShared<GdiSubTarget>(surface_->GetSize(), surface_->BeginPaint());
  subTarget->SetFontFaces(surface_->GetFontFaces());
  GdiDrawingState& state = subTarget->Newest();
  // On a restart the members still hold the values last in force, so these three carry over while
  // clip and masks do not.
  state.transform = transform_;
  state.blendMode = blendMode_;
  state.interpolationMode = interpolationMode_;
  subTarget_ = std::move(subTarget);
}

bool GdiRenderTarget::EndPaint() {
  if (subTarget_) {
    subTarget_->CloseLayers();
    subTarget_.reset();
    surface_->Flush();
    surface_->EndPaint();
  }
  // Runs without an open pass too: values set before a stray EndPaint do not reach the next
  // BeginPaint.
  transform_ = Matrix::Identity();
  blendMode_ = BlendMode::Normal;
  interpolationMode_ = InterpolationMode::NearestNeighbor;
  return true;
}

void GdiRenderTarget::Flush() { surface_->Flush(); }

void GdiRenderTarget::PushState() {
  if (subTarget_) subTarget_->PushState();
}

void GdiRenderTarget::PopState() {
  if (!subTarget_) return;
  subTarget_->PopState();
  const GdiDrawingState& state = subTarget_->Newest();
  transform_ = state.transform;
  blendMode_ = state.blendMode;
  interpolationMode_ = state.interpolationMode;
}

void GdiRenderTarget::BeginLayer(const LayerParameters& parameters) {
  if (!subTarget_) return;
  subTarget_->BeginLayer(parameters);
  // A layer's content starts under normal blending; the other two values are inherited unchanged.
  blendMode_ = subTarget_->Newest().blendMode;
}

void GdiRenderTarget::EndLayer() {
  if (!subTarget_) return;
  // The states of the layer end with it.
  subTarget_->EndLayer();
  // States pushed inside the layer and never popped go too: begun at 2 states, a layer with two
  // pushes holds 5 and ends at 2.
  const GdiDrawingState& state = subTarget_->Newest();
  transform_ = state.transform;
  blendMode_ = state.blendMode;
  interpolationMode_ = state.interpolationMode;
}

void GdiRenderTarget::Clear(const Color& color) {
  if (subTarget_) subTarget_->Clear(color);
}

// A null brush leaves the current mask in place; popping the state is what ends it.
void GdiRenderTarget::SetOpacityMask(std::shared_ptr<Brush> brush, SoftMaskType::Enum type) {
  if (subTarget_) subTarget_->SetOpacityMask(std::move(brush), type);
}

void GdiRenderTarget::SetShapeMask(std::shared_ptr<Brush> brush, SoftMaskType::Enum type) {
  if (subTarget_) subTarget_->SetShapeMask(std::move(brush), type);
}

void GdiRenderTarget::ClipGeometry(std::shared_ptr<Geometry> geometry, CombineMode::Enum mode) {
  if (subTarget_) subTarget_->ClipGeometry(geometry, mode);
}

void GdiRenderTarget::FillGeometry(std::shared_ptr<Geometry> geometry, std::shared_ptr<Brush> brush) {
  if (subTarget_) subTarget_->FillGeometry(std::move(geometry), brush);
}

void GdiRenderTarget::FillGlyphRun(const GlyphRun& run, const std::shared_ptr<Brush>& brush) {
  if (subTarget_) subTarget_->FillGlyphRun(run, brush);
}

// The answer depends on the masks and knockout layer in force, so ask under the state the run will
// be filled in.
bool GdiRenderTarget::CanShowDrawnGlyph(const std::shared_ptr<GlyphFont>& font, std::uint32_t index) {
  return subTarget_ && subTarget_->CanShowDrawnGlyph(font, index);
}

}  // namespace Graphics
