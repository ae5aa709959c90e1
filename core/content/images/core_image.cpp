/*
 * Holds the packed samples of one image and turns single pixels into colour component values and
 * back. The sample buffer comes from AdoptData or is made on first need by EnsureData, which
 * GetData, GetPixel and SetPixel call. GetPixel maps a raw sample linearly onto its component's
 * range and SetPixel does the reverse. Buffer and row sizes follow from width, height, component
 * count and bit depth, and an existing buffer is not resized, so a colour space set later must
 * keep the component count.
 */
#include "core/content/images/core_image.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <system_error>

namespace Core {

Image::Image(std::int32_t width, std::int32_t height, std::int32_t bitsPerComponent,
             std::shared_ptr<ColorSpace> colorSpace, std::vector<Range> decode, std::int32_t renderingIntent,
             bool interpolate, bool imageMask)
    : width_(width),
      height_(height),
      bitsPerComponent_(bitsPerComponent),
      colorSpace_(std::move(colorSpace)),
      decode_(std::move(decode)),
      renderingIntent_(renderingIntent),
      interpolate_(interpolate),
      imageMask_(imageMask),
      accessors_(SelectSampleAccessors(bitsPerComponent)) {}

Image::~Image() {
  if (!temporaryFile_.empty()) {
    // The error_code overload reports a failed delete without throwing, which a destructor must
    // not do.
    std::error_code ignored;
    std::filesystem::remove(temporaryFile_, ignored);
  }
}

std::int32_t Image::GetComponentCount() const {
  if (imageMask_ || !colorSpace_) return 1;
  return std::max<std::int32_t>(colorSpace_->GetComponentCount(), 0);
}

std::vector<Image::Range> Image::GetDecodeRanges() const {
  if (!decode_.empty()) return decode_;
  // With 8 bits this gives (0, 255), so a decoded value equals the stored index.
  if (colorSpace_ && colorSpace_->GetFamily() == ECSF_Indexed) return {{0.0f, static_cast<float>(MaxSample())}};
  std::vector<Range> ranges;
  for (std::int32_t i = 0; i < GetComponentCount(); ++i) ranges.push_back(ComponentRange(i));
  return ranges;
}

std::size_t Image::GetRowSize() const {
  const auto row = PackedRowBytes(width_, GetComponentCount(), bitsPerComponent_);
  if (!row || *row > std::numeric_limits<std::size_t>::max()) throw std::length_error("image row too large");
  return static_cast<std::size_t>(*row);
}

std::size_t Image::GetDataSize() const {
  const auto total = PackedImageBytes(width_, height_, GetComponentCount(), bitsPerComponent_);
  // The limit is ptrdiff_t rather than size_t, so that pointer differences within the buffer stay
  // representable.
  if (!total || *total > static_cast<std::uint64_t>(std::numeric_limits<std::ptrdiff_t>::max())) {
    throw std::length_error("image too large");
  }
  return static_cast<std::size_t>(*total);
}

void Image::EnsureData() const {
  // At least one byte is allocated, so data_ is not null even for an image without pixels. An
  // existing buffer is left alone.
  if (!data_) data_ = std::make_shared<std::uint8_t[]>(std::max<std::size_t>(GetDataSize(), 1));
}

void Image::AdoptData(std::vector<std::uint8_t> bytes) {
  bytes.resize(std::max<std::size_t>(GetDataSize(), 1), 0);
  auto holder = std::make_shared<std::vector<std::uint8_t>>(std::move(bytes));
  // Points at the vector's bytes but shares ownership of the holder, so the vector lives as long
  // as data_ does.
  data_ = std::shared_ptr<std::uint8_t[]>(holder, holder->data());
  accessMode_ = kWrite;
}

std::uint8_t* Image::GetData(AccessMode mode) {
  accessMode_ = mode;
  EnsureData();
  return data_.get();
}

std::uint32_t Image::MaxSample() const {
  if (bitsPerComponent_ <= 0) return 0;
  // Shifting a 32-bit value by 32 is undefined, so the widest depth is answered separately.
  if (bitsPerComponent_ >= 32) return std::numeric_limits<std::uint32_t>::max();
  return (std::uint32_t{1} << bitsPerComponent_) - 1;
}

Image::Range Image::ComponentRange(std::int32_t index) const {
  if (index >= 0 && static_cast<std::size_t>(index) < decode_.size()) return decode_[static_cast<std::size_t>(index)];
  if (colorSpace_ && !imageMask_) return {colorSpace_->GetRangeMin(index), colorSpace_->GetRangeMax(index)};
  return {0.0f, 1.0f};
}

std::vector<float> Image::GetPixel(std::int32_t x, std::int32_t y) const {
  const std::int32_t components = GetComponentCount();
  std::vector<float> values(static_cast<std::size_t>(components));
  // An empty image gives zeros; std::clamp below needs an upper bound that is not below 0.
  if (width_ <= 0 || height_ <= 0) return values;
  x = std::clamp(x, 0, width_ - 1);
  y = std::clamp(y, 0, height_ - 1);
  EnsureData();
  const std::uint8_t* row = data_.get() + static_cast<std::size_t>(y) * GetRowSize();
  const double maxSample = MaxSample();
  for (std::int32_t i = 0; i < components; ++i) {
    const auto [min, max] = ComponentRange(i);
    const std::uint32_t raw =
        accessors_ ? accessors_.read(row, static_cast<std::size_t>(x) * static_cast<std::size_t>(components) +
                                              static_cast<std::size_t>(i))
                   : 0;
    // A raw 51 of 255 is 0.2; under a Decode pair (1, 0) the value becomes 1 + 0.2 × (0 − 1) =
    // 0.8.
    const double fraction = maxSample > 0 ? raw / maxSample : 0.0;
    values[static_cast<std::size_t>(i)] = static_cast<float>(min + fraction * (static_cast<double>(max) - min));
  }
  return values;
}

void Image::SetPixel(std::int32_t x, std::int32_t y, const std::vector<float>& values) {
  if (!accessors_ || x < 0 || y < 0 || x >= width_ || y >= height_) return;
  EnsureData();
  const std::int32_t components = GetComponentCount();
  std::uint8_t* row = data_.get() + static_cast<std::size_t>(y) * GetRowSize();
  const double maxSample = MaxSample();
  // A list shorter than the component count leaves the remaining samples as they were.
  for (std::int32_t i = 0; i < components && static_cast<std::size_t>(i) < values.size(); ++i) {
    const auto [min, max] = ComponentRange(i);
    double raw = 0.0;
    // A range of a single value would divide by zero; such a component stores 0.
    if (max != min) {
      // Values outside the component's range would wrap around in the packed sample.
      const float given = values[static_cast<std::size_t>(i)];
      // A Decode pair may run downwards, as (1, 0) does, so the bounds are put in order first. A
      // value that is not finite becomes min, which stores raw 0.
      const double value =
          std::isfinite(given) ? std::clamp<double>(given, std::min(min, max), std::max(min, max)) : min;
      raw = std::clamp((value - min) / (static_cast<double>(max) - min) * maxSample, 0.0, maxSample);
    }
    // The cast truncates: 0.5 in a 0..1 range at 8 bits is 127.5 and is stored as 127.
    accessors_.write(row,
                     static_cast<std::size_t>(x) * static_cast<std::size_t>(components) + static_cast<std::size_t>(i),
                     static_cast<std::uint32_t>(raw));
  }
}

}  // namespace Core
