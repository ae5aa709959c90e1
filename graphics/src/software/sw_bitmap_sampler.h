#pragma once
// The colour source over a bitmap: each pixel of a span is mapped into the bitmap, brought back
// by the extend mode of each axis, read with nearest, bilinear or high-quality interpolation,
// turned into a premultiplied colour and weighted by the opacity. A high-quality read of a bitmap
// reduced by more than 1.01 in both directions reads a box-filtered reduction (SwResampler); the
// high-quality mode acts as bilinear unless image smoothing is in effect.

#include <cstdint>
#include <memory>

#include "graphics/bitmap_base.h"
#include "graphics/enumerations.h"
#include "graphics/locked_data.h"
#include "graphics/matrix.h"
#include "software/sw_color_source.h"
#include "software/sw_resampler.h"

namespace Graphics {

// Index i of an axis of n pixels (n > 0) brought into 0 .. n - 1: Clamp (and any other value)
// holds it at the ends, Repeat wraps it, Mirror reflects it.
int ExtendIndex(ExtendMode::Enum mode, int i, int n);

class SwBitmapSampler : public SwColorSource {
 public:
  // `n` maps a pixel position of the span to bitmap coordinates in which the centre of bitmap
  // pixel (i, j) lies at (i, j). Raises "Not implemented" for a pixel format outside the ten.
  SwBitmapSampler(ExtendMode::Enum extendX, ExtendMode::Enum extendY, InterpolationMode::Enum mode, float opacity,
                  const Matrix& n, std::shared_ptr<BitmapSource> source);
  ~SwBitmapSampler() override;

  void GetSpan(int x0, int x1, int y, std::uint32_t* out) override;

 private:
  using SpanFunction = void (SwBitmapSampler::*)(int x0, int x1, int y, std::uint32_t* out) const;
  template <PixelFormat::Enum Format, bool FromResampler>
  std::uint32_t Fetch(int i, int j) const;
  template <PixelFormat::Enum Format, bool FromResampler>
  void NearestSpan(int x0, int x1, int y, std::uint32_t* out) const;
  template <PixelFormat::Enum Format, bool FromResampler>
  void BilinearSpan(int x0, int x1, int y, std::uint32_t* out) const;
  template <bool Bilinear, bool FromResampler>
  static SpanFunction Choose(PixelFormat::Enum format);

  Matrix n_;
  std::shared_ptr<BitmapBase> bitmap_;
  std::shared_ptr<Palette> palette_;
  LockedData locked_;
  int bytesPerPixel_ = 0;
  std::uint32_t weight_;
  int width_ = 0;
  ExtendMode::Enum extendX_;
  int height_ = 0;
  ExtendMode::Enum extendY_;
  std::shared_ptr<SwResampler> resampler_;
  SpanFunction span_ = nullptr;
};

}  // namespace Graphics
