#include "software/sw_bitmap_sampler.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

#include "base/error_texts.h"
#include "base/new_shared.h"
#include "graphics/exception.h"
#include "pixels/pixel_helpers.h"
#include "software/sw_source_copy.h"
#include "startup/runtime_state.h"

namespace Graphics {

namespace {
// floor(v) as an int, held within +-2^30 (far beyond any bitmap) and 0 for not-a-number. Inline
// in every span loop: a call per pixel costs more than the work.
[[gnu::always_inline]] inline int FloorIndex(float v) {
  if (!(v == v)) return 0;
  constexpr float kLimit = 1073741824.0f;
  if (v < -kLimit) return -1073741824;
  if (v > kLimit) return 1073741824;
  // Truncation, one lower for negative fractions: the floor without a library call.
  const int i = static_cast<int>(v);
  return v < static_cast<float>(i) ? i - 1 : i;
}

// 8 bits of the fraction of v above i: floor((v - i) * 256), 0 .. 255.
std::uint32_t FractionWeight(float v, int i) {
  const float f = (v - static_cast<float>(i)) * 256.0f;
  if (!(f > 0.0f)) return 0;
  // Not negative, so truncation is the floor.
  return f >= 255.0f ? 255u : static_cast<std::uint32_t>(f);
}

// Formats whose reads blend as whole 32-bit colours; the others blend one 8-bit value.
constexpr bool IsColorFormat(PixelFormat::Enum f) {
  return f == PixelFormat::RGB24 || f == PixelFormat::PARGB32 || f == PixelFormat::ARGB32 || f == PixelFormat::RGB32 ||
         f == PixelFormat::Indexed8 || f == PixelFormat::Indexed1;
}

template <PixelFormat::Enum Format>
std::uint32_t ToOutput(std::uint32_t v, std::uint32_t w) {
  switch (Format) {
    case PixelFormat::PARGB32: return ScalePixel(v, w);
    case PixelFormat::ARGB32:
    case PixelFormat::Indexed8:
    case PixelFormat::Indexed1: return ScalePixel(PremultiplyPixel(v), w);
    case PixelFormat::RGB24:
    case PixelFormat::RGB32: return ScalePixel(v | 0xFF000000u, w);
    case PixelFormat::Alpha8:
    case PixelFormat::Alpha1: return (v * w >> 8) * 0x01010101u;
    default: return (w - 1) << 24 | (v * w >> 8) * 0x010101u;  // the grey formats
  }
}

std::uint32_t Lerp8(std::uint32_t a, std::uint32_t b, std::uint32_t w) { return (a * (256 - w) + b * w) >> 8; }
}  // namespace

int ExtendIndex(ExtendMode::Enum mode, int i, int n) {
  // Inside the bitmap every mode leaves the index alone.
  if (static_cast<unsigned>(i) < static_cast<unsigned>(n)) return i;
  switch (mode) {
    case ExtendMode::Repeat: {
      const int r = i % n;
      return r < 0 ? r + n : r;
    }
    case ExtendMode::Mirror: {
      // Tiles alternate forwards and backwards on both sides: ..., n-1 .. 0, 0 .. n-1, n-1 .. 0, ...
      const long long period = 2LL * n;
      const long long k = ((i % period) + period) % period;
      return static_cast<int>(k < n ? k : period - 1 - k);
    }
    default:
      if (i <= 0) return 0;
      return i < n ? i : n - 1;
  }
}

template <PixelFormat::Enum Format, bool FromResampler>
std::uint32_t SwBitmapSampler::Fetch(int i, int j) const {
  i = ExtendIndex(extendX_, i, width_);
  j = ExtendIndex(extendY_, j, height_);
  if constexpr (FromResampler) {
    return resampler_->GetValue(i, j);
  } else {
    const std::uint8_t* row = locked_.data + static_cast<std::ptrdiff_t>(j) * locked_.stride;
    switch (Format) {
      case PixelFormat::RGB24: {
        const std::uint8_t* p = row + 3 * i;
        return static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[1]) << 8 | p[0];
      }
      case PixelFormat::PARGB32:
      case PixelFormat::ARGB32:
      case PixelFormat::RGB32: {
        std::uint32_t v;
        std::memcpy(&v, row + 4 * i, 4);
        return v;
      }
      case PixelFormat::Alpha8:
      case PixelFormat::Gray8: return row[i];
      case PixelFormat::Alpha1:
      case PixelFormat::Gray1: return (row[i >> 3] >> (7 - (i & 7))) & 1u ? 255u : 0u;
      default: {  // the indexed formats, through the palette
        const unsigned index = Format == PixelFormat::Indexed8 ? row[i] : (row[i >> 3] >> (7 - (i & 7))) & 1u;
        return palette_ && index < palette_->GetColorsCount() ? palette_->GetColor(index) : 0xFF000000u;
      }
    }
  }
}

template <PixelFormat::Enum Format, bool FromResampler>
void SwBitmapSampler::NearestSpan(int x0, int x1, int y, std::uint32_t* out) const {
  float px = n_.a * static_cast<float>(x0) + n_.c * static_cast<float>(y) + n_.e;
  float py = n_.b * static_cast<float>(x0) + n_.d * static_cast<float>(y) + n_.f;
  if constexpr (FromResampler) {
    if (n_.b == 0.0f) {
      // The span stays on one row of the reduction: take the row once.
      const std::uint8_t* row = resampler_->Row(ExtendIndex(extendY_, FloorIndex(py + 0.5f), height_));
      for (int x = x0; x < x1; ++x) {
        int i = FloorIndex(px + 0.5f);
        if (static_cast<unsigned>(i) >= static_cast<unsigned>(width_)) i = ExtendIndex(extendX_, i, width_);
        std::uint32_t v;
        if constexpr (Format == PixelFormat::Alpha8 || Format == PixelFormat::Gray8) {
          v = row[i];
        } else {
          std::memcpy(&v, row + 4 * static_cast<std::ptrdiff_t>(i), 4);
        }
        *out++ = ToOutput<Format>(v, weight_);
        px += n_.a;
      }
      return;
    }
  }
  if constexpr (!FromResampler &&
                (Format == PixelFormat::PARGB32 || Format == PixelFormat::ARGB32 || Format == PixelFormat::RGB32)) {
    // A bitmap laid pixel for pixel on whole pixels (a page group, a rendering put on its sheet):
    // the span reads one row, one pixel after the next. The general loop below reads the very same
    // pixels, its positions being whole numbers that the float steps keep exactly; this one spares
    // the two index mappings per pixel, most of the time of laying a page's group on its paper.
    constexpr float kExactSteps = 4194304.0f;  // 2^22: whole numbers and their halves stay exact
    if (n_.a == 1.0f && n_.b == 0.0f && px == std::floor(px) && std::fabs(px) < kExactSteps &&
        static_cast<float>(x1 - x0) < kExactSteps) {
      const int j = ExtendIndex(extendY_, FloorIndex(py + 0.5f), height_);
      const std::uint8_t* row = locked_.data + static_cast<std::ptrdiff_t>(j) * locked_.stride;
      int i = static_cast<int>(px);
      for (int x = x0; x < x1; ++x, ++i) {
        if (Format == PixelFormat::PARGB32 && weight_ == 256 &&
            static_cast<unsigned>(i) < static_cast<unsigned>(width_)) {
          // Premultiplied pixels at full opacity are the output as they stand: the row's run at once.
          const int run = std::min(x1 - x, width_ - i);
          std::memcpy(out, row + 4 * static_cast<std::ptrdiff_t>(i), 4 * static_cast<std::size_t>(run));
          out += run;
          x += run - 1;
          i += run - 1;
          continue;
        }
        const int at = static_cast<unsigned>(i) < static_cast<unsigned>(width_) ? i : ExtendIndex(extendX_, i, width_);
        std::uint32_t v;
        std::memcpy(&v, row + 4 * static_cast<std::ptrdiff_t>(at), 4);
        *out++ = ToOutput<Format>(v, weight_);
      }
      return;
    }
  }
  for (int x = x0; x < x1; ++x) {
    *out++ = ToOutput<Format>(Fetch<Format, FromResampler>(FloorIndex(px + 0.5f), FloorIndex(py + 0.5f)), weight_);
    px += n_.a;
    py += n_.b;
  }
}

template <PixelFormat::Enum Format, bool FromResampler>
void SwBitmapSampler::BilinearSpan(int x0, int x1, int y, std::uint32_t* out) const {
  float px = n_.a * static_cast<float>(x0) + n_.c * static_cast<float>(y) + n_.e;
  float py = n_.b * static_cast<float>(x0) + n_.d * static_cast<float>(y) + n_.f;
  for (int x = x0; x < x1; ++x) {
    const int i = FloorIndex(px);
    const int j = FloorIndex(py);
    const std::uint32_t wx = FractionWeight(px, i);
    const std::uint32_t wy = FractionWeight(py, j);
    const std::uint32_t p00 = Fetch<Format, FromResampler>(i, j);
    std::uint32_t v = p00;
    if constexpr (IsColorFormat(Format)) {
      if (wx && wy) {
        const std::uint32_t r1 = LerpPixel(Fetch<Format, FromResampler>(i + 1, j), p00, wx);
        const std::uint32_t r2 =
            LerpPixel(Fetch<Format, FromResampler>(i + 1, j + 1), Fetch<Format, FromResampler>(i, j + 1), wx);
        v = LerpPixel(r2, r1, wy);
      } else if (wx) {
        v = LerpPixel(Fetch<Format, FromResampler>(i + 1, j), p00, wx);
      } else if (wy) {
        v = LerpPixel(Fetch<Format, FromResampler>(i, j + 1), p00, wy);
      }
    } else {
      if (wx) v = Lerp8(p00, Fetch<Format, FromResampler>(i + 1, j), wx);
      if (wy) {
        std::uint32_t lower = Fetch<Format, FromResampler>(i, j + 1);
        if (wx) lower = Lerp8(lower, Fetch<Format, FromResampler>(i + 1, j + 1), wx);
        v = Lerp8(v, lower, wy);
      }
    }
    *out++ = ToOutput<Format>(v, weight_);
    px += n_.a;
    py += n_.b;
  }
}

template <bool Bilinear, bool FromResampler>
SwBitmapSampler::SpanFunction SwBitmapSampler::Choose(PixelFormat::Enum format) {
#define KELO_SAMPLER_SPAN(F)                                                \
  case PixelFormat::F:                                                      \
    if constexpr (Bilinear)                                                 \
      return &SwBitmapSampler::BilinearSpan<PixelFormat::F, FromResampler>; \
    else                                                                    \
      return &SwBitmapSampler::NearestSpan<PixelFormat::F, FromResampler>;
  switch (format) {
    KELO_SAMPLER_SPAN(RGB24)
    KELO_SAMPLER_SPAN(PARGB32)
    KELO_SAMPLER_SPAN(ARGB32)
    KELO_SAMPLER_SPAN(RGB32)
    KELO_SAMPLER_SPAN(Alpha8)
    KELO_SAMPLER_SPAN(Indexed8)
    KELO_SAMPLER_SPAN(Gray8)
    KELO_SAMPLER_SPAN(Alpha1)
    KELO_SAMPLER_SPAN(Indexed1)
    KELO_SAMPLER_SPAN(Gray1)
    default: throw Exception(ErrorText::NotImplemented);
  }
#undef KELO_SAMPLER_SPAN
}

SwBitmapSampler::SwBitmapSampler(ExtendMode::Enum extendX, ExtendMode::Enum extendY, InterpolationMode::Enum mode,
                                 float opacity, const Matrix& n, std::shared_ptr<BitmapSource> source)
    : n_(n), weight_(OpacityWeight(opacity)), extendX_(extendX), extendY_(extendY) {
  if (!source) return;
  const Size<int> size = source->GetSize();
  width_ = size.width;
  height_ = size.height;
  if (width_ <= 0 || height_ <= 0) return;  // nothing to read: the spans stay transparent
  const PixelFormat::Enum format = source->GetPixelFormat();

  if (mode == InterpolationMode::HighQuality) {
    mode = InterpolationMode::Linear;
    if (GetRuntimeParameters().smoothImages) {
      const float s1 = std::sqrt(n.a * n.a + n.b * n.b);
      const float s2 = std::fabs(n.a * n.d - n.c * n.b) / s1;
      if (s1 > 1.01f && s2 > 1.01f) {
        const int w = std::max(1, static_cast<int>(static_cast<float>(width_) / s1 + 0.5f));
        const int h = std::max(1, static_cast<int>(static_cast<float>(height_) / s2 + 0.5f));
        resampler_ = NewShared<SwResampler>(Size<int>(w, h), source);
        const Matrix shift(1.0f, 0.0f, 0.0f, 1.0f, -0.5f * s1, -0.5f * s2);
        const Matrix scale(static_cast<float>(w) / static_cast<float>(width_), 0.0f, 0.0f,
                           static_cast<float>(h) / static_cast<float>(height_), 0.0f, 0.0f);
        n_ = scale * (shift * n);
        width_ = w;
        height_ = h;
        const bool quarterTurns = n_.a == 0.0f || n_.b == 0.0f;
        span_ = quarterTurns ? Choose<false, true>(resampler_->GetPixelFormat())
                             : Choose<true, true>(resampler_->GetPixelFormat());
        return;
      }
    }
  }
  span_ = mode == InterpolationMode::Linear ? Choose<true, false>(format) : Choose<false, false>(format);
  bitmap_ = GetSoftwareBitmap(source);
  palette_ = bitmap_->GetPalette();
  bytesPerPixel_ = PixelFormat::GetBitsPerPixel(format) / 8;
  locked_ = bitmap_->Lock(nullptr, LockMode::Read);
}

SwBitmapSampler::~SwBitmapSampler() {
  if (bitmap_) bitmap_->Unlock();
}

void SwBitmapSampler::GetSpan(int x0, int x1, int y, std::uint32_t* out) {
  if (x1 <= x0) return;
  if (!span_) {
    std::memset(out, 0, static_cast<std::size_t>(x1 - x0) * sizeof(std::uint32_t));
    return;
  }
  (this->*span_)(x0, x1, y, out);
}

}  // namespace Graphics
