#include "software/sw_glyph_compositor.h"

#include <algorithm>

#include "pixels/pixel_helpers.h"

namespace Graphics {

namespace {

// The normal composite of one pixel of shape `shape` (1 to 255). No byte of the sum carries into
// the next, the colour being premultiplied, so this equals the four-at-a-time form byte for byte.
inline void CompositeNormal(std::uint32_t colour, std::uint32_t shape, std::uint32_t* target) {
  const std::uint32_t c = shape == 255 ? colour : ScalePixel(colour, shape + 1);
  const std::uint32_t t = *target;
  const std::uint32_t a = c >> 24;
  *target = a == 0 ? c + t : c + ScalePixel(t, 256 - a);
}

}  // namespace

void SwGlyphCompositor::Composite(const SwGlyphMasks::Placed& placed, std::uint32_t colour, SwColorSource* clip,
                                  const Target& target) {
  const SwCoverageMask& mask = *placed.mask;
  const std::int64_t left = placed.left;
  // The mask's columns that fall on the target, the same on every row.
  const auto first = static_cast<std::int32_t>(std::clamp<std::int64_t>(-left, 0, mask.width));
  const auto end = static_cast<std::int32_t>(std::clamp<std::int64_t>(target.width - left, 0, mask.width));
  if (first >= end) return;
  const auto firstRow = static_cast<std::int32_t>(std::clamp<std::int64_t>(-placed.top, 0, mask.height));
  const auto endRow = static_cast<std::int32_t>(std::clamp<std::int64_t>(target.height - placed.top, 0, mask.height));
  const auto x0 = static_cast<std::int32_t>(left + first);
  if (clip && clipRow_.size() < static_cast<std::size_t>(end - first))
    clipRow_.resize(static_cast<std::size_t>(end - first));
  const bool opaque = colour >> 24 == 255;
  for (std::int32_t r = firstRow; r < endRow; ++r) {
    const auto row = static_cast<std::int32_t>(placed.top + r);
    const std::uint8_t* paint = mask.paint.data() + static_cast<std::size_t>(r) * mask.width + first;
    auto* pixels =
        reinterpret_cast<std::uint32_t*>(target.base + static_cast<std::ptrdiff_t>(row) * target.stride) + x0;
    const std::int32_t n = end - first;
    if (clip) {
      clip->GetSpan(x0, x0 + n, row, clipRow_.data());
      for (std::int32_t k = 0; k < n; ++k) {
        if (paint[k] == 0) continue;
        const std::uint32_t shape = paint[k] * ((clipRow_[k] >> 24) + 1) >> 8;
        if (shape != 0) CompositeNormal(colour, shape, pixels + k);
      }
    } else if (opaque) {
      for (std::int32_t k = 0; k < n; ++k) {
        const std::uint32_t shape = paint[k];
        if (shape == 255) {
          pixels[k] = colour;  // what the composite gives: the target scaled by 0
        } else if (shape != 0) {
          CompositeNormal(colour, shape, pixels + k);
        }
      }
    } else {
      for (std::int32_t k = 0; k < n; ++k) {
        if (paint[k] != 0) CompositeNormal(colour, paint[k], pixels + k);
      }
    }
  }
}

}  // namespace Graphics
