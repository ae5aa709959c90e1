// Resampling and cropping of core images.

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "core/content/images/core_image.h"

namespace Core {
namespace {

// The cubic B-spline, even in t: its four weights at any offset add up to 1.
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

// The allowance added to a weighted sum of raw samples before it is truncated.
constexpr double kSumAllowance = 1e-6;

// One source index of a new pixel along one axis and its weight.
struct Tap {
  std::int32_t index;
  double weight;
};

// The taps of every new index along one axis: those of new index n are taps[start[n]] up to
// taps[start[n + 1]]. The weights of each new index add up to 1.
struct AxisTaps {
  std::vector<std::size_t> start;
  std::vector<Tap> taps;
};

// The source taps along an axis of `size` source pixels reduced by `scale` to `count` pixels, by
// the resampling method; indices outside the source are clamped to its edges. Every method
// weighs the two axes independently, so a new pixel's weight for a source pixel is the product of
// its column's and its row's.
AxisTaps BuildTaps(std::int32_t method, std::int32_t count, std::int32_t size, double scale) {
  AxisTaps axis;
  axis.start.reserve(static_cast<std::size_t>(count) + 1);
  auto add = [&](std::int64_t index, double weight) {
    axis.taps.push_back({static_cast<std::int32_t>(std::clamp<std::int64_t>(index, 0, size - 1)), weight});
  };
  for (std::int32_t n = 0; n < count; ++n) {
    axis.start.push_back(axis.taps.size());
    if (method == Image::kSubsample) {
      add(static_cast<std::int64_t>(n * scale + scale / 2), 1.0);
    } else if (method == Image::kBicubic) {
      const double f = n * scale - 0.5;
      // Floor, not truncation: at the first row and column the four taps must still surround
      // the sampling point, or the weights no longer add up to 1.
      const double whole = std::floor(f);
      const double fraction = f - whole;
      for (int k = -1; k <= 2; ++k) {
        const double weight = BSpline(fraction - k);
        if (weight != 0.0) add(static_cast<std::int64_t>(whole) + k, weight);
      }
    } else {
      // Area average: every source pixel weighted by the part of it the footprint covers.
      const double first = n * scale;
      const double last = first + scale;
      const auto c0 = static_cast<std::int64_t>(std::floor(first));
      const auto c1 = static_cast<std::int64_t>(std::floor(last));
      const double left = 1.0 - (first - static_cast<double>(c0));
      const double right = last - static_cast<double>(c1);
      if (left > 0) add(c0, left / scale);
      for (std::int64_t c = c0 + 1; c < c1; ++c) add(c, 1.0 / scale);
      if (right > 0) add(c1, right / scale);
    }
  }
  axis.start.push_back(axis.taps.size());
  return axis;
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
  // Samples of a size the accessors cannot read leave the new image zero-filled.
  if (!src.accessors_) return result;

  const double sx = static_cast<double>(src.width_) / width;
  const double sy = static_cast<double>(src.height_) / height;
  const AxisTaps columns = BuildTaps(method, width, src.width_, sx);
  const AxisTaps rows = BuildTaps(method, height, src.height_, sy);
  const auto components = static_cast<std::size_t>(src.GetComponentCount());
  const auto srcWidth = static_cast<std::size_t>(src.width_);

  // Every pixel value is min + raw / max sample × (max − min) in each component, and the weights
  // of each new pixel add up to 1, so averaging the raw samples and storing the mean gives what
  // averaging the values would. Components whose range is a single value store 0.
  std::vector<double> limit(components);
  for (std::size_t c = 0; c < components; ++c) {
    const auto [min, max] = src.ComponentRange(static_cast<std::int32_t>(c));
    limit[c] = max == min ? 0.0 : static_cast<double>(src.MaxSample());
  }

  src.EnsureData();
  const std::uint8_t* in = src.data_.get();
  const std::size_t srcRow = src.GetRowSize();
  std::uint8_t* out = result->GetData(kWrite);
  const std::size_t newRow = result->GetRowSize();
  const bool bytes = src.bitsPerComponent_ == 8;
  const std::size_t samples = srcWidth * components;
  // One new row's vertical sums over the whole source width.
  std::vector<double> sums(samples);
  for (std::int32_t i = 0; i < height; ++i) {
    std::fill(sums.begin(), sums.end(), 0.0);
    for (std::size_t t = rows.start[static_cast<std::size_t>(i)]; t < rows.start[static_cast<std::size_t>(i) + 1];
         ++t) {
      const Tap tap = rows.taps[t];
      const std::uint8_t* row = in + static_cast<std::size_t>(tap.index) * srcRow;
      if (bytes) {
        for (std::size_t s = 0; s < samples; ++s) sums[s] += row[s] * tap.weight;
      } else {
        for (std::size_t s = 0; s < samples; ++s) sums[s] += src.accessors_.read(row, s) * tap.weight;
      }
    }
    std::uint8_t* target = out + static_cast<std::size_t>(i) * newRow;
    for (std::int32_t j = 0; j < width; ++j) {
      for (std::size_t c = 0; c < components; ++c) {
        double sum = 0.0;
        for (std::size_t t = columns.start[static_cast<std::size_t>(j)];
             t < columns.start[static_cast<std::size_t>(j) + 1]; ++t) {
          const Tap tap = columns.taps[t];
          sum += sums[static_cast<std::size_t>(tap.index) * components + c] * tap.weight;
        }
        // Truncated as a stored sample is; the allowance keeps a sum a rounding error below a
        // whole sample (a flat area) at that sample. The bicubic kernel overshoots: clamped.
        const double raw = std::min(std::floor(std::clamp(sum, 0.0, limit[c]) + kSumAllowance), limit[c]);
        src.accessors_.write(target, static_cast<std::size_t>(j) * components + c, static_cast<std::uint32_t>(raw));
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
