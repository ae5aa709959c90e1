#include "software/sw_solid_color_source.h"

#include <algorithm>

#include "pixels/pixel_helpers.h"

namespace Graphics {

SwSolidColorSource::SwSolidColorSource(const SolidBrush& brush) {
  Color color = brush.GetColor();
  // An opacity outside 0..1 would wrap the packed alpha around.
  const float opacity = brush.GetOpacity() > 0.0f ? std::min(brush.GetOpacity(), 1.0f) : 0.0f;
  color.a *= opacity;
  color_ = PremultiplyPixel(color.ToARGB());
}

void SwSolidColorSource::GetSpan(int x0, int x1, int, std::uint32_t* out) {
  if (x1 > x0) std::fill(out, out + (x1 - x0), color_);
}

}  // namespace Graphics
