#pragma once
// A box-filtered reduction of a bitmap, computed on demand: every output pixel is the weighted
// mean of the source pixels its box covers. The source stays locked for reading for the
// resampler's life. Output formats: RGB24, PARGB32, ARGB32 (for ARGB32 and the indexed formats,
// whose pixels are taken through their palette), RGB32, Alpha8 (for both alpha formats) and Gray8
// (for both grey formats).
//
// The filter is separable: each source row is reduced across once, with the column weights
// worked out beforehand, and an output row is the weighted sum of the reduced rows it covers.
// Output rows are made whole the first time one of their pixels is read and kept, so a drawing
// that reads every pixel (or some several times) pays once for each. One resampler serves one
// thread at a time.

#include <cstdint>
#include <cstring>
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
  // or one channel in the low byte for Alpha8 and Gray8; 0 outside the output or for an empty
  // source.
  std::uint32_t GetValue(int x, int y) const {
    if (columns_.empty() || x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
    const std::uint8_t* row = Row(y);
    if (channels_ == 1) return row[x];
    std::uint32_t v;
    std::memcpy(&v, row + 4 * static_cast<std::ptrdiff_t>(x), 4);
    return v;
  }

  // Output row y (0 <= y < height, source not empty): `width` values of 4 bytes (0xAARRGGBB in
  // memory order of a 32-bit integer) or of 1 byte for Alpha8 and Gray8.
  const std::uint8_t* Row(int y) const {
    if (!made_[static_cast<std::size_t>(y)]) MakeRow(y);
    return output_.get() + static_cast<std::ptrdiff_t>(y) * rowBytes_;
  }
  // Whether the source has pixels at all (else every value is 0 and Row must not be called).
  bool HasPixels() const { return !columns_.empty(); }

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
  void MakeRow(int y) const;
  void MakeRowWide(int y, std::uint8_t* out) const;
  void MakeRowNarrow(int y, std::uint8_t* out) const;
  // Source row r reduced across: channels_ sums a pixel, each already divided by 65536. The
  // narrow form holds them in 16 bits, for sizes whose sums are known to fit in 32 bits.
  const std::uint64_t* ReducedRowWide(int r) const;
  const std::uint16_t* ReducedRowNarrow(int r) const;
  // Which slot holds source row r, reducing it there when neither does.
  int SlotFor(int r, bool& fresh) const;
  // Source row r as one value a pixel, in the layout GetValue gives.
  const std::uint32_t* ExpandRow(int r) const;

  std::shared_ptr<BitmapBase> source_;
  std::shared_ptr<Palette> palette_;
  int width_;
  int height_;
  PixelFormat::Enum sourceFormat_;
  PixelFormat::Enum outputFormat_;
  LockedData locked_;
  int channels_;
  int sourceWidth_ = 0;
  std::uint32_t inverseX_ = 0;
  std::uint32_t inverseY_ = 0;
  std::vector<Tap> columns_;
  std::vector<Tap> rows_;
  // Every column tap's weights in order, first to last source column of each output column.
  std::vector<std::uint32_t> columnWeights_;
  // For four channels in the narrow form: the weights of each output column in pairs of 8
  // 16-bit lanes (each weight for the four channels of its pixel), `pairs_` a column.
  std::vector<std::uint16_t> pairedWeights_;
  int pairs_ = 0;
  // The palette's colours for every index byte, missing entries opaque black.
  std::vector<std::uint32_t> paletteColors_;

  // Whether every sum fits the narrow form.
  bool narrow_ = false;
  std::ptrdiff_t rowBytes_ = 0;
  mutable std::unique_ptr<std::uint8_t[]> output_;
  mutable std::vector<std::uint8_t> made_;
  mutable std::vector<std::uint32_t> expanded_;
  mutable std::vector<std::uint64_t> totals_;
  // Source rows reduced across, each in slot r modulo their count, and which rows they are (-1:
  // none); one more slot than the most rows an output row covers.
  mutable std::vector<std::vector<std::uint64_t>> wide_;
  mutable std::vector<std::vector<std::uint16_t>> narrowRows_;
  mutable std::vector<int> reducedRow_;
  mutable std::vector<const std::uint16_t*> rowSums_;
  mutable std::vector<std::uint32_t> rowWeights_;
};

}  // namespace Graphics
