#pragma once
// Sits between a RenderTarget and its back end and keeps the state and layer stacks balanced:
// a PopState or EndLayer without a matching push in the current pass never reaches the back end.
// Everything else passes through unchanged. Copies of a render target share this object, so they
// share its counts as they share the back end.

#include <cstddef>
#include <memory>

#include "graphics/render_target_base.h"

namespace Graphics {

class GuardedRenderTarget final : public RenderTargetBase {
 public:
  explicit GuardedRenderTarget(std::shared_ptr<RenderTargetBase> backEnd);

  PixelFormat::Enum GetPixelFormat() override { return backEnd_->GetPixelFormat(); }
  Size<int> GetSize() override { return backEnd_->GetSize(); }
  float GetDpiX() override { return backEnd_->GetDpiX(); }
  float GetDpiY() override { return backEnd_->GetDpiY(); }
  Matrix GetTransform() override { return backEnd_->GetTransform(); }
  void SetTransform(const Matrix& transform) override { backEnd_->SetTransform(transform); }
  BlendMode::Enum GetBlendMode() override { return backEnd_->GetBlendMode(); }
  void SetBlendMode(BlendMode::Enum mode) override { backEnd_->SetBlendMode(mode); }
  InterpolationMode::Enum GetInterpolationMode() override { return backEnd_->GetInterpolationMode(); }
  void SetInterpolationMode(InterpolationMode::Enum mode) override { backEnd_->SetInterpolationMode(mode); }
  void BeginPaint() override;
  bool EndPaint() override;
  void Flush() override { backEnd_->Flush(); }
  void PushState() override;
  void PopState() override;
  void BeginLayer(const LayerParameters& parameters) override;
  void EndLayer() override;
  void Clear(const Color& color) override { backEnd_->Clear(color); }
  void SetWrittenRows(int top, int bottom) override { backEnd_->SetWrittenRows(top, bottom); }
  bool GetWrittenRows(int& top, int& bottom) override { return backEnd_->GetWrittenRows(top, bottom); }
  void SetOpacityMask(std::shared_ptr<Brush> brush, SoftMaskType::Enum type) override;
  void SetShapeMask(std::shared_ptr<Brush> brush, SoftMaskType::Enum type) override;
  void ClipGeometry(std::shared_ptr<Geometry> geometry, CombineMode::Enum mode) override;
  void FillGeometry(std::shared_ptr<Geometry> geometry, std::shared_ptr<Brush> brush) override;
  bool FillGlyphMask(const GlyphMask& mask, int x, int y, const std::shared_ptr<Brush>& brush) override {
    return backEnd_->FillGlyphMask(mask, x, y, brush);
  }

  const std::shared_ptr<RenderTargetBase>& GetBackEnd() const { return backEnd_; }

 private:
  std::shared_ptr<RenderTargetBase> backEnd_;
  std::size_t stateDepth_ = 0;
  std::size_t layerDepth_ = 0;
};

}  // namespace Graphics
