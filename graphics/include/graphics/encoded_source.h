#pragma once
// The compressed data a bitmap source's pixels were decoded from, kept beside the source for back
// ends that can write such data as it is (a PDF or PostScript surface embeds a JPEG unchanged)
// instead of the pixels. It lives in the source's caches, so a change of the pixels drops it.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "graphics/bitmap_source.h"

namespace Graphics {

// The media type of JPEG data, as the back ends name it.
inline constexpr const char* kJpegMediaType = "image/jpeg";

struct EncodedSource {
  std::string mediaType;
  std::shared_ptr<const std::vector<std::uint8_t>> bytes;
};

// The data must decode to the source's pixels exactly as they are: its size, colours and rows.
void AttachEncodedSource(BitmapSource& source, EncodedSource encoded);
std::optional<EncodedSource> FindEncodedSource(const BitmapSource& source);

}  // namespace Graphics
