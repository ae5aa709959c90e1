/*
 * Opens a basic sub target over the surface's drawing bitmap in BeginPaint, forwards drawing to it
 * and drops it in EndPaint. The transform and the modes are kept twice: setters write both copies,
 * and getters prefer the sub target's. Drawing calls outside a pass do nothing. The band and the
 * written rows outlive a pass and reach each new sub target through PassWrittenRows.
 */
#include "software/sw_render_target.h"

#include <algorithm>

#include "base/new_shared.h"
#include "graphics/exception.h"

namespace Graphics {

SwRenderTarget::SwRenderTarget(std::shared_ptr<SwSurface> surface)
    : surface_(std::move(surface)), pool_(NewShared<RasterizerPool>()) {}

SwRenderTarget::~SwRenderTarget() = default;

// A negative height becomes 0 because a deviceHeight_ below zero means no band. The sub target
// gets its size and the buffer's first row in BeginPaint alone, so a band set during a pass
// changes only that sub target's written rows.
void SwRenderTarget::SetBand(int top, int height) {
  bandTop_ = top;
  deviceHeight_ = std::max(height, 0);
  PassWrittenRows();
}

Size<int> SwRenderTarget::GetSize() {
  const Size<int> size = surface_->GetSize();
  return deviceHeight_ < 0 ? size : Size<int>(size.width, deviceHeight_);
}

void SwRenderTarget::PassWrittenRows() {
  if (!subTarget_) return;
  if (deviceHeight_ < 0) {
    subTarget_->SetWrittenRows(writtenTop_, writtenBottom_);
    return;
  }
  // Rows beyond the band have no memory: nothing may be written there.
  const int top = std::max(writtenTop_, bandTop_);
  // The outer max keeps the range from turning over: with bandTop_ 100 and a surface 50 rows high,
  // asked rows 0 to 40 become 100 to 100, which is empty, and the defaults become 100 to 150.
  const int bottom = std::max(top, std::min(writtenBottom_, bandTop_ + surface_->GetSize().height));
  subTarget_->SetWrittenRows(top, bottom);
}

Matrix SwRenderTarget::GetTransform() { return subTarget_ ? subTarget_->GetDeviceTransform() : transform_; }

void SwRenderTarget::SetTransform(const Matrix& transform) {
  if (subTarget_) subTarget_->SetDeviceTransform(transform);
  transform_ = transform;
}

BlendMode::Enum SwRenderTarget::GetBlendMode() {
  return subTarget_ ? static_cast<BlendMode::Enum>(subTarget_->GetBlendMode()) : blendMode_;
}

void SwRenderTarget::SetBlendMode(BlendMode::Enum mode) {
  if (subTarget_) subTarget_->SetBlendMode(mode);
  blendMode_ = mode;
}

InterpolationMode::Enum SwRenderTarget::GetInterpolationMode() {
  return subTarget_ ? static_cast<InterpolationMode::Enum>(subTarget_->GetInterpolationMode()) : interpolationMode_;
}

void SwRenderTarget::SetInterpolationMode(InterpolationMode::Enum mode) {
  if (subTarget_) subTarget_->SetInterpolationMode(mode);
  interpolationMode_ = mode;
}

void SwRenderTarget::BeginPaint() {
  const Size<int> size = GetSize();
  auto bitmap = surface_->GetDrawingBitmap();
  // Both checks come before the first member is assigned, so no member has changed when they
  // throw.
  if (!bitmap) throw Exception("Unsuported pixel format");
  const PixelFormat::Enum format = bitmap->GetPixelFormat();
  if (format != PixelFormat::PARGB32 && format != PixelFormat::RGB32) throw Exception("Unsuported pixel format");
  drawingBitmap_ = bitmap;
  LayerParameters parameters;
  parameters.bound = Rect<float>(0.0f, 0.0f, static_cast<float>(size.width), static_cast<float>(size.height));
  auto subTarget = NewShared<SwBasicSubTarget>(Rect<int>(0, 0, size.width, size.height), parameters, Matrix(),
                                               bitmap->GetDpiX(), bitmap->GetDpiY(), pool_);
  subTarget_ = subTarget;
  subTarget_->SetBlendMode(blendMode_);
  subTarget_->SetDeviceTransform(transform_);
  subTarget_->SetInterpolationMode(interpolationMode_);
  subTarget_->SetTargetBitmap(drawingBitmap_);
  // Called through the local pointer, which keeps the concrete type; it passes the device row that
  // the bitmap's first row holds.
  subTarget->SetBufferTop(deviceHeight_ < 0 ? 0 : bandTop_);
  // Needs subTarget_ set, and hands on rows that were asked for before the pass.
  PassWrittenRows();
}

void SwRenderTarget::SetWrittenRows(int top, int bottom) {
  writtenTop_ = top;
  writtenBottom_ = bottom;
  PassWrittenRows();
}

bool SwRenderTarget::EndPaint() {
  if (subTarget_) {
    surface_->Invalidate();
    surface_->Present();
  }
  subTarget_.reset();
  // These values do not carry over to the next pass: only what is set between this call and
  // BeginPaint counts there. The band and the written rows stay.
  transform_ = Matrix();
  blendMode_ = BlendMode::Normal;
  interpolationMode_ = InterpolationMode::NearestNeighbor;
  return true;
}

void SwRenderTarget::Flush() {
  if (subTarget_) surface_->Present();
}

void SwRenderTarget::PushState() {
  if (subTarget_) subTarget_->PushState();
}

void SwRenderTarget::PopState() {
  if (!subTarget_) return;
  subTarget_->PopState();
  // The sub target has restored its own values; the copies follow so that both agree again.
  blendMode_ = static_cast<BlendMode::Enum>(subTarget_->GetBlendMode());
  transform_ = subTarget_->GetDeviceTransform();
  interpolationMode_ = static_cast<InterpolationMode::Enum>(subTarget_->GetInterpolationMode());
}

void SwRenderTarget::BeginLayer(const LayerParameters& parameters) {
  if (subTarget_) subTarget_->OpenLayer(parameters);
}

void SwRenderTarget::EndLayer() {
  if (subTarget_) subTarget_->EndLayer();
}

void SwRenderTarget::Clear(const Color& color) {
  if (subTarget_) subTarget_->Clear(color);
}

void SwRenderTarget::SetOpacityMask(std::shared_ptr<Brush> brush, SoftMaskType::Enum type) {
  if (subTarget_) subTarget_->SetOpacityMask(brush, type);
}

void SwRenderTarget::SetShapeMask(std::shared_ptr<Brush> brush, SoftMaskType::Enum type) {
  if (subTarget_) subTarget_->SetShapeMask(brush, type);
}

void SwRenderTarget::ClipGeometry(std::shared_ptr<Geometry> geometry, CombineMode::Enum mode) {
  if (subTarget_) subTarget_->ClipGeometry(std::move(geometry), mode);
}

void SwRenderTarget::FillGeometry(std::shared_ptr<Geometry> geometry, std::shared_ptr<Brush> brush) {
  if (subTarget_) subTarget_->FillGeometry(geometry, brush);
}

// A false result can only come from the sub target.
bool SwRenderTarget::FillGlyphMask(const GlyphMask& mask, int x, int y, const std::shared_ptr<Brush>& brush) {
  // Outside a pass nothing is drawn, as for a fill.
  return !subTarget_ || subTarget_->FillGlyphMask(mask, x, y, brush);
}

}  // namespace Graphics
