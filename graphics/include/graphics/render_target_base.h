#pragma once
// The back end of a render target. The front (RenderTarget) reduces every drawing operation to
// these calls: fills, clips, masks, layers and the state stack; there is no stroke or rectangle
// primitive below it.
//
// What every implementation does:
// - Coordinates: user space, mapped by the current transform to device pixels (origin top left,
//   y down). Geometries arrive in user space; a brush's own transform maps brush space straight to
//   device space (the current transform does not apply to brushes).
// - BeginPaint prepares the surface and opens the base state with the transform, blend mode and
//   interpolation mode set before it, a clip over the whole surface and no masks. Drawing (clear,
//   fill, clip, masks, layers, state stack) happens between BeginPaint and EndPaint; the transform
//   and the two modes may also be read and set outside a pass.
// - EndPaint flushes and returns true when the picture reached the surface, false when the surface
//   could not present it (the caller paints again later). Software and GDI targets report the
//   identity transform, Normal and NearestNeighbor afterwards; window and bitmap targets keep the
//   values last set.
// - Flush makes what was drawn so far visible without ending the pass.
// - PushState saves the drawing state (transform, blend mode, interpolation mode, clip, shape mask,
//   opacity mask); PopState restores the newest saved state. Outside a pass software and GDI
//   targets do nothing for either. The front never sends a PopState or EndLayer without a
//   matching push within the pass, but a back end must not fail on one either.
// - BeginLayer opens a transparency layer over the pixel area of its bound
//   (Rect<float>::GetPixelBound) and directs drawing into it; EndLayer composites it with its
//   opacity, isolated and knockout rules and the blend mode. Layers nest. Window and bitmap targets
//   save the transform and modes at BeginLayer, start the layer with Normal and restore them at
//   EndLayer.
// - Clear replaces the pixels of the surface or current layer with the colour, without blending.
// - SetOpacityMask and SetShapeMask make the brush a soft mask of the given type for the following
//   drawing in the current state, taken through the brush's own transform.
// - ClipGeometry replaces the clip by the current clip (first operand) combined with the geometry.
// - FillGeometry paints the geometry with its own fill rule through clip, masks, blend mode and
//   current layer, anti-aliased.
// The front never passes an empty geometry, an empty geometry pointer or an empty brush pointer
// to ClipGeometry, FillGeometry or the mask setters. The current transform or a brush's transform
// may still be singular or hold values that are not finite: a back end then leaves that drawing
// out rather than fail. Shared pointers pass by value: a back end may keep the geometry or brush
// after the call.

#include <memory>

#include "graphics/blend_mode.h"
#include "graphics/color.h"
#include "graphics/enumerations.h"
#include "graphics/layer_parameters.h"
#include "graphics/matrix.h"
#include "graphics/pixel_format.h"
#include "graphics/size.h"

namespace Graphics {

class Brush;
class Geometry;
struct GlyphMask;

class RenderTargetBase {
 public:
  RenderTargetBase() = default;
  RenderTargetBase(const RenderTargetBase&) = delete;
  RenderTargetBase& operator=(const RenderTargetBase&) = delete;
  virtual ~RenderTargetBase() = default;

  virtual PixelFormat::Enum GetPixelFormat() = 0;
  virtual Size<int> GetSize() = 0;
  virtual float GetDpiX() = 0;
  virtual float GetDpiY() = 0;
  virtual Matrix GetTransform() = 0;
  virtual void SetTransform(const Matrix& transform) = 0;
  virtual BlendMode::Enum GetBlendMode() = 0;
  virtual void SetBlendMode(BlendMode::Enum mode) = 0;
  virtual InterpolationMode::Enum GetInterpolationMode() = 0;
  virtual void SetInterpolationMode(InterpolationMode::Enum mode) = 0;
  virtual void BeginPaint() = 0;
  virtual bool EndPaint() = 0;
  virtual void Flush() = 0;
  virtual void PushState() = 0;
  virtual void PopState() = 0;
  virtual void BeginLayer(const LayerParameters& parameters) = 0;
  virtual void EndLayer() = 0;
  virtual void Clear(const Color& color) = 0;
  virtual void SetOpacityMask(std::shared_ptr<Brush> brush, SoftMaskType::Enum type) = 0;
  virtual void SetShapeMask(std::shared_ptr<Brush> brush, SoftMaskType::Enum type) = 0;
  virtual void ClipGeometry(std::shared_ptr<Geometry> geometry, CombineMode::Enum mode) = 0;
  virtual void FillGeometry(std::shared_ptr<Geometry> geometry, std::shared_ptr<Brush> brush) = 0;
  // Only device rows [top, bottom) are written from the next fill on (see RenderTarget); a back
  // end that cannot limit its rows writes them all.
  virtual void SetWrittenRows(int /*top*/, int /*bottom*/) {}
  // The rows written; false when all are.
  virtual bool GetWrittenRows(int& /*top*/, int& /*bottom*/) { return false; }
  // Lays the glyph's coverage with its origin's whole pixel at device pixel (x, y), painted in the
  // brush as a fill of that coverage would be (see RenderTarget::FillGlyphMask); false, with
  // nothing drawn, where this back end has no such road for it.
  virtual bool FillGlyphMask(const GlyphMask& /*mask*/, int /*x*/, int /*y*/, const std::shared_ptr<Brush>& /*brush*/) {
    return false;
  }
};

}  // namespace Graphics
