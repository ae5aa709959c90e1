#pragma once
// DCT (JPEG) encoding through libjpeg of 8-bit samples of one (grey), three (RGB) or four (CMYK)
// interleaved components.

#include <cstddef>
#include <cstdint>
#include <span>

#include "core/codecs/codec_result.h"

namespace Core {

// The samples to encode: `height` rows of `width` pixels of `components` bytes each, a row
// starting every `stride` bytes of `data`.
struct DCTSamples {
  int width = 0;
  int height = 0;
  int components = 0;
  std::span<const std::uint8_t> data;
  std::size_t stride = 0;
};

// Quality levels 0 to 4 give the JPEG qualities 50, 75, 80, 95 and 100; any other level
// leaves libjpeg's default. Fails for other component counts, sizes libjpeg cannot hold, and
// data shorter than the rows it describes.
CodecResult EncodeDCT(const DCTSamples& samples, std::int32_t qualityLevel);

}  // namespace Core
