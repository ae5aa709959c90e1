#pragma once
// DCT (baseline and progressive JPEG) decoding through libjpeg into interleaved 8-bit
// component samples: grey, RGB (from YCbCr) or CMYK as the file stores them (YCCK is
// turned into CMYK; Adobe's inverted CMYK is handed on unchanged).

#include <cstddef>
#include <cstdint>
#include <span>

#include "core/codecs/codec_result.h"

namespace Core {

struct DCTImageInfo {
  int width = 0;
  int height = 0;
  int components = 0;
};

CodecResult DecodeDCT(std::span<const std::uint8_t> input, std::size_t maxOutput = kDefaultDecodeCeiling,
                      DCTImageInfo* info = nullptr);

}  // namespace Core
