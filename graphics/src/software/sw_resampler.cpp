#include "software/sw_resampler.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "base/error_texts.h"
#include "bitmaps/row_copy.h"
#include "graphics/exception.h"
#include "software/sw_source_copy.h"

namespace Graphics {

namespace {
PixelFormat::Enum OutputFormatOf(PixelFormat::Enum format) {
  switch (format) {
    case PixelFormat::RGB24:
    case PixelFormat::PARGB32:
    case PixelFormat::RGB32: return format;
    case PixelFormat::ARGB32:
    case PixelFormat::Indexed8:
    case PixelFormat::Indexed1: return PixelFormat::ARGB32;
    case PixelFormat::Alpha8:
    case PixelFormat::Alpha1: return PixelFormat::Alpha8;
    case PixelFormat::Gray8:
    case PixelFormat::Gray1: return PixelFormat::Gray8;
    default: throw Exception(ErrorText::BadPixelFormat);
  }
}

int FloorToInt(float v) { return static_cast<int>(std::floor(v)); }
}  // namespace

std::vector<SwResampler::Tap> SwResampler::MakeTaps(int sourceLength, int outputLength, std::uint32_t& inverse) {
  const float scale = static_cast<float>(sourceLength) / static_cast<float>(outputLength);
  inverse = static_cast<std::uint32_t>(std::floor(65536.0f / scale));
  std::vector<Tap> taps(static_cast<std::size_t>(outputLength));
  for (int i = 0; i < outputLength; ++i) {
    const float v = scale * static_cast<float>(i);
    const float u = v + scale;
    int first = FloorToInt(v);
    int last = FloorToInt(u);
    float coverFirst = 1.0f - (v - static_cast<float>(first));
    float coverLast;
    if (last < sourceLength) {
      coverLast = u - static_cast<float>(last);
    } else {
      last = sourceLength - 1;
      coverLast = 1.0f;
    }
    first = std::min(first, sourceLength - 1);
    if (first == last) {
      coverFirst = std::fabs(1.0f - (coverLast + coverFirst));
      coverLast = 0.0f;
    }
    auto weight = [inverse](float cover) {
      const auto units = static_cast<std::uint64_t>(std::floor(65535.0f * cover));
      return static_cast<std::uint32_t>(units * inverse >> 16);
    };
    taps[static_cast<std::size_t>(i)] = Tap{first, last, weight(coverFirst), weight(coverLast)};
  }
  return taps;
}

SwResampler::SwResampler(const Size<int>& outputSize, std::shared_ptr<BitmapSource> source)
    : source_(GetSoftwareBitmap(source)),
      palette_(source_->GetPalette()),
      width_(std::max(outputSize.width, 1)),
      height_(std::max(outputSize.height, 1)),
      sourceFormat_(source_->GetPixelFormat()),
      outputFormat_(OutputFormatOf(sourceFormat_)) {
  const Size<int> size = source_->GetSize();
  channels_ = outputFormat_ == PixelFormat::Alpha8 || outputFormat_ == PixelFormat::Gray8 ? 1 : 4;
  if (size.width > 0 && size.height > 0) {
    columns_ = MakeTaps(size.width, width_, inverseX_);
    rows_ = MakeTaps(size.height, height_, inverseY_);
  }
  locked_ = source_->Lock(nullptr, LockMode::Read);
}

SwResampler::~SwResampler() { source_->Unlock(); }

std::uint32_t SwResampler::Read(int x, int y) const {
  const std::uint8_t* row = locked_.data + static_cast<std::ptrdiff_t>(y) * locked_.stride;
  switch (sourceFormat_) {
    case PixelFormat::RGB24: {
      const std::uint8_t* p = row + 3 * x;
      return static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[1]) << 8 | p[0];
    }
    case PixelFormat::PARGB32:
    case PixelFormat::ARGB32:
    case PixelFormat::RGB32: {
      std::uint32_t v;
      std::memcpy(&v, row + 4 * x, 4);
      return v;
    }
    case PixelFormat::Alpha8:
    case PixelFormat::Gray8: return row[x];
    case PixelFormat::Alpha1:
    case PixelFormat::Gray1: return (row[x >> 3] >> (7 - (x & 7))) & 1u ? 255u : 0u;
    case PixelFormat::Indexed8:
    case PixelFormat::Indexed1: {
      const unsigned index = sourceFormat_ == PixelFormat::Indexed8 ? row[x] : (row[x >> 3] >> (7 - (x & 7))) & 1u;
      return palette_ && index < palette_->GetColorsCount() ? palette_->GetColor(index) : 0xFF000000u;
    }
    default: throw Exception(ErrorText::NotImplemented);
  }
}

std::uint32_t SwResampler::GetValue(int x, int y) const {
  if (columns_.empty() || x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
  const Tap& column = columns_[static_cast<std::size_t>(x)];
  const Tap& row = rows_[static_cast<std::size_t>(y)];
  std::uint64_t total[4] = {0, 0, 0, 0};
  for (int r = row.first; r <= row.last; ++r) {
    const std::uint64_t rowWeight = r == row.first ? row.firstWeight : r == row.last ? row.lastWeight : inverseY_;
    if (rowWeight == 0) continue;
    std::uint64_t sum[4] = {0, 0, 0, 0};
    for (int c = column.first; c <= column.last; ++c) {
      const std::uint64_t weight = c == column.first  ? column.firstWeight
                                   : c == column.last ? column.lastWeight
                                                      : inverseX_;
      if (weight == 0) continue;
      const std::uint32_t v = Read(c, r);
      for (int k = 0; k < channels_; ++k) sum[k] += ((v >> (8 * k)) & 0xFFu) * weight;
    }
    for (int k = 0; k < channels_; ++k) total[k] += (sum[k] >> 16) * rowWeight;
  }
  std::uint32_t value = 0;
  for (int k = 0; k < channels_; ++k)
    value |= static_cast<std::uint32_t>(std::min<std::uint64_t>(total[k] >> 16, 255)) << (8 * k);
  return value;
}

void SwResampler::CopyToMemory(const Rect<int>* rect, void* destination, int stride, int rowBytes) const {
  const Rect<int> whole(0, 0, width_, height_);
  const Rect<int> area = rect ? Rect<int>::Intersect(*rect, whole) : whole;
  if (area.GetWidth() <= 0 || area.GetHeight() <= 0 || rowBytes <= 0) return;
  const int bytes = PixelFormat::GetBitsPerPixel(outputFormat_) / 8;
  const int count = std::min(area.GetWidth(), rowBytes / bytes);
  auto* out = static_cast<std::uint8_t*>(destination);
  for (int y = area.top; y < area.bottom; ++y, out += stride) {
    for (int i = 0; i < count; ++i) {
      std::uint32_t v = GetValue(area.left + i, y);
      if (outputFormat_ == PixelFormat::RGB32) v |= 0xFF000000u;
      std::memcpy(out + static_cast<std::ptrdiff_t>(i) * bytes, &v, static_cast<std::size_t>(bytes));
    }
  }
}

}  // namespace Graphics
