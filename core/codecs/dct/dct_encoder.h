#pragma once
// DCT (JPEG) encoding of an image's samples through libjpeg, for images of one (grey),
// three (RGB) or four (CMYK) components. Samples of other sizes than 8 bits are scaled to 8.

#include <cstdint>
#include <memory>

#include "core/codecs/codec_result.h"

namespace Core {

class Image;

// Quality levels 0 to 4 give the JPEG qualities 50, 75, 80, 95 and 100; any other level
// leaves libjpeg's default.
CodecResult EncodeDCT(const std::shared_ptr<Image>& image, std::int32_t qualityLevel);

}  // namespace Core
