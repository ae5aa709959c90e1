/*
 * Compresses a whole buffer with zlib in one call, reporting zlib's error code on failure.
 */
#include "core/codecs/flate/flate_encode.h"

#include <zlib.h>

#include <string>
#include <vector>

namespace Core {

CodecResult FlateEncode(std::span<const std::uint8_t> data, int level) {
  std::vector<std::uint8_t> out(compressBound(static_cast<uLong>(data.size())));
  uLongf outLength = static_cast<uLongf>(out.size());
  const int result = compress2(out.data(), &outLength, data.data(), static_cast<uLong>(data.size()), level);
  if (result != Z_OK) return CodecResult::Failure("Flate compression failed: " + std::to_string(result));
  // outLength went in as the worst-case capacity and came back as the bytes written.
  out.resize(outLength);
  return CodecResult::Success(std::move(out));
}

}  // namespace Core
