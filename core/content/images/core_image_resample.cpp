// Resampling and cropping of core images.

#include <algorithm>
#include <cmath>
#include <cstring>

#include "core/content/images/core_image.h"

namespace Core {
namespace {

// The cubic B-spline: its four weights at any offset add up to 1.
double BSpline(double t) {
  if (t > 2.0) return 0.0;
  auto p = [](double v) { return v > 0.0 ? v * v * v : 0.0; };
  return (p(t + 2.0) - 4.0 * p(t + 1.0) + 6.0 * p(t) - 4.0 * p(t - 1.0)) / 6.0;
}

// The new size along one axis: never larger than the old one, at least 1.
std::int32_t ScaledSize(std::int32_t size, float own, float& requested) {
  if (!std::isfinite(requested) || requested > own) requested = own;
  if (!(own > 0.0f) || !std::isfinite(own)) return size;
  const double scaled = std::trunc(static_cast<double>(size) / own * requested);
  return static_cast<std::int32_t>(std::clamp(scaled, 1.0, static_cast<double>(size)));
}

}  // namespace

std::shared_ptr<Image> Image::MakeLike(std::int32_t width, std::int32_t height) const {
  auto image = std::make_shared<Image>(width, height, bitsPerComponent_, colorSpace_, decode_, renderingIntent_,
                                       interpolate_, imageMask_);
  image->SetResolution(resolutionX_, resolutionY_);
  return image;
}

std::shared_ptr<Image> Image::Resample(const std::shared_ptr<Image>& image, float resolutionX, float resolutionY,
                                       std::int32_t method) {
  if (!image) return nullptr;
  const Image& src = *image;
  if (src.width_ <= 0 || src.height_ <= 0) return src.MakeLike(src.width_, src.height_);
  const std::int32_t width = ScaledSize(src.width_, src.resolutionX_, resolutionX);
  const std::int32_t height = ScaledSize(src.height_, src.resolutionY_, resolutionY);
  std::shared_ptr<Image> result = src.MakeLike(width, height);
  result->SetResolution(resolutionX, resolutionY);

  const double sx = static_cast<double>(src.width_) / width;
  const double sy = static_cast<double>(src.height_) / height;
  const std::int32_t components = src.GetComponentCount();
  std::vector<double> sum(static_cast<std::size_t>(components));
  std::vector<float> pixel(static_cast<std::size_t>(components));
  auto add = [&](std::int32_t x, std::int32_t y, double weight) {
    if (weight == 0.0) return;
    const std::vector<float> value = src.GetPixel(x, y);
    for (std::size_t c = 0; c < sum.size(); ++c) sum[c] += value[c] * weight;
  };
  // Results are kept within each component's range (the bicubic kernel overshoots).
  auto store = [&](std::int32_t j, std::int32_t i, double divisor) {
    for (std::int32_t c = 0; c < components; ++c) {
      const auto [min, max] = src.ComponentRange(c);
      pixel[static_cast<std::size_t>(c)] = static_cast<float>(std::clamp(sum[static_cast<std::size_t>(c)] / divisor,
                                                                         static_cast<double>(std::min(min, max)),
                                                                         static_cast<double>(std::max(min, max))));
    }
    result->SetPixel(j, i, pixel);
  };

  for (std::int32_t i = 0; i < height; ++i) {
    for (std::int32_t j = 0; j < width; ++j) {
      std::fill(sum.begin(), sum.end(), 0.0);
      if (method == kSubsample) {
        add(static_cast<std::int32_t>(j * sx + sx / 2), static_cast<std::int32_t>(i * sy + sy / 2), 1.0);
        store(j, i, 1.0);
      } else if (method == kBicubic) {
        const double fy = i * sy - 0.5;
        const double fx = j * sx - 0.5;
        // Floor, not truncation: at the first row and column the four taps must still
        // surround the sampling point, or the weights no longer add up to 1.
        const double iy = std::floor(fy);
        const double ix = std::floor(fx);
        const double dy = fy - iy;
        const double dx = fx - ix;
        for (int k = -1; k <= 2; ++k) {
          for (int l = -1; l <= 2; ++l) {
            add(static_cast<std::int32_t>(ix) + l, static_cast<std::int32_t>(iy) + k,
                BSpline(dy - k) * BSpline(l - dx));
          }
        }
        store(j, i, 1.0);
      } else {
        // Area average: every source pixel weighted by the part of it the footprint covers.
        const double x0 = j * sx;
        const double x1 = x0 + sx;
        const double y0 = i * sy;
        const double y1 = y0 + sy;
        const auto c0 = static_cast<std::int32_t>(std::floor(x0));
        const auto c1 = static_cast<std::int32_t>(std::floor(x1));
        const auto r0 = static_cast<std::int32_t>(std::floor(y0));
        const auto r1 = static_cast<std::int32_t>(std::floor(y1));
        const double left = 1.0 - (x0 - c0);
        const double right = x1 - c1;
        const double top = 1.0 - (y0 - r0);
        const double bottom = y1 - r1;
        if (top > 0 && left > 0) add(c0, r0, top * left);
        if (top > 0 && right > 0) add(c1, r0, top * right);
        if (bottom > 0 && left > 0) add(c0, r1, bottom * left);
        if (bottom > 0 && right > 0) add(c1, r1, bottom * right);
        for (std::int32_t c = c0 + 1; c < c1; ++c) {
          add(c, r0, top);
          add(c, r1, bottom);
        }
        for (std::int32_t r = r0 + 1; r < r1; ++r) {
          add(c0, r, left);
          add(c1, r, right);
          for (std::int32_t c = c0 + 1; c < c1; ++c) add(c, r, 1.0);
        }
        store(j, i, sx * sy);
      }
    }
  }
  return result;
}

std::shared_ptr<Image> Image::Crop(const std::shared_ptr<Image>& image, const Math::Rectangle& fractions) {
  if (!image) return nullptr;
  const Image& src = *image;
  // Single precision, as the fractions come: 0.8f of 10 columns is then exactly 8.
  const float w = static_cast<float>(std::max(src.width_, 0));
  const float h = static_cast<float>(std::max(src.height_, 0));
  auto fraction = [](float f) { return std::isfinite(f) ? std::clamp(f, 0.0f, 1.0f) : 0.0f; };
  const float left = fraction(fractions.left);
  const float right = fraction(fractions.right);
  const float top = fraction(fractions.top);
  const float bottom = fraction(fractions.bottom);
  // The part taken always lies inside the source, however the fractions are ordered.
  const auto startColumn = static_cast<std::int32_t>(std::trunc(left * w));
  const auto startRow = static_cast<std::int32_t>(std::trunc(top * h));
  const auto width = static_cast<std::int32_t>(std::min(std::trunc(std::fabs(right * w - left * w)), w - startColumn));
  const auto height = static_cast<std::int32_t>(std::min(std::trunc(std::fabs(bottom * h - top * h)), h - startRow));
  std::shared_ptr<Image> result = src.MakeLike(width, height);
  if (width <= 0 || height <= 0) return result;

  src.EnsureData();
  const std::size_t srcRow = src.GetRowSize();
  const std::size_t newRow = result->GetRowSize();
  const std::size_t components = static_cast<std::size_t>(src.GetComponentCount());
  std::uint8_t* out = result->GetData(kWrite);
  for (std::int32_t y = 0; y < height; ++y) {
    const std::uint8_t* from = src.data_.get() + static_cast<std::size_t>(startRow + y) * srcRow;
    std::uint8_t* to = out + static_cast<std::size_t>(y) * newRow;
    if (src.bitsPerComponent_ == 8 || src.bitsPerComponent_ == 16) {
      const std::size_t offset =
          static_cast<std::size_t>(startColumn) * components * static_cast<std::size_t>(src.bitsPerComponent_ / 8);
      std::memcpy(to, from + offset, newRow);
    } else if (src.accessors_) {
      const std::size_t first = static_cast<std::size_t>(startColumn) * components;
      const std::size_t count = static_cast<std::size_t>(width) * components;
      for (std::size_t s = 0; s < count; ++s) src.accessors_.write(to, s, src.accessors_.read(from, first + s));
    }
  }
  return result;
}

}  // namespace Core
