#pragma once
// What colours and painting elements need of a pattern resource. The patterns live above the
// fonts (a tiling cell is a content stream), so the resource implements this narrow interface
// and the layers below reach it through a cast of the colour's resource.
#include <cstdint>
#include <memory>

namespace Graphics {
class Brush;
}

namespace Core {

class DrawContext;

class PatternServices {
 public:
  virtual ~PatternServices() = default;

  // 1 tiling, 2 shading.
  virtual std::int32_t GetPatternType() const = 0;
  // A tiling pattern's PaintType (1 coloured, 2 uncoloured); 1 for shading patterns.
  virtual std::int32_t GetPaintType() const = 0;
  // The brush that paints the pattern on the context's render target, whose transform maps the
  // pattern's base space to device pixels; the context's clip is the visible area in that space.
  // `argb` is the colour an uncoloured pattern paints (the fill or stroke alpha on top); an
  // uncoloured pattern also sets its cell as the target's shape mask, in force until the caller
  // restores the target's state.
  virtual std::shared_ptr<Graphics::Brush> CreateBrush(const DrawContext& context, std::uint32_t argb) = 0;
  // Clips the target, whose transform is as for CreateBrush, to the area the pattern paints at
  // all (a shading's BBox), until the caller restores the target's state; nothing by default.
  virtual void ClipToPaintedArea(const DrawContext& /*context*/) {}
};

}  // namespace Core
