#pragma once
// The colour source of a bitmap brush, or of a bitmap placed by a transform (a tri-mesh gradient
// rendered into a bitmap): a bitmap sampler set up with the map from pixel positions to bitmap
// pixel centres.

#include <memory>

#include "graphics/bitmap_brush.h"
#include "graphics/matrix.h"
#include "software/sw_bitmap_sampler.h"
#include "software/sw_color_source.h"

namespace Graphics {

class SwBitmapColorSource : public SwColorSource {
 public:
  // The brush's bitmap, extend modes, interpolation mode and opacity; `placement` maps the span's
  // pixel space to the space of the brush transform.
  SwBitmapColorSource(const BitmapBrush& brush, const Matrix& placement);
  // The bitmap laid out by `transform`, clamped at its edges, read by nearest neighbour.
  SwBitmapColorSource(std::shared_ptr<BitmapSource> bitmap, const Matrix& transform, float opacity);

  void GetSpan(int x0, int x1, int y, std::uint32_t* out) override { sampler_->GetSpan(x0, x1, y, out); }

 private:
  std::shared_ptr<SwBitmapSampler> sampler_;
};

}  // namespace Graphics
