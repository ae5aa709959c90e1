#pragma once
// The print back end of a render target: draws through cairo onto a printer page or a metafile.
// It keeps its own drawing state (gdi_sub_target.h) and turns each fill into one cairo fill in
// device pixels. Outside a pass it only remembers the transform and the two modes for the next.

#include <memory>

#include "cairo_print/gdi_sub_target.h"
#include "cairo_print/gdi_surface.h"
#include "graphics/glyph_run.h"
#include "graphics/render_target_base.h"

namespace Graphics {

class GdiRenderTarget : public RenderTargetBase {
 public:
  explicit GdiRenderTarget(std::shared_ptr<GdiSurface> surface);
  ~GdiRenderTarget() override;

  PixelFormat::Enum GetPixelFormat() override { return surface_->GetPixelFormat(); }
  Size<int> GetSize() override { return surface_->GetSize(); }
  float GetDpiX() override { return surface_->GetDpiX(); }
  float GetDpiY() override { return surface_->GetDpiY(); }
  Matrix GetTransform() override;
  void SetTransform(const Matrix& transform) override;
  BlendMode::Enum GetBlendMode() override;
  void SetBlendMode(BlendMode::Enum mode) override;
  InterpolationMode::Enum GetInterpolationMode() override;
  void SetInterpolationMode(InterpolationMode::Enum mode) override;
  // Raises "Unsuported pixel format" for a surface that is not RGB; the target then stays idle.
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
  // The glyphs in their font where the surface keeps text as text (printer pages), else filled
  // as the run's outline.
  void FillGlyphRun(const GlyphRun& run, const std::shared_ptr<Brush>& brush);
  // False outside a pass.
  bool CanShowDrawnGlyph(const std::shared_ptr<GlyphFont>& font, std::uint32_t index);

 private:
  Matrix transform_;
  BlendMode::Enum blendMode_ = BlendMode::Normal;
  InterpolationMode::Enum interpolationMode_ = InterpolationMode::NearestNeighbor;
  std::shared_ptr<GdiSubTarget> subTarget_;
  std::shared_ptr<GdiSurface> surface_;
};

}  // namespace Graphics
