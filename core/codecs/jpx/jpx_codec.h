#pragma once
// JPEG 2000 (JPXDecode) decoding and encoding through OpenJPEG. Decoding gives 8-bit samples of
// the colour components interleaved row by row at the image's full size: subsampled components
// are spread over the pixels they cover, deeper samples are scaled to 8 bits, signed samples are
// offset to unsigned, sYCC data is converted to RGB, and alpha components are left out (they
// are no colour). Encoding writes the JP2 file format.

#include <cstddef>
#include <cstdint>
#include <span>

#include "core/codecs/codec_result.h"

namespace Core {

// What the encoded data says of its colours.
enum class JPXColorModel : std::int32_t { Unknown = 0, Gray = 1, RGB = 2, CMYK = 3, Lab = 4 };

struct JPXImageInfo {
  int width = 0;
  int height = 0;
  // Colour components in the output (alpha left out).
  int components = 0;
  JPXColorModel model = JPXColorModel::Unknown;
  bool hadAlpha = false;
};

// Fails for data that is neither a JP2 file nor a J2K codestream, for a decoding error, and when
// the output would pass `maxOutput` bytes (checked before the samples are decoded).
//
// With `reduce` above 0 the image is decoded at 1/2^reduce of its size in each direction, from the
// data's lower resolution levels (no more levels are dropped than the data holds); `info` then
// tells the reduced size.
CodecResult DecodeJPX(std::span<const std::uint8_t> input, std::size_t maxOutput = kDefaultDecodeCeiling,
                      JPXImageInfo* info = nullptr, int reduce = 0);

// The samples to encode: `height` rows of `width` pixels of `components` bytes, rows `stride`
// bytes apart.
struct JPXSamples {
  int width = 0;
  int height = 0;
  int components = 0;
  std::span<const std::uint8_t> data;
  std::size_t stride = 0;
};

// Irreversible (9/7) JP2 at a quality level: levels 0 to 4 aim at 2.4%, 4%, 6%, 9% and 10.7% of
// the raw size; any other level sets no size. A tile size of 128 to 2048 makes square tiles of
// that size, any other leaves the image in one tile. One, three (sRGB) or four (CMYK) components.
CodecResult EncodeJPX(const JPXSamples& samples, std::int32_t qualityLevel, std::int32_t tileSize);

// The size target of a level as a fraction of the raw size; 0 for none.
double JPXRateOfLevel(std::int32_t qualityLevel);

}  // namespace Core
