#pragma once
// One premultiplied colour for every pixel: the brush colour with its alpha multiplied by the
// brush opacity.

#include "graphics/solid_brush.h"
#include "software/sw_color_source.h"

namespace Graphics {

class SwSolidColorSource : public SwColorSource {
 public:
  explicit SwSolidColorSource(const SolidBrush& brush);
  void GetSpan(int x0, int x1, int y, std::uint32_t* out) override;
  std::uint32_t GetColor() const { return color_; }

 private:
  std::uint32_t color_;
};

}  // namespace Graphics
