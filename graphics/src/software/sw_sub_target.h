#pragma once
// A pixel buffer that the software render target draws into, with the stack of drawing states
// that apply to it. The paint pass owns one basic sub target over the surface's bitmap; every
// open transparency layer is a layer sub target hung below the one that was innermost when it
// began. Every drawing call acts on the innermost sub target of the chain.

#include <cstdint>
#include <deque>
#include <memory>

#include "geometry/rasterizer_pool.h"
#include "graphics/bitmap_base.h"
#include "graphics/brush.h"
#include "graphics/color.h"
#include "graphics/enumerations.h"
#include "graphics/geometry.h"
#include "graphics/layer_parameters.h"
#include "graphics/matrix.h"
#include "graphics/rect.h"
#include "graphics/solid_brush.h"
#include "software/sw_clipping.h"
#include "software/sw_color_source.h"
#include "software/sw_glyph_compositor.h"
#include "software/sw_soft_mask.h"

namespace Graphics {

class SwLayerSubTarget;

class SwSubTarget {
 public:
  struct DrawingState {
    Matrix transform;
    std::int32_t blendMode = 0;
    std::int32_t interpolationMode = 0;
    std::shared_ptr<SwSoftMask> shapeMask;
    std::shared_ptr<SwSoftMask> opacityMask;
    std::shared_ptr<SwClipping> clip;
  };

  // `parentRect` is the parent's pixel rectangle in absolute device pixels, `parentTransform`
  // the parent's drawing transform.
  SwSubTarget(const Rect<int>& parentRect, const LayerParameters& parameters, const Matrix& parentTransform, float dpiX,
              float dpiY, std::shared_ptr<RasterizerPool> pool);
  SwSubTarget(const SwSubTarget&) = delete;
  SwSubTarget& operator=(const SwSubTarget&) = delete;
  virtual ~SwSubTarget();

  Size<int> GetSize() const { return Size<int>(rect_.GetWidth(), rect_.GetHeight()); }
  bool IsNonEmpty() const { return nonEmpty_; }

  void PushState();
  // Never removes the first state: an unmatched pop does nothing.
  void PopState();
  std::int32_t GetBlendMode();
  void SetBlendMode(std::int32_t mode);
  std::int32_t GetInterpolationMode();
  void SetInterpolationMode(std::int32_t mode);
  Matrix GetDeviceTransform();
  void SetDeviceTransform(const Matrix& transform);

  // Opened on the innermost sub target.
  void OpenLayer(const LayerParameters& parameters);
  // Closes the innermost layer; without an open layer nothing happens.
  void EndLayer();
  bool HasLayer() const { return child_ != nullptr; }

  // Only device rows [top, bottom) are written from now on, here and in the layers opened below;
  // everything else is computed as for all rows, so the rows written come out as then.
  void SetWrittenRows(std::int32_t top, std::int32_t bottom);

  virtual void Clear(const Color& color);
  void SetOpacityMask(const std::shared_ptr<Brush>& brush, SoftMaskType::Enum type);
  void SetShapeMask(const std::shared_ptr<Brush>& brush, SoftMaskType::Enum type);
  void ClipGeometry(std::shared_ptr<Geometry> geometry, CombineMode::Enum mode);
  // Brings the innermost sub target's clip up to date, then fills there.
  void FillGeometry(const std::shared_ptr<Geometry>& geometry, const std::shared_ptr<Brush>& brush);
  // The same for a glyph mask laid at device pixel (x, y); false, with nothing drawn, where the
  // innermost sub target cannot composite it without the pipeline.
  bool FillGlyphMask(const GlyphMask& mask, int x, int y, const std::shared_ptr<Brush>& brush);

  virtual std::shared_ptr<BitmapBase> GetResultBitmap() { return colorBuffer_; }
  std::shared_ptr<BitmapBase> GetColorBitmap() const { return colorBuffer_; }
  virtual std::shared_ptr<BitmapBase> GetShapeBitmap() { return nullptr; }
  virtual void SetTargetBitmap(std::shared_ptr<BitmapBase> bitmap) = 0;
  virtual void FillWithColorSource(const std::shared_ptr<Geometry>& geometry,
                                   const std::shared_ptr<SwColorSource>& source, const Matrix& transform) = 0;
  virtual float GetOpacity() const { return 1.0f; }
  // The common glyph fill (a figure with a stable id in one colour) without the general
  // pipeline, with the same pixels; false, with nothing drawn, where this buffer cannot.
  virtual bool FillGlyph(const Geometry&, const SolidBrush&, const Matrix&) { return false; }
  // The same for a mask already placed in this buffer's pixels.
  virtual bool FillPlacedGlyph(const SwGlyphMasks::Placed&, const SolidBrush&) { return false; }

 protected:
  SwSubTarget& Innermost();
  DrawingState& Current() { return states_.back(); }
  // User space to this buffer's pixels.
  Matrix GetDrawingTransform() const;
  // This buffer's pixels to absolute device pixels.
  Matrix GetPlacement() const;
  // Clip synchronisation: the cached clip follows the current state's clip and has its mask.
  void SyncClip();
  // The absolute pixel rectangle of this buffer, as a parent rectangle for a child.
  Rect<int> GetAbsoluteRect() const;
  std::shared_ptr<SwSoftMask> MakeMask(const std::shared_ptr<Brush>& brush, SoftMaskType::Enum type);
  // Composites the ended group `child` into this buffer.
  void PutDownLayer(SwLayerSubTarget& child, const std::shared_ptr<Geometry>& geometry,
                    const std::shared_ptr<SwColorSource>& source, const Matrix& transform);
  // The rows of a large group put down in one pass.
  static constexpr std::int32_t kLayerRowsPutDown = 64;

  std::shared_ptr<SwSubTarget> child_;
  std::shared_ptr<SwSoftMask> extraShapeMask_;
  std::shared_ptr<BitmapBase> colorBuffer_;
  float dpiX_;
  float dpiY_;
  LayerParameters parameters_;
  int originX_;
  int originY_;
  bool nonEmpty_;
  std::deque<DrawingState> states_;
  Rect<int> rect_;
  Matrix residual_;
  std::shared_ptr<SwClipping> cachedClip_;
  std::shared_ptr<RasterizerPool> pool_;
  // The written rows, in absolute device pixels.
  std::int32_t writtenTop_ = INT32_MIN;
  std::int32_t writtenBottom_ = INT32_MAX;
  // The written rows of this buffer, within it.
  std::int32_t LocalTop() const;
  std::int32_t LocalBottom() const;
  // The row of this buffer that its colour bitmap's first row holds: a band's bitmap holds only
  // the band's rows, which the written rows never leave.
  std::int32_t bufferTop_ = 0;
};

// The sub target of a paint pass, over the surface's drawing bitmap.
class SwBasicSubTarget : public SwSubTarget {
 public:
  using SwSubTarget::SwSubTarget;
  void SetTargetBitmap(std::shared_ptr<BitmapBase> bitmap) override { colorBuffer_ = std::move(bitmap); }
  // The bitmap's first row is row `top` of this buffer (see bufferTop_).
  void SetBufferTop(std::int32_t top) { bufferTop_ = top; }
  void FillWithColorSource(const std::shared_ptr<Geometry>& geometry, const std::shared_ptr<SwColorSource>& source,
                           const Matrix& transform) override;
  // Normal blending, no soft mask and a 32-bit buffer; the clip, if any, is read from its mask.
  bool FillGlyph(const Geometry& geometry, const SolidBrush& brush, const Matrix& transform) override;
  bool FillPlacedGlyph(const SwGlyphMasks::Placed& placed, const SolidBrush& brush) override;

 private:
  // Whether the state lets glyphs be composited without the pipeline.
  bool CanCompositeGlyphs() const;
  SwGlyphCompositor compositor_;
};

}  // namespace Graphics
