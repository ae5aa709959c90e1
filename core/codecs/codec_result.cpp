/*
 * Gives decoders one shared wording for stopping at the output limit.
 */
#include "core/codecs/codec_result.h"

namespace Core {

std::string OutputLimitMessage(const char* filterName, std::size_t limit) {
  return std::string(filterName) + ": decoded data exceeds the limit of " + std::to_string(limit) + " bytes";
}

}  // namespace Core
