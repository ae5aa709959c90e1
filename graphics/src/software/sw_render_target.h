#pragma once
// The software back end of a render target. During a paint pass it owns a basic sub target over
// the surface's drawing bitmap and sends every drawing call down the sub-target chain; outside a
// pass it only remembers the transform and the two modes for the next pass.

#include <climits>
#include <memory>

#include "geometry/rasterizer_pool.h"
#include "graphics/render_target_base.h"
#include "software/sw_sub_target.h"
#include "software/sw_surface.h"

namespace Graphics {

class SwRenderTarget : public RenderTargetBase {
 public:
  explicit SwRenderTarget(std::shared_ptr<SwSurface> surface);
  ~SwRenderTarget() override;

  // The surface's bitmap then holds device rows [top, top + its height) of a device `height` rows
  // tall: the target has the device's size and draws as on all of it, writing only those rows.
  void SetBand(int top, int height);

  PixelFormat::Enum GetPixelFormat() override { return surface_->GetPixelFormat(); }
  Size<int> GetSize() override;
  float GetDpiX() override { return surface_->GetDpiX(); }
  float GetDpiY() override { return surface_->GetDpiY(); }
  Matrix GetTransform() override;
  void SetTransform(const Matrix& transform) override;
  BlendMode::Enum GetBlendMode() override;
  void SetBlendMode(BlendMode::Enum mode) override;
  InterpolationMode::Enum GetInterpolationMode() override;
  void SetInterpolationMode(InterpolationMode::Enum mode) override;
  // Raises "Unsuported pixel format" when the surface's bitmap is neither premultiplied ARGB nor
  // RGB; the target then keeps the state it had.
  void BeginPaint() override;
  bool EndPaint() override;
  void Flush() override;
  void PushState() override;
  void PopState() override;
  void BeginLayer(const LayerParameters& parameters) override;
  void EndLayer() override;
  void Clear(const Color& color) override;
  void SetOpacityMask(std::shared_ptr<Brush> brush, SoftMaskType::Enum type) override;
  void SetShapeMask(std::shared_ptr<Brush> brush, SoftMaskType::Enum type) override;
  void ClipGeometry(std::shared_ptr<Geometry> geometry, CombineMode::Enum mode) override;
  void FillGeometry(std::shared_ptr<Geometry> geometry, std::shared_ptr<Brush> brush) override;
  bool FillGlyphMask(const GlyphMask& mask, int x, int y, const std::shared_ptr<Brush>& brush) override;
  void SetWrittenRows(int top, int bottom) override;
  bool GetWrittenRows(int& top, int& bottom) override {
    if (writtenTop_ == INT_MIN && writtenBottom_ == INT_MAX) return false;
    top = writtenTop_;
    bottom = writtenBottom_;
    return true;
  }

 private:
  // The written rows asked for, within the band's.
  void PassWrittenRows();

  Matrix transform_;
  BlendMode::Enum blendMode_ = BlendMode::Normal;
  InterpolationMode::Enum interpolationMode_ = InterpolationMode::NearestNeighbor;
  int writtenTop_ = INT_MIN;
  int writtenBottom_ = INT_MAX;
  int bandTop_ = 0;
  // The device's height when the bitmap holds a band of it, else -1.
  int deviceHeight_ = -1;
  std::shared_ptr<SwSubTarget> subTarget_;
  std::shared_ptr<SwSurface> surface_;
  std::shared_ptr<BitmapBase> drawingBitmap_;
  // Working memory of the rasteriser, reused by every fill of this target and never shared with
  // another target.
  std::shared_ptr<RasterizerPool> pool_;
};

}  // namespace Graphics
