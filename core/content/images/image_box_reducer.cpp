#include "core/content/images/image_box_reducer.h"

#include <algorithm>
#include <cstring>
#include <type_traits>

#include "core/codecs/codec_result.h"
#include "core/codecs/packed_bytes.h"

namespace Core {

ImageBoxReducer::ImageBoxReducer(std::int32_t width, std::int32_t height, std::int32_t components, std::int32_t bits,
                                 std::int32_t factorX, std::int32_t factorY, Method method)
    : width_(width),
      height_(height),
      components_(components),
      bits_(bits),
      factorX_(std::max(factorX, 1)),
      factorY_(std::max(factorY, 1)),
      method_(method),
      accessors_(SelectSampleAccessors(bits)) {
  if (width <= 0 || height <= 0 || components <= 0 || !accessors_) return;
  outWidth_ = static_cast<std::int32_t>((static_cast<std::int64_t>(width) + factorX_ - 1) / factorX_);
  outHeight_ = static_cast<std::int32_t>((static_cast<std::int64_t>(height) + factorY_ - 1) / factorY_);
  const auto inRow = PackedRowBytes(width, components, bits);
  const auto outRow = PackedRowBytes(outWidth_, components, GetOutputBits());
  const auto outTotal = PackedImageBytes(outWidth_, outHeight_, components, GetOutputBits());
  // A row past the decode ceiling is no row any filter gives whole: such an image is refused.
  if (!inRow || !outRow || !outTotal || *inRow > kDefaultDecodeCeiling || *outTotal > kDefaultDecodeCeiling) return;
  inRowSize_ = static_cast<std::size_t>(*inRow);
  outRowSize_ = static_cast<std::size_t>(*outRow);
  maxSample_ = (std::uint32_t{1} << bits) - 1;
  out_.assign(static_cast<std::size_t>(*outTotal), 0);
  if (method_ == Method::kMean) sums_.assign(static_cast<std::size_t>(outWidth_) * components, 0);
  valid_ = true;
}

void ImageBoxReducer::AddRow(const std::uint8_t* row) {
  if (!valid_ || rowsIn_ >= height_) return;
  const std::int32_t y = rowsIn_++;
  if (factorX_ == 1 && factorY_ == 1 && bits_ == 8) {
    // Blocks of one 8-bit sample: the mean and the centre are the sample itself.
    std::memcpy(out_.data() + static_cast<std::size_t>(y) * outRowSize_, row, outRowSize_);
    return;
  }
  const auto n = static_cast<std::size_t>(components_);
  if (method_ == Method::kCentre) {
    // The row at the centre of its band gives the band's samples.
    const std::int32_t band = y / factorY_;
    const std::int64_t bandTop = static_cast<std::int64_t>(band) * factorY_;
    const std::int64_t centre = std::min<std::int64_t>(bandTop + factorY_ / 2, std::int64_t{height_} - 1);
    if (y != centre) return;
    std::uint8_t* out = out_.data() + static_cast<std::size_t>(band) * outRowSize_;
    for (std::int32_t j = 0; j < outWidth_; ++j) {
      // In 64 bits: the centre of the last block of a row about 2^31 samples wide passes INT32_MAX.
      const auto x = static_cast<std::size_t>(
          std::min<std::int64_t>(static_cast<std::int64_t>(j) * factorX_ + factorX_ / 2, std::int64_t{width_} - 1));
      for (std::size_t c = 0; c < n; ++c) {
        accessors_.write(out, static_cast<std::size_t>(j) * n + c, accessors_.read(row, x * n + c));
      }
    }
    return;
  }
  std::uint64_t* sums = sums_.data();
  const auto blockWidth = static_cast<std::size_t>(factorX_);
  const auto width = static_cast<std::size_t>(width_);
  if (bits_ == 8) {
    // Each block's row summed in registers, then added once: adding into memory sample by sample
    // would wait on the last store at every sample.
    auto blocks = [&]<std::size_t N>(std::integral_constant<std::size_t, N>) {
      for (std::size_t x0 = 0, j = 0; x0 < width; x0 += blockWidth, ++j) {
        const std::size_t x1 = std::min(x0 + blockWidth, width);
        const std::uint8_t* in = row + x0 * N;
        std::uint64_t s0 = 0, s1 = 0, s2 = 0, s3 = 0;
        for (std::size_t x = x0; x < x1; ++x, in += N) {
          s0 += in[0];
          if constexpr (N > 1) {
            s1 += in[1];
            s2 += in[2];
          }
          if constexpr (N > 3) s3 += in[3];
        }
        std::uint64_t* sum = sums + j * N;
        sum[0] += s0;
        if constexpr (N > 1) {
          sum[1] += s1;
          sum[2] += s2;
        }
        if constexpr (N > 3) sum[3] += s3;
      }
    };
    switch (n) {
      case 1: blocks(std::integral_constant<std::size_t, 1>{}); break;
      case 3: blocks(std::integral_constant<std::size_t, 3>{}); break;
      case 4: blocks(std::integral_constant<std::size_t, 4>{}); break;
      default:
        for (std::size_t x0 = 0, j = 0; x0 < width; x0 += blockWidth, ++j) {
          const std::size_t x1 = std::min(x0 + blockWidth, width);
          std::uint64_t* sum = sums + j * n;
          const std::uint8_t* in = row + x0 * n;
          for (std::size_t x = x0; x < x1; ++x, in += n) {
            for (std::size_t c = 0; c < n; ++c) sum[c] += in[c];
          }
        }
    }
  } else if (bits_ > 8) {
    for (std::size_t x = 0; x < width; ++x) {
      std::uint64_t* sum = sums + (x / blockWidth) * n;
      for (std::size_t c = 0; c < n; ++c) sum[c] += accessors_.read(row, x * n + c);
    }
  } else {
    // Samples of fewer than 8 bits, a byte at a time: a zero byte adds nothing, so a row that is
    // mostly the zeros standing in for missing data costs a scan of its bytes.
    const std::size_t perByte = 8 / static_cast<std::size_t>(bits_);
    const std::size_t samples = width * n;
    for (std::size_t i = 0; i < samples; ++i) {
      if (i % perByte == 0 && row[i / perByte] == 0) {
        i += perByte - 1;
        continue;
      }
      sums[(i / n / blockWidth) * n + i % n] += accessors_.read(row, i);
    }
  }
  ++bandRows_;
  if (bandRows_ == factorY_ || rowsIn_ == height_) EmitBand();
}

void ImageBoxReducer::EmitBand() {
  if (bandRows_ == 0) return;
  const std::int32_t band = (rowsIn_ - 1) / factorY_;
  std::uint8_t* out = out_.data() + static_cast<std::size_t>(band) * outRowSize_;
  const auto n = static_cast<std::size_t>(components_);
  for (std::int32_t j = 0; j < outWidth_; ++j) {
    const std::int64_t columns = std::min<std::int64_t>(factorX_, width_ - static_cast<std::int64_t>(j) * factorX_);
    // The mean of raw samples, scaled from the input's range to 0..255 and rounded.
    const std::uint64_t divisor =
        static_cast<std::uint64_t>(columns) * static_cast<std::uint64_t>(bandRows_) * maxSample_;
    for (std::size_t c = 0; c < n; ++c) {
      std::uint64_t& sum = sums_[static_cast<std::size_t>(j) * n + c];
      out[static_cast<std::size_t>(j) * n + c] = static_cast<std::uint8_t>((sum * 255 + divisor / 2) / divisor);
      sum = 0;
    }
  }
  bandRows_ = 0;
}

std::vector<std::uint8_t> ImageBoxReducer::Finish() {
  if (method_ == Method::kMean) EmitBand();
  return std::move(out_);
}

}  // namespace Core
