#pragma once
// A box-filtered reduction of a bitmap, computed on demand: every output pixel is the weighted
// mean of the source pixels its box covers. The source stays locked for reading for the
// resampler's life. Output formats: RGB24, PARGB32, ARGB32 (for ARGB32 and the indexed formats,
// whose pixels are taken through their palette), RGB32, Alpha8 (for both alpha formats) and Gray8
// (for both grey formats).

#include <cstdint>
#include <memory>
#include <vector>

#include "graphics/bitmap_base.h"
#include "graphics/bitmap_source.h"
#include "graphics/locked_data.h"

namespace Graphics {

class SwResampler : public BitmapSource {
 public:
  // Raises "Bad pixel format" for a source format outside the ten.
  SwResampler(const Size<int>& outputSize, std::shared_ptr<BitmapSource> source);
  ~SwResampler() override;

  PixelFormat::Enum GetPixelFormat() const override { return outputFormat_; }
  Size<int> GetSize() const override { return Size<int>(width_, height_); }
  float GetDpiX() const override { return source_->GetDpiX(); }
  float GetDpiY() const override { return source_->GetDpiY(); }
  std::shared_ptr<Palette> GetPalette() const override { return nullptr; }
  void CopyToMemory(const Rect<int>* rect, void* destination, int stride, int rowBytes) const override;

  // The output pixel (x, y): four channels as 0xAARRGGBB (RGB24 results in the low three bytes),
  // or one channel in the low byte for Alpha8 and Gray8.
  std::uint32_t GetValue(int x, int y) const;

 private:
  // The source columns (or rows) an output column (or row) covers, and the weights of the first
  // and the last; those between weigh the inverse scale.
  struct Tap {
    int first;
    int last;
    std::uint32_t firstWeight;
    std::uint32_t lastWeight;
  };
  static std::vector<Tap> MakeTaps(int sourceLength, int outputLength, std::uint32_t& inverse);
  std::uint32_t Read(int x, int y) const;

  std::shared_ptr<BitmapBase> source_;
  std::shared_ptr<Palette> palette_;
  int width_;
  int height_;
  PixelFormat::Enum sourceFormat_;
  PixelFormat::Enum outputFormat_;
  LockedData locked_;
  int channels_;
  std::uint32_t inverseX_ = 0;
  std::uint32_t inverseY_ = 0;
  std::vector<Tap> columns_;
  std::vector<Tap> rows_;
};

}  // namespace Graphics
