/*
 * Builds a chain of sinks from the rasteriser backwards and sends the geometry through it. The
 * bound is taken after the transform, so cutting is added only for an axis that needs it.
 */
#include "geometry/rasterize_geometry.h"

#include "base/new_shared.h"
#include "geometry/rasterizer.h"
#include "geometry/strip_clipper.h"
#include "geometry/transformer.h"

namespace Graphics {

void RasterizeGeometry(const Matrix& transform, const Rect<float>& clip, const std::shared_ptr<Geometry>& geometry,
                       const std::shared_ptr<RasterizationSink>& sink, const std::shared_ptr<RasterizerPool>& pool) {
  if (!geometry || !sink) return;
  const auto rasterizer =
      NewShared<Rasterizer>(clip.left, clip.top, clip.right, clip.bottom, kRasterTolerance, sink, pool);
  std::shared_ptr<GeometrySink> head = rasterizer;
  const Rect<float> bound = geometry->GetBound(transform);
  // A bound that is not a number cannot be judged: cut it as well.
  const auto beyond = [](float low, float high) { return !(low >= -kRasterLimit) || !(high < kRasterLimit); };
  if (beyond(bound.left, bound.right)) {
    head = NewShared<StripClipper>(0, -kRasterLimit, kRasterLimit, kRasterTolerance, head);
  }
  if (beyond(bound.top, bound.bottom)) {
    head = NewShared<StripClipper>(1, -kRasterLimit, kRasterLimit, kRasterTolerance, head);
  }
  // Added last so that points meet it first: the clippers' limits are in device pixels. The Begin
  // and End calls below go to the rasteriser directly, bracketing the whole stream.
  if (transform != Matrix::Identity()) head = NewShared<Transformer>(transform, head);
  rasterizer->BeginGeometry();
  geometry->SendToSink(head);
  rasterizer->EndGeometry();
}

}  // namespace Graphics
