#pragma once
// The hardware implementation of RenderTargetBase over a window or bitmap surface. During a paint
// a basic sub target draws into the surface's render texture and every open layer pushes a layer
// sub target; the render target routes each call to the innermost one. A layer that covers no
// pixel (or whose textures cannot be made) is only counted: until its EndLayer every drawing,
// mask, clip, transform and blend-mode call is ignored.
// Underneath runs OpenGL ES 3 over EGL; the Direct3D 9 name is kept.

#include <list>
#include <memory>

#include "graphics/render_target_base.h"

namespace Graphics {

class D3D9Device;
class D3D9Surface;
class D3D9SubTarget;
class D3D9RenderTexture;

class D3D9RenderTarget : public RenderTargetBase {
 public:
  D3D9RenderTarget(std::shared_ptr<D3D9Device> device, std::shared_ptr<D3D9Surface> surface);
  ~D3D9RenderTarget() override;

  PixelFormat::Enum GetPixelFormat() override;
  Size<int> GetSize() override;
  float GetDpiX() override;
  float GetDpiY() override;
  Matrix GetTransform() override;
  void SetTransform(const Matrix& transform) override;
  BlendMode::Enum GetBlendMode() override;
  void SetBlendMode(BlendMode::Enum mode) override;
  InterpolationMode::Enum GetInterpolationMode() override { return InterpolationMode::NearestNeighbor; }
  // Bitmap brushes carry their own interpolation mode.
  void SetInterpolationMode(InterpolationMode::Enum) override {}
  void BeginPaint() override;
  // False when the drawing did not reach the surface or the surface can show nothing any more.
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

  // Open layers that draw, and those only counted.
  std::size_t GetLayerDepth() const { return parents_.size(); }
  int GetSkippedLayerDepth() const { return skipped_; }

 private:
  bool Skipping() const { return skipped_ > 0; }
  // The operations that draw need an open paint; outside one they do nothing.
  bool Drawing() const { return current_ && !Skipping(); }

  std::shared_ptr<D3D9Device> device_;
  std::shared_ptr<D3D9SubTarget> current_;
  std::list<std::shared_ptr<D3D9SubTarget>> parents_;
  std::shared_ptr<D3D9Surface> surface_;
  std::shared_ptr<D3D9RenderTexture> texture_;
  int skipped_ = 0;
};

}  // namespace Graphics
