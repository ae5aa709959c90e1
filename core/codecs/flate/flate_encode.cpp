#include "core/codecs/flate/flate_encode.h"

#include <zlib.h>

#include <string>

#include "core/objects/base/core_exception.h"

namespace Core {

std::vector<std::uint8_t> FlateEncode(std::span<const std::uint8_t> data, int level) {
  std::vector<std::uint8_t> out(compressBound(static_cast<uLong>(data.size())));
  uLongf outLength = static_cast<uLongf>(out.size());
  const int result = compress2(out.data(), &outLength, data.data(), static_cast<uLong>(data.size()), level);
  if (result != Z_OK) {
    KELO_CORE_THROW(CObjects_Exception, ObjectError::CannotSave, "Core::FlateEncode",
                    "Can't save stream. Flate compression failed: " + std::to_string(result));
  }
  out.resize(outLength);
  return out;
}

}  // namespace Core
