#pragma once
// DCT (baseline and progressive JPEG) decoding through libjpeg into interleaved 8-bit
// component samples: grey, RGB (from YCbCr) or CMYK as the file stores them (YCCK is
// turned into CMYK; Adobe's inverted CMYK is handed on unchanged).

#include <cstddef>
#include <cstdint>
#include <functional>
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

// Decodes at `eighths`/8 of the size (1 to 8; libjpeg shrinks while it transforms, which costs far
// less than the whole picture: each side becomes ceil(side × eighths / 8)), handing the rows of
// interleaved samples to `row` one by one as they come: no more than one row is held. `begin` is
// told the reduced size first and may stop the decoding by answering false (the result then
// fails). A damaged stream fails after handing on the rows decoded before the damage.
CodecResult DecodeDCTRows(std::span<const std::uint8_t> input, int eighths,
                          const std::function<bool(const DCTImageInfo&)>& begin,
                          const std::function<void(const std::uint8_t*)>& row);

}  // namespace Core
