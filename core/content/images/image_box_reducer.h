#pragma once
// Shrinks an image by whole factors as its rows come in, one at a time, so that a picture far
// larger than the page needs is never held whole. Each output pixel is the mean of the block of
// factorX × factorY samples it stands for (8 bits a sample, whatever came in: the mean of raw
// samples maps through the same Decode range as the samples themselves), or, where a mean would
// mean nothing (palette indices, colour keys), the sample at the block's centre in the input's
// own sample size. Blocks at the right and bottom edges are narrower when the size is not a
// multiple of the factor.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/content/images/sample_accessor.h"

namespace Core {

class ImageBoxReducer {
 public:
  enum class Method { kMean, kCentre };

  // Rows of `width` pixels of `components` samples of `bits` bits (1, 2, 4, 8 or 16), `height`
  // of them; factors below 1 count as 1.
  ImageBoxReducer(std::int32_t width, std::int32_t height, std::int32_t components, std::int32_t bits,
                  std::int32_t factorX, std::int32_t factorY, Method method);

  std::int32_t GetOutputWidth() const { return outWidth_; }
  std::int32_t GetOutputHeight() const { return outHeight_; }
  std::int32_t GetOutputBits() const { return method_ == Method::kMean ? 8 : bits_; }
  // Whether the sizes and sample size can be reduced at all.
  bool IsValid() const { return valid_; }
  // Bytes of one packed input row.
  std::size_t GetInputRowSize() const { return inRowSize_; }

  // The next input row; rows past the height are ignored.
  void AddRow(const std::uint8_t* row);
  std::int32_t GetRowsAdded() const { return rowsIn_; }
  // The reduced samples, packed row by row; rows whose input never came are zero.
  std::vector<std::uint8_t> Finish();

 private:
  void EmitBand();

  std::int32_t width_, height_, components_, bits_, factorX_, factorY_;
  Method method_;
  bool valid_ = false;
  std::int32_t outWidth_ = 0, outHeight_ = 0;
  std::size_t inRowSize_ = 0, outRowSize_ = 0;
  SampleAccessors accessors_;
  std::uint32_t maxSample_ = 255;
  std::vector<std::uint8_t> out_;
  std::vector<std::uint64_t> sums_;
  std::int32_t rowsIn_ = 0;
  std::int32_t bandRows_ = 0;
};

}  // namespace Core
