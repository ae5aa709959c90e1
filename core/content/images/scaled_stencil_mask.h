#pragma once
// A stencil mask (a 1-bit image mask) laid on whole device pixels, as bitmap glyphs and small
// masks are drawn by the usual page renderers: when the samples stay upright (scaled, perhaps
// mirrored, neither rotated nor skewed), the device rectangle of the samples is brought to whole
// pixels, the mask is box-filtered to exactly that many pixels, and the fill is laid through it
// pixel for pixel.
//
// The box filter: along each axis that shrinks, device pixel i takes the next p or p + 1 samples
// (p = samples / pixels, the extra ones spread evenly from the start); along an axis that grows,
// each sample takes the next p or p + 1 pixels. A pixel's alpha is 255 times the share of painting
// samples in its box, truncated. An edge goes to the nearest pixel boundary inside a Type 3
// glyph (Round, half-way down) and to the boundary that covers every touched pixel elsewhere
// (Cover); a rectangle that would be empty keeps one pixel.
//
// Threads: a value object; a GlyphScope marks the calling thread only.

#include <memory>
#include <optional>

#include "graphics/matrix.h"
#include "graphics/rect.h"

namespace Graphics {
class Bitmap;
class Brush;
class RenderTarget;
}  // namespace Graphics

namespace Core {

class ScaledStencilMask {
 public:
  enum class Edges { Cover, Round };

  // While one lives, masks drawn on this thread are placed with Round edges (glyph procedures).
  // A glyph that declares its box (d1) paints in the text's fill, whatever colour its own
  // elements were read with: its scope carries that fill, and masks drawn in it use it.
  class GlyphScope {
   public:
    explicit GlyphScope(std::shared_ptr<Graphics::Brush> fill = nullptr);
    ~GlyphScope();
    GlyphScope(const GlyphScope&) = delete;
    GlyphScope& operator=(const GlyphScope&) = delete;
  };
  // Round inside a GlyphScope, else Cover.
  static Edges CurrentEdges();
  // The fill of the innermost GlyphScope on this thread; null outside one or when it has none.
  static std::shared_ptr<Graphics::Brush> GlyphFill();

  // `mask` is an Alpha1 bitmap whose set bits mask the paint out; `toDevice` maps its sample space
  // (x to the right, y downward, one unit per sample) to device pixels. Nothing when the samples
  // are rotated or skewed, the mask is not Alpha1, or the device rectangle is too large to hold.
  // Only the pixels inside `window` are worked out and kept (each as the whole placement gives
  // it): a band of rows drawn at a time costs its own rows, not the whole mask's.
  static std::optional<ScaledStencilMask> Place(const Graphics::Bitmap& mask, const Graphics::Matrix& toDevice,
                                                Edges edges, const Graphics::Rect<int>& window = Everywhere());

  // The device pixels a target writes now: its own area, cut to the rows it is limited to.
  static Graphics::Rect<int> WrittenArea(const Graphics::RenderTarget& target);

  // The device pixels covered: left, top inclusive; right, bottom exclusive (empty when the
  // placement lies wholly outside the window).
  const Graphics::Rect<int>& GetDeviceRect() const { return rect_; }
  // The Alpha8 coverage, one pixel per device pixel of the rectangle, top row first; none when the
  // rectangle is empty.
  const std::shared_ptr<Graphics::Bitmap>& GetCoverage() const { return coverage_; }

  // Fills the device rectangle with `fill` (whose transform is in device space, as brushes' are)
  // through the coverage; the target's clip applies and its transform is left as it was.
  void Fill(Graphics::RenderTarget& target, std::shared_ptr<Graphics::Brush> fill) const;

 private:
  static Graphics::Rect<int> Everywhere();
  ScaledStencilMask(const Graphics::Rect<int>& rect, std::shared_ptr<Graphics::Bitmap> coverage);

  Graphics::Rect<int> rect_;
  std::shared_ptr<Graphics::Bitmap> coverage_;
};

}  // namespace Core
