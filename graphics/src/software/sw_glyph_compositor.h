#pragma once
// The common glyph fill without a pipeline: a placed coverage mask composited straight into the
// rows of a 32-bit premultiplied target in one premultiplied colour under normal blending,
// optionally through the clip's mask. Writes exactly what SwPipeLine writes for the same fill
// (source shape from the mask, the clip as a shape mask, the solid colour, the normal composite),
// pixel for pixel; anything else (other blend modes, soft masks, layers) stays with the pipeline.
// One per sub target, on its thread; it keeps only a scratch row for the clip's coverage.

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "graphics/bitmap_base.h"
#include "graphics/solid_brush.h"
#include "software/sw_clipping.h"
#include "software/sw_glyph_masks.h"

namespace Graphics {

class SwGlyphCompositor {
 public:
  struct Target {
    std::uint8_t* base = nullptr;  // the first pixel of row `firstRow`
    std::int32_t stride = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;
    // Only these rows are written.
    std::int32_t rowTop = 0;
    std::int32_t rowBottom = INT32_MAX;
    // The row `base` is on: a band's bitmap holds only the rows written.
    std::int32_t firstRow = 0;
  };

  // A clip's mask read in place, locked while this lives: each pixel's coverage is the mask
  // byte at the pixel less the mask's origin, the nearest edge byte beyond the mask, as the
  // clip's mask source samples it. Unusable unless the mask has 8-bit pixels on whole-pixel
  // offsets; such a clip leaves the fill to the pipeline.
  class ClipMask {
   public:
    explicit ClipMask(const SwClipping& clipping);
    ~ClipMask();
    ClipMask(const ClipMask&) = delete;
    ClipMask& operator=(const ClipMask&) = delete;
    bool IsUsable() const { return data_ != nullptr || rectangle_.has_value(); }

   private:
    friend class SwGlyphCompositor;
    std::shared_ptr<BitmapBase> bitmap_;
    const std::uint8_t* data_ = nullptr;
    std::int32_t stride_ = 0;
    std::int32_t left_ = 0;
    std::int32_t top_ = 0;
    std::int32_t width_ = 0;
    std::int32_t height_ = 0;
    Rect<int> opaque_;  // buffer pixels of coverage 255
    // A rectangle's coverage instead of a mask's bytes.
    std::optional<SwRectangleClip> rectangle_;
  };

  // The brush's colour as SwSolidColorSource gives it (premultiplied, its opacity applied),
  // reckoned again only when the brush's colour or opacity changed since the last call: the
  // glyphs of a page come in long runs of one colour.
  std::uint32_t ColourOf(const SolidBrush& brush);

  // `colour` premultiplied (each colour byte at most its alpha); `clip` null or usable.
  void Composite(const SwGlyphMasks::Placed& placed, std::uint32_t colour, const ClipMask* clip, const Target& target);

 private:
  // The clip's coverage of pixels x0 .. x0 + n - 1 of `row`, in place where it can be.
  const std::uint8_t* ClipRow(const ClipMask& clip, std::int32_t x0, std::int32_t n, std::int32_t row);

  std::vector<std::uint8_t> clipRow_;
  // The last brush's colour and opacity, bit for bit, and what they gave.
  std::array<std::uint32_t, 5> lastBrush_{};
  std::uint32_t lastColour_ = 0;
  bool haveColour_ = false;
};

}  // namespace Graphics
