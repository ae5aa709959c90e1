#pragma once
// The drawing surface through which all 2D drawing passes. A thin front over a back end: it
// composes transforms (every transform operation prepends: it acts on user coordinates before
// everything set earlier), turns every shape into a Geometry, turns strokes into filled outlines,
// and hands the rest to the back end (RenderTargetBase). Copies share the back end and its state.
// A render target is used by one thread at a time.
//
// Degenerate input draws nothing and is not an error: empty geometries, rectangles without width
// or height, empty brush, geometry, bitmap or gradient pointers, bitmap opacities that are not
// above 0, stroke widths that are not finite, and strokes of non-zero width under a transform
// that has no inverse.

#include <cstdint>
#include <memory>

#include "graphics/blend_mode.h"
#include "graphics/color.h"
#include "graphics/enumerations.h"
#include "graphics/graphics_base.h"
#include "graphics/implementation_holder.h"
#include "graphics/layer_parameters.h"
#include "graphics/matrix.h"
#include "graphics/pixel_format.h"
#include "graphics/point.h"
#include "graphics/rect.h"
#include "graphics/render_target_base.h"
#include "graphics/size.h"
#include "graphics/stroke_parameters.h"

namespace Graphics {

class BitmapSource;
class Brush;
class Geometry;
class Gradient;
struct GlyphMask;

class RenderTarget : public GraphicsBase, public ImplementationHolder<RenderTargetBase> {
 public:
  RenderTarget(const RenderTarget&) = default;
  RenderTarget& operator=(const RenderTarget&) = default;
  virtual ~RenderTarget();

  PixelFormat::Enum GetPixelFormat() const;
  Size<int> GetSize() const;
  int GetWidth() const { return GetSize().width; }
  int GetHeight() const { return GetSize().height; }

  Matrix GetTransform() const;
  void SetTransform(const Matrix& transform);
  void MultiplyTransform(const Matrix& transform);
  void TranslateTransform(float dx, float dy);
  void ScaleTransform(float sx, float sy);
  // Scales about `center`, which keeps its position.
  void ScaleTransform(float sx, float sy, const Point<float>& center);
  // Radians; with y pointing down a positive angle turns clockwise on the screen.
  void RotateTransform(float radians);
  void RotateTransform(float radians, const Point<float>& center);
  void ReflectXTransform();
  void ReflectYTransform();

  BlendMode::Enum GetBlendMode() const;
  void SetBlendMode(BlendMode::Enum mode);
  InterpolationMode::Enum GetInterpolationMode() const;
  void SetInterpolationMode(InterpolationMode::Enum mode);

  void BeginPaint();
  bool EndPaint();
  void Flush();
  void PushState();
  // Without a matching PushState in the pass, nothing happens.
  void PopState();
  void BeginLayer(const LayerParameters& parameters);
  // Without a matching BeginLayer in the pass, nothing happens.
  void EndLayer();

  // Only device rows [top, bottom) are written from now on (the others keep their pixels), until
  // it is set again; the transform, clip, layers and masks are worked out as for the whole
  // target, so the rows written come out exactly as a drawing of every row gives them. A page can
  // so be drawn a band of rows at a time. The software back end limits its writes; others write
  // every row. Kept from pass to pass.
  void SetWrittenRows(int top, int bottom);
  // Every row again.
  void WriteAllRows();
  // The rows written, false when every row is: drawing that lies wholly outside them may be left
  // out.
  bool GetWrittenRows(int& top, int& bottom) const;

  void Clear(const Color& color);
  // From 0xAARRGGBB.
  void Clear(std::uint32_t argb);
  void SetOpacityMask(std::shared_ptr<Brush> brush, SoftMaskType::Enum type);
  void SetShapeMask(std::shared_ptr<Brush> brush, SoftMaskType::Enum type);

  void FillGeometry(std::shared_ptr<Geometry> geometry, std::shared_ptr<Brush> brush);
  void FillRectangle(const Rect<float>& rect, std::shared_ptr<Brush> brush);
  // The ellipse inscribed in the rectangle.
  void FillEllipse(const Rect<float>& rect, std::shared_ptr<Brush> brush);
  void FillRoundRectangle(const Rect<float>& rect, float rx, float ry, std::shared_ptr<Brush> brush);
  void FillCircle(const Point<float>& center, float radius, std::shared_ptr<Brush> brush);

  // No stroke is thinner than a quarter device pixel; a width of 0 draws a hairline one device
  // pixel wide, whose dash lengths count in device pixels.
  void StrokeGeometry(std::shared_ptr<Geometry> geometry, std::shared_ptr<Brush> brush, float width,
                      const StrokeParameters& parameters);
  void StrokeRectangle(const Rect<float>& rect, std::shared_ptr<Brush> brush, float width,
                       const StrokeParameters& parameters);
  void StrokeEllipse(const Rect<float>& rect, std::shared_ptr<Brush> brush, float width,
                     const StrokeParameters& parameters);
  void StrokeRoundRectangle(const Rect<float>& rect, float rx, float ry, std::shared_ptr<Brush> brush, float width,
                            const StrokeParameters& parameters);
  void StrokeCircle(const Point<float>& center, float radius, std::shared_ptr<Brush> brush, float width,
                    const StrokeParameters& parameters);
  void StrokeLine(const Point<float>& from, const Point<float>& to, std::shared_ptr<Brush> brush, float width,
                  const StrokeParameters& parameters);

  // A clip with an empty geometry leaves the clip unchanged, whatever the mode.
  void ClipGeometry(std::shared_ptr<Geometry> geometry, CombineMode::Enum mode);
  void ClipRectangle(const Rect<float>& rect, CombineMode::Enum mode);
  void ClipEllipse(const Rect<float>& rect, CombineMode::Enum mode);
  void ClipRoundRectangle(const Rect<float>& rect, float rx, float ry, CombineMode::Enum mode);

  // Lays a glyph's coverage with its origin's whole pixel at device pixel (x, y), whatever the
  // transform, painted in the brush through the clip, masks, blend mode and layer as a fill whose
  // coverage is the mask's paint: the road of every glyph mask the software back end keeps. False,
  // with nothing drawn, where the back end cannot lay it so (a brush other than one colour, a soft
  // mask, another blend mode, a layer): the caller then draws it another way.
  bool FillGlyphMask(const GlyphMask& mask, int x, int y, const std::shared_ptr<Brush>& brush);

  // The bitmap covers the user rectangle (0, 0, width, height), one unit per pixel, drawn with the
  // target's interpolation mode.
  void DrawBitmap(std::shared_ptr<BitmapSource> bitmap, float opacity);
  // The gradient, laid out in user space, covers the whole target within clip, masks and layer.
  void DrawGradient(std::shared_ptr<Gradient> gradient, float opacity);
  // Turns every colour channel c of the rectangle into 1 - c (difference with opaque white).
  void InvertRectangle(const Rect<float>& rect);

 protected:
  // The back end is wrapped so that unmatched PopState and EndLayer calls never reach it.
  explicit RenderTarget(std::shared_ptr<RenderTargetBase> backEnd);

 private:
  RenderTargetBase& BackEnd() const { return *GetImplementation(); }
};

}  // namespace Graphics
