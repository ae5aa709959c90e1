#pragma once
// A render target that keeps the drawing state (transform, blend mode, interpolation mode and
// the saved states) itself and forwards drawing to a back end that may be replaced between
// paints. The state is replayed into the back end at every BeginPaint.

#include <climits>
#include <deque>
#include <memory>

#include "graphics/render_target_base.h"

namespace Graphics {

class MultiTarget : public RenderTargetBase {
 public:
  MultiTarget() = default;

  Matrix GetTransform() override { return transform_; }
  void SetTransform(const Matrix& transform) override;
  BlendMode::Enum GetBlendMode() override { return blendMode_; }
  void SetBlendMode(BlendMode::Enum mode) override;
  InterpolationMode::Enum GetInterpolationMode() override { return interpolationMode_; }
  void SetInterpolationMode(InterpolationMode::Enum mode) override;
  void BeginPaint() override;
  bool EndPaint() override;
  void Flush() override;
  void PushState() override;
  // Without a saved state nothing happens.
  void PopState() override;
  void BeginLayer(const LayerParameters& parameters) override;
  // Without a saved state nothing happens.
  void EndLayer() override;
  void Clear(const Color& color) override;
  void SetOpacityMask(std::shared_ptr<Brush> brush, SoftMaskType::Enum type) override;
  void SetShapeMask(std::shared_ptr<Brush> brush, SoftMaskType::Enum type) override;
  void ClipGeometry(std::shared_ptr<Geometry> geometry, CombineMode::Enum mode) override;
  void FillGeometry(std::shared_ptr<Geometry> geometry, std::shared_ptr<Brush> brush) override;
  bool FillGlyphMask(const GlyphMask& mask, int x, int y, const std::shared_ptr<Brush>& brush) override {
    return backEnd_ && backEnd_->FillGlyphMask(mask, x, y, brush);
  }
  void SetWrittenRows(int top, int bottom) override;
  bool GetWrittenRows(int& top, int& bottom) override {
    if (writtenTop_ == INT_MIN && writtenBottom_ == INT_MAX) return false;
    top = writtenTop_;
    bottom = writtenBottom_;
    return true;
  }

 protected:
  const std::shared_ptr<RenderTargetBase>& GetBackEnd() const { return backEnd_; }
  void SetBackEnd(std::shared_ptr<RenderTargetBase> backEnd) { backEnd_ = std::move(backEnd); }
  bool IsPainting() const { return painting_; }

 private:
  struct SavedState {
    Matrix transform;
    BlendMode::Enum blendMode;
    InterpolationMode::Enum interpolationMode;
  };

  void Push();
  bool Pop();

  bool painting_ = false;
  Matrix transform_;
  BlendMode::Enum blendMode_ = BlendMode::Normal;
  InterpolationMode::Enum interpolationMode_ = InterpolationMode::NearestNeighbor;
  int writtenTop_ = INT_MIN;
  int writtenBottom_ = INT_MAX;
  std::deque<SavedState> saved_;
  std::shared_ptr<RenderTargetBase> backEnd_;
};

}  // namespace Graphics
