#include "software/sw_bitmap_color_source.h"

#include <utility>

namespace Graphics {

namespace {
Matrix Translation(float dx, float dy) { return Matrix(1.0f, 0.0f, 0.0f, 1.0f, dx, dy); }

// Pixel position to its centre, through `toBitmap`, to coordinates in which bitmap pixel centres
// lie on integers.
Matrix CentreMap(const Matrix& toBitmap) { return Translation(-0.5f, -0.5f) * (toBitmap * Translation(0.5f, 0.5f)); }
}  // namespace

SwBitmapColorSource::SwBitmapColorSource(const BitmapBrush& brush, const Matrix& placement)
    : sampler_(std::make_shared<SwBitmapSampler>(
          brush.GetExtendModeX(), brush.GetExtendModeY(), brush.GetInterpolationMode(), brush.GetOpacity(),
          CentreMap(brush.GetTransform().GetInverse() * placement), brush.GetBitmap())) {}

SwBitmapColorSource::SwBitmapColorSource(std::shared_ptr<BitmapSource> bitmap, const Matrix& transform, float opacity)
    : sampler_(std::make_shared<SwBitmapSampler>(ExtendMode::Clamp, ExtendMode::Clamp,
                                                 InterpolationMode::NearestNeighbor, opacity,
                                                 CentreMap(transform.GetInverse()), std::move(bitmap))) {}

}  // namespace Graphics
