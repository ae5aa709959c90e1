#pragma once
// The common glyph fill without a pipeline: a placed coverage mask composited straight into the
// rows of a 32-bit premultiplied target in one premultiplied colour under normal blending,
// optionally through the clip's coverage. Writes exactly what SwPipeLine writes for the same fill
// (source shape from the mask, the clip as a shape mask, the solid colour, the normal composite),
// pixel for pixel; anything else (other blend modes, soft masks, layers) stays with the pipeline.
// One per sub target, on its thread; it keeps only a scratch row for the clip's samples.

#include <cstdint>
#include <vector>

#include "software/sw_color_source.h"
#include "software/sw_glyph_masks.h"

namespace Graphics {

class SwGlyphCompositor {
 public:
  struct Target {
    std::uint8_t* base = nullptr;  // the top-left pixel
    std::int32_t stride = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;
  };

  // `colour` premultiplied (each colour byte at most its alpha); `clip` null or a source whose
  // samples carry the clip's coverage in their alpha byte, read at the target's pixel positions.
  void Composite(const SwGlyphMasks::Placed& placed, std::uint32_t colour, SwColorSource* clip, const Target& target);

 private:
  std::vector<std::uint32_t> clipRow_;
};

}  // namespace Graphics
